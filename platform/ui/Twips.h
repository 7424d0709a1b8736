#pragma once
// Window and control sizes are given in twips; on this platform one pixel
// is 15 twips. Every conversion goes through here.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace qv::ui {

inline constexpr int TwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int PixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }
constexpr double TwipsToPixelsF(double twips) { return twips / TwipsPerPixel; }
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}
inline QSize TwipsSize(int width, int height) { return QSize(TwipsToPixels(width), TwipsToPixels(height)); }

} // namespace qv::ui

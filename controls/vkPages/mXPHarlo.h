#pragma once
// Drawing routines of the tab strip: colour offsets, banded gradients,
// one-pixel lines that leave out their end point, captions with access
// keys. They draw on any QPainter (the strip paints into an off-screen
// image), so their results can be checked pixel by pixel.

#include "platform/value/Variant.h"

#include <QFont>
#include <QString>
#include <cstdint>

class QPainter;

namespace vkPages {

// A rectangle as left, top, right, bottom; right and bottom are outside it.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

namespace mXPHarlo {

// Text formats of DrawCaption.
inline constexpr int FormatCentre = 21;              // centred both ways, one line
inline constexpr int FormatWordEllipsis = 0x40000;   // left and top, cut with "..."

// A colour held in a variant as a 32-bit value (system colours are
// &H800000nn, negative as a signed number).
std::uint32_t ColorValue(const qv::Variant& color);
// The colour translated to plain RGB (a system colour resolved; anything
// that is no colour gives black), then `offset` added to each channel,
// each held within 0..255.
std::uint32_t OffsetColor(const qv::Variant& color, int offset);
std::uint32_t OffsetColor(std::uint32_t color, int offset);

// Fills `rect` in bands from its bottom edge up (direction 0) or from its
// right edge leftward (any other direction): the first bands take the
// start colour, the colour then moves toward the end colour. `size`
// bands plus one are painted, each size/255 pixels (at least 1) deep.
// `rect` is consumed. A size of 0 or below draws nothing.
void GradientFill(QPainter& painter, std::uint32_t endColor, std::uint32_t startColor, Rect& rect, int size,
                  int direction);

// Fills the rectangle or draws its one-pixel outline along the inside;
// the colour is translated first and written back.
void FillOrFrame(QPainter& painter, const Rect& rect, std::uint32_t& color, bool fill);

// A solid line from (x1, y1) toward (x2, y2); the end point is left out.
void DrawLine(QPainter& painter, int x1, int y1, int x2, int y2, std::uint32_t color, int width = 1);
void DrawPixel(QPainter& painter, int x, int y, std::uint32_t color);

// The caption's extent with "&" taken as the access-key prefix: returns
// `rect` with its right and bottom moved to the text's extent.
Rect MeasureCaption(const QFont& font, const QString& text, Rect rect);
// Draws the caption in the painter's pen colour, "&" underlining the next
// character, in one of the formats above.
void DrawCaption(QPainter& painter, const QString& text, const Rect& rect, int format);

// The lower-case access key of a caption, or an empty text.
QString GetAccessKey(const QString& caption);

void MoveRect(Rect& rect, int dx, int dy);
Rect InflateRectBy(Rect& rect, int dx, int dy);
void EmptyRect(Rect& rect);

} // namespace mXPHarlo
} // namespace vkPages

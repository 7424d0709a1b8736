/*
 * Paints the option button's built-in marks pixel by pixel, with no stored bitmaps. The Rows table
 * gives the round outline, MarkOpaque tests it, and Depth turns each opaque pixel into a ring
 * number. BuiltInMark then colours each ring by the look of the state, some rings with a diagonal
 * gradient from Shade, and lays a 5 x 5 dot in the middle for selected states.
 */
#include "controls/vkRadio/OptionImages.h"

#include <QColor>
#include <array>
#include <cstdint>

namespace vkRadio {

namespace {

// First and last opaque column of each row.
constexpr std::array<std::pair<int, int>, MarkSize> Rows{{
    {4, 8}, {2, 10}, {1, 11}, {1, 11}, {0, 12}, {0, 12}, {0, 12}, {0, 12}, {0, 12}, {1, 11}, {1, 11}, {2, 10}, {4, 8},
}};

// The low byte is red, the next green and the third blue; the top byte is ignored.
QColor Ole(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

QColor Mix(const QColor& a, const QColor& b, double t) {
    // A linear blend rounded to the nearest integer: t = 0 gives a and t = 1 gives b.
    auto m = [t](int p, int q) { return int(p + (q - p) * t + 0.5); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

// Diagonal shade over the whole mark, upper left to lower right.
QColor Shade(std::uint32_t from, std::uint32_t to, int x, int y, int lo = 0, int hi = MarkSize - 1) {
    // t runs from 0 at (lo, lo) to 1 at (hi, hi); over the whole mark, (0,0) gives 0, (6,6) gives
    // 0.5 and (12,12) gives 1, and the clamp covers points outside that square.
    const double t = double((x - lo) + (y - lo)) / (2.0 * (hi - lo));
    return Mix(Ole(from), Ole(to), t < 0 ? 0 : (t > 1 ? 1 : t));
}

// Rings inward from the edge of the mark: 1 for the outline, 2 inside it...
int Depth(int x, int y) {
    if (!MarkOpaque(x, y)) return 0;
    int depth = 1;
    // All four neighbours at distance depth must lie on the mark. At the centre (6,6) the test
    // passes up to 6 and fails at 7 when x - 7 = -1, so depth is 7; at (4,0) it fails at once
    // because row -1 is off the mark, giving 1.
    while (MarkOpaque(x - depth, y) && MarkOpaque(x + depth, y) && MarkOpaque(x, y - depth) &&
           MarkOpaque(x, y + depth))
        ++depth;
    return depth;
}

} // namespace

bool MarkOpaque(int x, int y) {
    if (y < 0 || y >= MarkSize) return false;
    // No other column check is needed, because every entry of the table lies within 0..12.
    return x >= Rows[std::size_t(y)].first && x <= Rows[std::size_t(y)].second;
}

QImage BuiltInMark(int state) {
    if (state < 0 || state > 7) return {};
    const bool selected = state & 1;
    // State 5, for example, is selected with look 2.
    const int look = state / 2;   // 0 normal, 1 disabled, 2 over, 3 pressed
    QImage image(MarkSize, MarkSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < MarkSize; ++y)
        for (int x = 0; x < MarkSize; ++x) {
            const int depth = Depth(x, y);
            if (depth == 0) continue;
            QColor c;
            switch (look) {
            case 1:
                c = depth <= 2 ? Ole(0xBFC8CF) : Ole(0xFFFFFF);
                break;
            case 2:
                if (depth == 1) c = Ole(0x805020);
                else if (depth <= 3) c = Shade(0xA0E0FF, 0x40BCF8, x, y);
                else c = Ole(0xE0F0F0);
                break;
            case 3:
                c = depth == 1 ? Ole(0x805020) : Shade(0xB0B8B8, 0xD8ECF0, x, y);
                break;
            default:
                if (depth == 1) c = Ole(0x805020);
                else if (depth == 2) c = Shade(0x987C58, 0xB09070, x, y);
                else c = Shade(0xD8E0E0, 0xF8FCF8, x, y);
                break;
            }
            image.setPixelColor(x, y, c);
        }
    if (selected) {
        // The dot covers rows and columns 4 to 8, which all lie on the mark.
        for (int y = 4; y <= 8; ++y)
            for (int x = 4; x <= 8; ++x) {
                if (look == 1) {
                    image.setPixelColor(x, y, Ole(0xB0BFC0));   // a square dot when disabled
                    continue;
                }
                const QColor dot = Shade(0x50D458, 0x109410, x, y, 4, 8);
                const bool corner = (x == 4 || x == 8) && (y == 4 || y == 8);
                // Each corner of the dot is blended half and half with the ring colour already
                // drawn there, so the square's corners are softened.
                image.setPixelColor(x, y, corner ? Mix(dot, image.pixelColor(x, y), 0.5) : dot);
            }
    }
    return image;
}

} // namespace vkRadio

/*
 * Paints the check box's picture strip pixel by pixel on first use and hands out single cells of
 * it. DrawCell fills the 14 x 14 inside of one cell according to its look, draws the one-pixel
 * border, then lays the check mark (value 1) or a filled square (value 2) over it. CheckStrip
 * builds the whole column once in a function-local static, so every later call and every
 * CheckStripCell copy reads the same image.
 */
#include "controls/vkTick/CheckStrip.h"

#include <QColor>
#include <QPainter>
#include <cstdint>

namespace sKEMCheckBox {

namespace {

// Colours use the 0x00BBGGRR layout with red in the low byte, so 0x20A020 gives red 0x20, green
// 0xA0, blue 0x20.
QColor Ole(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Diagonal shade from `from` at the upper left to `to` at the lower right
// of the square (x0, y0) .. (x1, y1) inclusive.
QColor Shade(std::uint32_t from, std::uint32_t to, int x, int y, int x0, int y0, int x1, int y1) {
    // t runs from 0 at (x0, y0) to 1 at (x1, y1) along the diagonal: over the inside 1..14, pixel
    // (14, 14) gives 26 / 26 = 1 and pixel (1, 14) gives 13 / 26 = 0.5. A zero span yields the
    // `from` colour.
    const int span = (x1 - x0) + (y1 - y0);
    const double t = span > 0 ? double((x - x0) + (y - y0)) / span : 0.0;
    const QColor a = Ole(from), b = Ole(to);
    // Rounds to nearest: mix(0xD0, 0xFF) at t = 0.5 gives int(208 + 23.5 + 0.5) = 232.
    auto mix = [t](int p, int q) { return int(p + (q - p) * t + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// The check mark's pixels, row by row: first and last column of each run.
struct Run {
    int row, from, to;
};
// Rows 6 to 8 hold two runs each, the short left stroke and the long right stroke, which join into
// one run at row 9.
constexpr Run CheckMark[] = {
    {3, 12, 12}, {4, 11, 12}, {5, 10, 12}, {6, 3, 3}, {6, 9, 12}, {7, 3, 4}, {7, 8, 11},
    {8, 3, 5},   {8, 7, 10},  {9, 3, 9},   {10, 4, 8}, {11, 5, 7}, {12, 6, 6},
};

void DrawCell(QImage& strip, int cell) {
    // For cell 9, value is 2 and look is 1, and the cell's top row in the strip is 9 x 16 = 144.
    const int value = cell / 4, look = cell % 4;
    const int top = cell * CellSize;
    auto px = [&](int x, int y, const QColor& c) { strip.setPixelColor(x, top + y, c); };

    // Inside (1..14).
    for (int y = 1; y <= 14; ++y)
        for (int x = 1; x <= 14; ++x) {
            QColor c;
            switch (look) {
            case 0: c = Shade(value == 0 ? 0xD0DFDF : 0xDFE0E0, 0xFFFFFF, x, y, 1, 1, 14, 14); break;
            case 1:
                if (x <= 2 || y <= 2 || x >= 13 || y >= 13) c = Shade(0xCFF0FF, 0x30B0FF, x, y, 1, 1, 14, 14);
                else c = Ole(value == 0 ? 0xE0E0E0 : 0xF0F0F0);
                break;
            case 2: c = Shade(0xA0B0B0, 0xDFEFF0, x, y, 1, 1, 14, 14); break;
            default: c = Ole(0xFFFFFF); break;
            }
            px(x, y, c);
        }
    // Border.
    const QColor border = Ole(look == 3 ? 0xBFCFCF : 0x80501F);
    // The inside stops at 14, so the border on rows and columns 0 and 15 overwrites none of it.
    for (int i = 0; i < CellSize; ++i) {
        px(i, 0, border);
        px(i, 15, border);
        px(0, i, border);
        px(15, i, border);
    }
    // The mark.
    if (value == 1) {
        // The mark is drawn over the inside; disabled (look 3) draws it in the same grey as its
        // border.
        for (const Run& r : CheckMark)
            for (int x = r.from; x <= r.to; ++x) {
                QColor c;
                if (look == 2) c = Shade(0x10701F, 0x1F8F1F, x, r.row, 3, 3, 12, 12);
                else if (look == 3) c = Ole(0xBFCFCF);
                else c = Ole(0x20A020);
                px(x, r.row, c);
            }
    } else if (value == 2) {
        // Value 2 fills the whole square 3..12 in place of a mark.
        for (int y = 3; y <= 12; ++y)
            for (int x = 3; x <= 12; ++x) {
                QColor c;
                switch (look) {
                case 0: c = Shade(0x9FCF9F, 0xA0DFA0, x, y, 3, 3, 12, 12); break;
                case 1: c = Ole(0x20A020); break;
                case 2: c = Shade(0x106F10, 0x1F901F, x, y, 3, 3, 12, 12); break;
                default: c = Ole(0xBFCFCF); break;
                }
                px(x, y, c);
            }
    }
}

} // namespace

const QImage& CheckStrip() {
    // Built on the first call only; the language runs a function-local static's initialiser once,
    // even across threads.
    static const QImage strip = [] {
        QImage image(CellSize, CellSize * CellCount, QImage::Format_RGB888);
        image.fill(Qt::white);
        for (int cell = 0; cell < CellCount; ++cell) DrawCell(image, cell);
        return image;
    }();
    return strip;
}

QImage CheckStripCell(int cell) {
    // Outside 0..11 the caller gets a null image, which the box's paint simply skips.
    if (cell < 0 || cell >= CellCount) return {};
    return CheckStrip().copy(0, cell * CellSize, CellSize, CellSize);
}

} // namespace sKEMCheckBox

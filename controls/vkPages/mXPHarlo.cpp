/*
 * Drawing helpers for the tab strip over a QPainter, working on colours stored as 0x00BBGGRR
 * integers. Values up to 0xFFFFFF are plain RGB. Values with high byte 0x80 are resolved by
 * qv::ui::TranslateColor, and every other value paints as black. The remaining helpers shade
 * gradients, fill or frame boxes, draw lines and pixels, measure and draw captions, find access
 * keys and edit Rects; none keeps state between calls.
 */
#include "controls/vkPages/mXPHarlo.h"

#include "platform/ui/ColorMath.h"
#include "platform/ui/OleColor.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace vkPages::mXPHarlo {

namespace {

QColor Plain(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// A stored colour to plain RGB; values that name no colour give black.
std::uint32_t Translate(std::uint32_t color) {
    if (color <= 0xFFFFFFu) return color;
    if ((color & 0xFF000000u) != 0x80000000u) return 0;
    const QColor c = qv::ui::TranslateColor(color);
    return c.isValid() ? qv::ui::ToOleColor(c) : 0;
}

} // namespace

std::uint32_t ColorValue(const qv::Variant& color) {
    try {
        switch (color.type()) {
        case qv::VarType::Integer:
        case qv::VarType::Long:
        // Integer kinds are cast bit for bit, so a negative Long such as -1 becomes 0xFFFFFFFF,
        // which Translate later maps to black.
        case qv::VarType::Boolean: return static_cast<std::uint32_t>(color.toLong());
        default: {
            const double v = color.toDouble();
            // Other kinds go through a double. Values outside the joint span of int32 and uint32
            // give 0, and a failed conversion is caught and also gives 0.
            if (v < -2147483648.0 || v > 4294967295.0) return 0;
            return v < 0 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(std::nearbyint(v)))
                         : static_cast<std::uint32_t>(std::nearbyint(v));
        }
        }
    } catch (const std::exception&) {
        return 0;
    }
}

std::uint32_t OffsetColor(const qv::Variant& color, int offset) {
    return OffsetColor(ColorValue(color), offset);
}

std::uint32_t OffsetColor(std::uint32_t color, int offset) {
    return qv::ui::OffsetColor(Translate(color), offset);
}

void GradientFill(QPainter& painter, std::uint32_t endColor, std::uint32_t startColor, Rect& rect, int size,
                  int direction) {
    // A box of no height has nothing to shade.
    if (size <= 0) return;
    const std::uint32_t start = Translate(startColor);
    const std::uint32_t end = Translate(endColor);
    const int s[3] = {int(start & 0xFF), int((start >> 8) & 0xFF), int((start >> 16) & 0xFF)};
    const int e[3] = {int(end & 0xFF), int((end >> 8) & 0xFF), int((end >> 16) & 0xFF)};
    int cur[3] = {s[0], s[1], s[2]};
    // Bands are size/255 pixels thick, at least 1, so a tall box uses about 256 bands and a short
    // one gets one band per pixel.
    int step = size / 255;
    if (step == 0) step = 1;
    // Each pass takes a band of step pixels off the bottom edge (direction 0) or right edge of
    // rect, paints it, and moves that edge up to the band, so rect changes in place. A band's
    // colour is computed after the band before it is painted, so the first two bands both get
    // startColor. For size 100 the loop paints 101 one-pixel bands.
    for (int w = size; w >= 0; w -= step) {
        if (direction == 0) rect.Top = rect.Bottom - step;
        else rect.Left = rect.Right - step;
        painter.fillRect(QRect(rect.Left, rect.Top, rect.width(), rect.height()),
                         QColor(cur[0], cur[1], cur[2]));
        if (direction == 0) rect.Bottom = rect.Top;
        else rect.Right = rect.Left;
        for (int k = 0; k < 3; ++k)
            cur[k] = static_cast<int>(std::nearbyint(s[k] + double(size - w) * (e[k] - s[k]) / size));
    }
}

void FillOrFrame(QPainter& painter, const Rect& rect, std::uint32_t& color, bool fill) {
    // The translated colour is written back through the reference, even when the rectangle turns
    // out empty.
    color = OffsetColor(color, 0);
    const QColor c = Plain(color);
    const QRect r(rect.Left, rect.Top, rect.width(), rect.height());
    if (r.isEmpty()) return;
    if (fill) {
        painter.fillRect(r, c);
        return;
    }
    // QRect::bottom and right give the last pixel inside, so the frame lies within the rectangle.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

void DrawLine(QPainter& painter, int x1, int y1, int x2, int y2, std::uint32_t color, int width) {
    const QColor c = Plain(color);
    if (width > 1) {
        // save and restore keep the wider pen from staying on the painter.
        painter.save();
        painter.setPen(QPen(c, width));
        painter.drawLine(x1, y1, x2, y2);
        painter.restore();
        return;
    }
    // Bresenham, stopping before the end point as the line tools of the
    // platform the strip was drawn for do.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    // The loop stops on reaching the end point, before painting it. (0,0) to (3,0) paints x 0, 1
    // and 2, and equal end points paint nothing.
    while (x != x2 || y != y2) {
        painter.fillRect(QRect(x, y, 1, 1), c);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void DrawPixel(QPainter& painter, int x, int y, std::uint32_t color) {
    painter.fillRect(QRect(x, y, 1, 1), Plain(color));
}

Rect MeasureCaption(const QFont& font, const QString& text, Rect rect) {
    const QFontMetrics fm(font);
    // An empty caption still gets one line's height; with mnemonics shown, an ampersand marker
    // takes no width.
    const QSize size = text.isEmpty() ? QSize(0, fm.height())
                                      : fm.size(Qt::TextShowMnemonic | Qt::TextSingleLine, text);
    rect.Right = rect.Left + size.width();
    rect.Bottom = rect.Top + size.height();
    return rect;
}

void DrawCaption(QPainter& painter, const QString& text, const Rect& rect, int format) {
    const QRect r(rect.Left, rect.Top, rect.width(), rect.height());
    // Elided text is always aligned left and top. Otherwise format bit 1 centres horizontally and
    // bit 4 centres vertically.
    if (format & FormatWordEllipsis) {
        const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, r.width()),
                                                               Qt::TextShowMnemonic);
        painter.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine, shown);
        return;
    }
    int flags = Qt::TextShowMnemonic | Qt::TextSingleLine;
    flags |= (format & 1) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (format & 4) ? Qt::AlignVCenter : Qt::AlignTop;
    painter.drawText(r, flags, text);
}

QString GetAccessKey(const QString& caption) {
    if (caption.isEmpty()) return {};
    const qsizetype p = caption.indexOf(QLatin1Char('&'));
    if (p < 0 || p == caption.size() - 1) return {};
    // For example, "&File" gives "f".
    if (caption.at(p + 1) != QLatin1Char('&')) return QString(caption.at(p + 1).toLower());
    // A doubled "&&" stands for itself; only the next "&" after it may mark a key.
    const qsizetype q = caption.indexOf(QLatin1Char('&'), p + 2);
    if (q < 0 || q == caption.size() - 1) return {};
    if (caption.at(q + 1) != QLatin1Char('&')) return QString(caption.at(q + 1).toLower());
    return {};
}

void MoveRect(Rect& rect, int dx, int dy) {
    rect.Left += dx;
    rect.Right += dx;
    rect.Top += dy;
    rect.Bottom += dy;
}

// Each side moves outward: {10,10,20,20} by (2,3) becomes {8,7,22,23}. The changed rect is also
// returned.
Rect InflateRectBy(Rect& rect, int dx, int dy) {
    rect.Left -= dx;
    rect.Right += dx;
    rect.Top -= dy;
    rect.Bottom += dy;
    return rect;
}

void EmptyRect(Rect& rect) { rect = Rect{}; }

} // namespace vkPages::mXPHarlo

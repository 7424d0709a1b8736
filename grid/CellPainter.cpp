/*
 * Draws one cell at a time for a SpreadModel. paintCell fills the background and then, clipped to
 * the cell, draws by cell type a check box, a bevelled button with an optional picture, a combo
 * arrow or plain text, and every text goes through paintText. paintEdges and paintLine add grid
 * lines and borders, and paintHeader draws header cells. Fonts are cached by style in m_fonts,
 * which the painting shares with wholeTextWhenCut and wrappedText. viewRight, the visible view's
 * right edge, decides whether a figure is skipped and where a text is elided.
 */
#include "grid/CellPainter.h"

#include "platform/ui/CjkFont.h"
#include "platform/ui/FitText.h"
#include "platform/ui/OleColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace grid {

namespace {

// Insets and sizes in painter units; the TextPadding inset is used by paintText, wholeTextWhenCut
// and wrappedText alike, so measuring and drawing agree.
constexpr double TextPadding = 2.0;
constexpr double CheckSize = 13.0;
constexpr double ComboButtonWidth = 14.0;

// Unknown alignment codes fall back to left and vertically centred.
Qt::Alignment Alignment(const CellStyle& s) {
    Qt::Alignment a;
    switch (s.hAlign) {
    case HAlignRight: a = Qt::AlignRight; break;
    case HAlignCenter: a = Qt::AlignHCenter; break;
    default: a = Qt::AlignLeft; break;
    }
    switch (s.vAlign) {
    case VAlignTop: a |= Qt::AlignTop; break;
    case VAlignBottom: a |= Qt::AlignBottom; break;
    default: a |= Qt::AlignVCenter; break;
    }
    return a;
}

// Border codes without a dash pattern, thick included, draw solid.
Qt::PenStyle PenStyleOf(int style) {
    switch (style) {
    case BorderStyleDash: return Qt::DashLine;
    case BorderStyleDot: return Qt::DotLine;
    case BorderStyleDashDot: return Qt::DashDotLine;
    case BorderStyleDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Where the first line of a text ends, or -1 for a text of one line.
qsizetype FirstLineBreak(const QString& text) {
    // CR, LF and the Unicode line and paragraph separators all count as breaks; a CRLF pair stops
    // at its CR.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029) return i;
    }
    return -1;
}

} // namespace

// Key is the UTF-8 family name, '|', the size as a number, then exactly four '0'/'1' flags for
// bold, italic, strikethrough and underline; bold 9-point Arial keys as "Arial|91000". The fixed
// four-character suffix keeps the size apart from the flags.
QFont CellPainter::font(const CellStyle& s) {
    QByteArray key = s.fontName.toUtf8();
    key += '|' + QByteArray::number(s.fontSize) + char('0' + s.fontBold) + char('0' + s.fontItalic) +
           char('0' + s.fontStrikethru) + char('0' + s.fontUnderline);
    // A hit returns the stored font; a miss builds it once with MakeFont and keeps it for the
    // painter's life.
    auto found = m_fonts.constFind(key);
    if (found != m_fonts.constEnd()) return *found;
    const QFont f = qv::ui::MakeFont(s.fontName, s.fontSize, s.fontBold, s.fontItalic, s.fontStrikethru, s.fontUnderline);
    m_fonts.insert(key, f);
    return f;
}

void CellPainter::paintText(QPainter& painter, const CellStyle& s, const QString& shown, const QRectF& rect,
                            const QColor& color, double viewRight) {
    // Empty text draws nothing at all.
    if (shown.isEmpty()) return;
    QString text = shown;
    // One unit off the top and bottom and TextPadding off each side, the same inner rect
    // wholeTextWhenCut and wrappedText derive.
    const QRectF inner = rect.adjusted(TextPadding, 1, -TextPadding, -1);
    const QFont cellFont = font(s);
    painter.setFont(cellFont);
    // A number too wide for its cell is drawn smaller, not below what the
    // screen lets a reader read: cut digits, wrapped or too small to tell,
    // would read as another number. One that does not fit even so shows as #.
    const bool figure = s.isNumber() || qv::ui::IsNumberText(text);
    if (figure) {
        const QFontMetricsF cellMetrics(cellFont, painter.device());
        if (cellMetrics.horizontalAdvance(text) > inner.width()) {
            // The smallest size FontToFit may choose is SmallestScreenPixels turned into points at
            // the device's vertical DPI (72 points per inch); with no device 96 DPI is assumed,
            // where a pixel is 0.75 point.
            const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
            painter.setFont(qv::ui::FontToFit(cellFont, text, inner.width(), painter.device(),
                                              qv::ui::SmallestScreenPixels * 72.0 / dpi));
            // Still too wide at the smallest allowed size: the cell font is restored and
            // FigureWithin derives the text shown, measured with the cell font's metrics.
            if (QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text) > inner.width()) {
                painter.setFont(cellFont);
                text = qv::ui::FigureWithin(text, cellMetrics, inner.width());
            }
        }
    }
    painter.setPen(color);
    int flags = static_cast<int>(Alignment(s));
    // Figures never wrap, even in a multi-line cell.
    if (s.multiLine && !figure) {
        // Lines more than the cell holds: the first ones from the cell's
        // top, the last shown ending in "…" (the whole in the tooltip).
        const QString shown = qv::ui::WrappedWithin(painter.font(), inner.size(), text, painter.device());
        // When wrapping kept the whole text, Qt wraps it with the cell's own vertical alignment;
        // when lines were cut, the shortened text is drawn top-aligned so its first lines stay
        // visible.
        if (shown == text) flags |= Qt::TextWordWrap;
        else flags = (flags & ~int(Qt::AlignVertical_Mask)) | Qt::AlignTop;
        painter.drawText(inner, flags, shown);
        return;
    }
    // Metrics of the font now set, which for a figure may be the shrunk one.
    const QFontMetricsF metrics(painter.font(), painter.device());
    if (figure) {
        // A figure the edge of the view would cut is left for the clerk to
        // scroll to: whole or not shown, never with digits missing.
        const QRectF drawn = metrics.boundingRect(inner, flags, text);
        // The further of the bounding box's right edge and left plus advance is used, so neither
        // measure alone hides an overrun; the 0.5 absorbs subpixel rounding. With viewRight 300, a
        // figure ending at 300.4 is drawn and one ending at 301 is skipped.
        if (std::max(drawn.right(), drawn.left() + metrics.horizontalAdvance(text)) > viewRight + 0.5) return;
    } else {
        // A text the cell (or the view's edge) cannot hold shows from its
        // start, whatever its side, and ends in "…" (its whole is in the
        // cell's tooltip). A text of several lines in a cell of one is such
        // a text: its first line and "…", never its lines drawn over each
        // other in the row's height.
        const double room = std::min(inner.right(), viewRight) - inner.left();
        // Room stops at the view's edge when that lies left of the cell's: inner 100..220 with
        // viewRight 180 gives 80.
        const qsizetype lineBreak = FirstLineBreak(text);
        // Only the first line is kept, its ellipsis appended before measuring so the eliding below
        // still counts it.
        if (lineBreak >= 0) text = text.left(lineBreak) + QChar(0x2026);
        // A cut text is realigned left so its start stays visible, then elided to the room; a
        // negative room (view edge left of the text) is clamped to zero. A right-aligned text 120
        // wide in 80 of room is drawn from the left, ending in an ellipsis.
        if (lineBreak >= 0 || metrics.horizontalAdvance(text) > room
            || metrics.boundingRect(inner, flags, text).right() > viewRight + 0.5) {
            flags = (flags & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
            text = metrics.elidedText(text, Qt::ElideRight, std::max(0.0, room));
        }
        // Single-line drawing keeps any remaining separator from starting a second line in the
        // row.
        flags |= Qt::TextSingleLine;
    }
    painter.drawText(inner, flags, text);
}

QString CellPainter::wholeTextWhenCut(int row, int col, const QRectF& rect, double viewRight) {
    const CellStyle& s = m_model.style(row, col);
    // Check boxes and buttons draw their own caption, not the cell text, so they never report one.
    if (s.cellType == CellTypeCheckBox || s.cellType == CellTypeButton) return {};
    const QString text = m_model.displayText(row, col);
    if (text.isEmpty()) return {};
    QRectF inner = rect.adjusted(TextPadding, 1, -TextPadding, -1);
    // Single-line cells are judged against the view's edge as paintText judges them; multi-line
    // cells against the cell alone.
    if (!s.multiLine) inner.setRight(std::min(inner.right(), viewRight));
    const QFontMetricsF metrics(font(s));
    // Multi-line: whole when wrapping leaves the text unchanged. Single-line: whole only without a
    // line break and within the width in the cell font, so a figure paintText shrank to fit still
    // counts as cut.
    const bool whole = s.multiLine ? wrappedText(row, col, rect) == text
                                   : FirstLineBreak(text) < 0 && metrics.horizontalAdvance(text) <= inner.width();
    return whole ? QString() : text;
}

// Same inset as paintText, so the lines match what a multi-line cell draws.
QString CellPainter::wrappedText(int row, int col, const QRectF& rect) {
    return qv::ui::WrappedWithin(font(m_model.style(row, col)), rect.adjusted(TextPadding, 1, -TextPadding, -1).size(),
                                 m_model.displayText(row, col));
}

void CellPainter::paintCell(QPainter& painter, int row, int col, const QRectF& rect, const State& state) {
    const CellStyle& s = m_model.style(row, col);
    const SheetSettings& sheet = m_model.settings();
    QColor back = qv::ui::TranslateColor(s.backColor);
    QColor fore = qv::ui::TranslateColor(s.foreColor);
    // The lock colour needs a locked cell, a protected sheet and a lock colour set; selection,
    // applied next, overrides it and the background.
    if (s.locked && sheet.protect && sheet.lockForeColorSet) fore = qv::ui::TranslateColor(sheet.lockForeColor);
    if (state.selected) {
        back = qv::ui::TranslateColor(sheet.selBackColor);
        fore = qv::ui::TranslateColor(0x8000000Eu);   // highlight text
    }
    // The background is filled before the clip; save and setClipRect keep all content inside the
    // cell, and restore at the end drops the clip for the next cell.
    painter.fillRect(rect, back);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);

    switch (s.cellType) {
    case CellTypeCheckBox: {
        // Ticked only when the raw stored text is exactly "1"; any other value, empty included,
        // draws an empty box.
        const bool ticked = m_model.text(row, col) == QLatin1String("1");
        const bool centred = s.checkCenter || s.hAlign == HAlignCenter || s.checkText.isEmpty();
        const double y = rect.top() + (rect.height() - CheckSize) / 2;
        double x = rect.left() + TextPadding + 1;
        // The box is centred only when there is no caption, otherwise it sits TextPadding + 1 from
        // the left; a 60-wide cell without caption puts it at left + 23.5.
        if (centred && s.checkText.isEmpty()) x = rect.left() + (rect.width() - CheckSize) / 2;
        const QRectF box(x, y, CheckSize, CheckSize);
        painter.fillRect(box, Qt::white);
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        // The half-unit inset lands the 1-unit outline on whole pixels inside the box.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        if (ticked) {
            // Antialiasing is on only for the tick and off again, so later lines and rects stay
            // crisp.
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(Qt::black, 2));
            QPainterPath tick;
            tick.moveTo(box.left() + 3, box.center().y());
            tick.lineTo(box.left() + 5.5, box.bottom() - 3.5);
            tick.lineTo(box.right() - 3, box.top() + 3);
            painter.drawPath(tick);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        if (!s.checkText.isEmpty()) {
            // The caption is drawn left-aligned from 2 past the box and without viewRight, so only
            // the cell's edge elides it.
            CellStyle left = s;
            left.hAlign = HAlignLeft;
            paintText(painter, left, s.checkText, rect.adjusted(box.right() - rect.left() + 2, 0, 0, 0), fore);
        }
        break;
    }
    case CellTypeButton: {
        const QRectF face = rect.adjusted(1, 1, -1, -1);
        painter.fillRect(face, qv::ui::TranslateColor(s.buttonColor));
        // Light top and left, dark bottom and right, swapped while pressed; the content also
        // shifts by 1,1 so the face looks pushed in.
        const QColor light = state.buttonDown ? QColor(0x80, 0x80, 0x80) : Qt::white;
        const QColor dark = state.buttonDown ? Qt::white : QColor(0x80, 0x80, 0x80);
        painter.setPen(light);
        painter.drawLine(face.topLeft(), face.topRight());
        painter.drawLine(face.topLeft(), face.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(face.bottomLeft(), face.bottomRight());
        painter.drawLine(face.topRight(), face.bottomRight());
        QRectF content = face.adjusted(2, 0, -2, 0);
        if (state.buttonDown) content.translate(1, 1);
        const QImage picture = m_model.picture(s.buttonPicture);
        CellStyle caption = s;
        caption.hAlign = HAlignCenter;
        caption.vAlign = VAlignCenter;
        const QColor textColor = s.locked && m_model.settings().protect && s.buttonTextColor == 0x80000011u
                                     ? qv::ui::TranslateColor(0x80000011u)
                                     : qv::ui::TranslateColor(s.buttonTextColor);
        if (!picture.isNull()) {
            const QFontMetricsF metrics(font(s));
            const double textH = s.buttonText.isEmpty() ? 0 : metrics.height();
            // The caption's own room holds its padding on both sides as well.
            const double textW =
                s.buttonText.isEmpty() ? 0 : metrics.horizontalAdvance(s.buttonText) + 2 + 2 * TextPadding;
            QSizeF pic = picture.size();
            // buttonAlign 0 and 1 put the caption below or above, taking its height from the
            // picture's room; 2 and 3 put it left or right, taking its width.
            const bool vertical = s.buttonAlign == 0 || s.buttonAlign == 1;
            const QSizeF room = vertical ? QSizeF(content.width(), content.height() - textH)
                                         : QSizeF(content.width() - textW, content.height());
            // Pictures are only shrunk, never enlarged, and keep their aspect; the 1x1 floor keeps
            // scale off an empty or negative size. Content 80x20 with a caption 30 wide beside it
            // leaves 50x20, so a 32x32 picture becomes 20x20.
            if (pic.width() > room.width() || pic.height() > room.height())
                pic.scale(room.expandedTo(QSizeF(1, 1)), Qt::KeepAspectRatio);
            QRectF picRect(QPointF(0, 0), pic);
            QRectF textRect = content;
            // Each case centres the picture in the room the caption leaves beside or under it.
            switch (s.buttonAlign) {
            case 1:   // caption above
                textRect.setHeight(textH);
                picRect.moveCenter(QPointF(content.center().x(), content.top() + textH + room.height() / 2));
                break;
            case 2:   // caption left
                textRect.setWidth(textW);
                picRect.moveCenter(QPointF(content.left() + textW + room.width() / 2, content.center().y()));
                break;
            case 3:   // caption right
                textRect.setLeft(content.right() - textW);
                picRect.moveCenter(QPointF(content.left() + room.width() / 2, content.center().y()));
                break;
            default:  // caption below
                textRect.setTop(content.bottom() - textH);
                picRect.moveCenter(QPointF(content.center().x(), content.top() + room.height() / 2));
                break;
            }
            painter.drawImage(picRect, picture);
            paintText(painter, caption, s.buttonText, textRect, textColor);
        } else {
            // Without a picture the caption is centred in the whole content area.
            paintText(painter, caption, s.buttonText, content, textColor);
        }
        break;
    }
    case CellTypeComboBox: {
        QRectF textRect = rect;
        if (state.showComboButton) {
            // The button is ComboButtonWidth wide at the right edge, one unit in from the top and
            // bottom; the text rect ends where it starts so text never runs under it.
            const QRectF button(rect.right() - ComboButtonWidth, rect.top() + 1, ComboButtonWidth - 1, rect.height() - 2);
            textRect.setRight(button.left());
            painter.fillRect(button, qv::ui::TranslateColor(0x8000000Fu));
            painter.setPen(QColor(0x80, 0x80, 0x80));
            painter.drawRect(button.adjusted(0, 0, -0.5, -0.5));
            painter.setRenderHint(QPainter::Antialiasing, true);
            QPainterPath arrow;
            const QPointF c = button.center();
            // A triangle 7 wide and 4 tall around the button's centre.
            arrow.moveTo(c.x() - 3.5, c.y() - 1.5);
            arrow.lineTo(c.x() + 3.5, c.y() - 1.5);
            arrow.lineTo(c.x(), c.y() + 2.5);
            arrow.closeSubpath();
            painter.fillPath(arrow, Qt::black);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        // Only combo and plain cells pass viewRight, so only they are skipped or elided at the
        // view's edge.
        paintText(painter, s, m_model.displayText(row, col), textRect, fore, state.viewRight);
        break;
    }
    default: paintText(painter, s, m_model.displayText(row, col), rect, fore, state.viewRight); break;
    }
    painter.restore();
}

void CellPainter::paintHeader(QPainter& painter, int row, int col, const QRectF& rect, double viewRight) {
    const SheetSettings& sheet = m_model.settings();
    // Header cells fill with the sheet's shadow colour and draw their own grey right and bottom
    // lines at half-unit offsets, apart from paintEdges.
    painter.fillRect(rect, qv::ui::TranslateColor(sheet.shadowColor));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(QPointF(rect.right() - 0.5, rect.top()), QPointF(rect.right() - 0.5, rect.bottom()));
    painter.drawLine(QPointF(rect.left(), rect.bottom() - 0.5), QPointF(rect.right(), rect.bottom() - 0.5));
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    CellStyle s = m_model.style(row, col);
    // Only horizontal alignment is forced to centre; font, vertical alignment and wrapping stay as
    // the header cell's style sets them.
    s.hAlign = HAlignCenter;
    paintText(painter, s, m_model.displayText(row, col), rect, qv::ui::TranslateColor(sheet.shadowText), viewRight);
    painter.restore();
}

void CellPainter::paintLine(QPainter& painter, const BorderLine& line, const QPointF& from, const QPointF& to,
                            bool gridLines, bool horizontal) {
    const SheetSettings& sheet = m_model.settings();
    // Blank suppresses even the grid line; None falls back to a grid line only when gridLines is
    // set and that direction is shown.
    if (line.style == BorderStyleBlank) return;
    if (line.style == BorderStyleNone) {
        if (!gridLines || (horizontal ? !sheet.gridShowHoriz : !sheet.gridShowVert)) return;
        QPen pen(qv::ui::TranslateColor(sheet.gridColor), 1, sheet.gridSolid ? Qt::SolidLine : Qt::DotLine);
        painter.setPen(pen);
        painter.drawLine(from, to);
        return;
    }
    // Thick is the only 2-unit pen; other explicit styles are 1 wide with PenStyleOf's pattern.
    QPen pen(qv::ui::TranslateColor(line.color), line.style == BorderStyleThick ? 2 : 1, PenStyleOf(line.style));
    painter.setPen(pen);
    painter.drawLine(from, to);
}

void CellPainter::paintEdges(QPainter& painter, int row, int col, const QRectF& rect, bool leftEdge, bool topEdge,
                             bool gridLines) {
    // Lines sit on the last pixel row/column of the cell.
    const double right = rect.right() - 0.5, bottom = rect.bottom() - 0.5;
    const double left = rect.left() - 0.5, top = rect.top() - 0.5;
    // Right and bottom lines start one unit before the cell so they meet the neighbouring cells'
    // lines at the corner without a gap.
    paintLine(painter, m_model.edgeLine(row, col, EdgeRight), QPointF(right, rect.top() - 1), QPointF(right, rect.bottom()),
              gridLines, false);
    paintLine(painter, m_model.edgeLine(row, col, EdgeBottom), QPointF(rect.left() - 1, bottom), QPointF(rect.right(), bottom),
              gridLines, true);
    // Left and top edges are drawn only when asked, and only for explicit borders, never as grid
    // lines; left + 1 is rect.left() + 0.5, the cell's first pixel column.
    if (leftEdge) {
        const BorderLine l = m_model.edgeLine(row, col, EdgeLeft);
        if (l.style != BorderStyleNone) paintLine(painter, l, QPointF(left + 1, rect.top()), QPointF(left + 1, rect.bottom()), false, false);
    }
    if (topEdge) {
        const BorderLine t = m_model.edgeLine(row, col, EdgeTop);
        if (t.style != BorderStyleNone) paintLine(painter, t, QPointF(rect.left(), top + 1), QPointF(rect.right(), top + 1), false, true);
    }
}

} // namespace grid

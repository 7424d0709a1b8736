/*
 * Turns the grid's model into the rows, columns and cell looks that the print library lays out on
 * pages. Each override reads the model again on every call and keeps no copy, so a layout reflects
 * the model as it is when it asks. The sheet interface takes (col, row) while the model takes
 * (row, col), so each method swaps the two.
 */
#include "grid/SpreadPrintSheet.h"

#include "platform/ui/CjkFont.h"
#include "platform/ui/OleColor.h"

namespace grid {

namespace {

// Combines the style's two alignment settings into one Qt flag set, with left and vertical centre
// as the fallbacks; e.g. HAlignCenter with VAlignTop gives AlignHCenter | AlignTop, and an unknown
// horizontal value gives AlignLeft.
Qt::Alignment AlignmentOf(const CellStyle& style) {
    const Qt::Alignment h = style.hAlign == HAlignRight    ? Qt::AlignRight
                            : style.hAlign == HAlignCenter ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    const Qt::Alignment v = style.vAlign == VAlignTop      ? Qt::AlignTop
                            : style.vAlign == VAlignBottom ? Qt::AlignBottom
                                                           : Qt::AlignVCenter;
    return h | v;
}

// Keeps the model's line style unchanged and converts only the stored colour to a QColor.
qv::print::BorderSide SideOf(const BorderLine& line) {
    return {line.style, qv::ui::TranslateColor(line.color)};
}

} // namespace

// Column headers print only when both the display flag and the print flag are set, while row
// headers depend on the display flag alone.
bool SpreadPrintSheet::colHeadersShown() const {
    const SheetSettings& s = m_model.settings();
    return s.displayColHeaders && s.printColHeaders;
}

bool SpreadPrintSheet::rowHeadersShown() const { return m_model.settings().displayRowHeaders; }

double SpreadPrintSheet::colWidthTwips(int col) const { return ColWidthToTwips(m_model.colWidth(col)); }

// Row heights are scaled by TwipsPerPoint, while column widths go through ColWidthToTwips rather
// than a plain factor.
double SpreadPrintSheet::rowHeightTwips(int row) const { return m_model.rowHeight(row) * TwipsPerPoint; }

qv::print::CellLook SpreadPrintSheet::cell(int col, int row) const {
    const CellStyle& style = m_model.style(row, col);
    qv::print::CellLook look;
    look.text = m_model.displayText(row, col);
    look.font = qv::ui::MakeFont(style.fontName, style.fontSize, style.fontBold, style.fontItalic,
                                 style.fontStrikethru, style.fontUnderline);
    look.multiLine = style.multiLine;
    look.shrinkToFit = m_model.settings().printShrinkText;
    // A number style marks only data cells as figures, never header cells in row 0 or column 0.
    look.figure = row > 0 && col > 0 && style.isNumber();
    // Header cells, the corner cell included, are centred and take the sheet's shadow colours in
    // place of the cell style's colours.
    if (row == 0 || col == 0) {
        const SheetSettings& s = m_model.settings();
        look.alignment = Qt::AlignCenter;
        look.back = qv::ui::TranslateColor(s.shadowColor);
        look.fore = qv::ui::TranslateColor(s.shadowText);
    } else {
        look.alignment = AlignmentOf(style);
        const QColor back = qv::ui::TranslateColor(style.backColor);
        if (back != Qt::white) look.back = back;   // white paper needs no fill
        look.fore = qv::ui::TranslateColor(style.foreColor);
    }
    look.left = SideOf(m_model.edgeLine(row, col, EdgeLeft));
    look.right = SideOf(m_model.edgeLine(row, col, EdgeRight));
    look.top = SideOf(m_model.edgeLine(row, col, EdgeTop));
    look.bottom = SideOf(m_model.edgeLine(row, col, EdgeBottom));
    return look;
}

QRect SpreadPrintSheet::span(int col, int row) const {
    const std::optional<CellSpan> s = m_model.spanAt(row, col);
    // A cell outside any span prints as its own 1×1 rect; a cell inside a span returns the whole
    // span, e.g. anchor col 2, row 5, 3 columns by 1 row gives QRect(2, 5, 3, 1).
    if (!s) return QRect(col, row, 1, 1);
    return QRect(s->col, s->row, s->cols, s->rows);
}

QColor SpreadPrintSheet::gridColor() const { return qv::ui::TranslateColor(m_model.settings().gridColor); }

} // namespace grid

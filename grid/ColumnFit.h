#pragma once
// A list's columns fitted to the grid that shows them, so that every column
// can be seen as the list opens or is filled: a column narrower than its
// longest text is widened to it, and a column wider than its texts gives
// back the room the others need.

#include "platform/print/PrintSheet.h"

#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <optional>
#include <vector>

class vaSpread;

namespace grid {

// The room (twips) a cell's text needs to show whole: on the screen, and on
// paper as the print measures it (the cell's font in twips, inside the
// cell's padding), each of its lines. The screen is measured in the cell's
// font, or in the font the grid shows every cell in when one is given. The
// metrics of a font are made once, and a text of it measured once.
class CellTextMeasure {
public:
    CellTextMeasure() = default;
    explicit CellTextMeasure(const QFont& shownIn) : m_shownIn(shownIn) {}
    double twips(const qv::print::CellLook& look);

private:
    std::optional<QFontMetricsF> m_shownIn;
    QFont m_font;
    std::optional<QFontMetricsF> m_screen, m_paper;
    QHash<QString, double> m_known;   // texts measured in m_font
};

// The width (character units) the column needs to show its heading and
// the texts of the rows read so far whole, on the screen and on paper as
// the print measures them.
double ColumnTextWidth(const vaSpread& grid, int col);

// The width (pixels) the grid's columns take, as ColumnsWidth gives it,
// once each shown column narrower than its texts is as wide as they need.
int ColumnsWidthToShowTexts(const vaSpread& grid);

// Fits the shown columns into the grid's width. When every text fits the
// grid, no column stays narrower than its text and the columns together
// stay within the grid; when they cannot all fit, columns give back room
// they do not need, each in proportion to its spare room, and the columns
// short of their texts grow by one amount within the grid (a text longer
// still shows its start), a column of figures first. Columns that already
// fit and hold their texts keep their widths.
// With headingLines above 1 (a cross table of many columns) the headings
// give way instead: the columns narrow as far as the grid needs, no column
// below its rows' texts or its heading's longest unbreakable piece (one
// character of Chinese), the narrowed columns keeping one amount beyond
// that; their headings wrap in a header row grown to at most headingLines
// lines, and a heading longer still shows its start, whole in its tooltip.
void FitColumnsToGrid(vaSpread& grid, int headingLines = 1);

// Columns laid out a little wider than the grid's view (a few pixels past
// its edge, as the widths a document type gives may be): the columns with
// room beyond their texts give it back, so that a grid whose columns fit it
// shows no scroll bar across. Columns far wider than the grid keep their
// widths: the clerk scrolls across them.
void KeepColumnsInView(vaSpread& grid);

// A report's columns widened to their texts as rows come in: needs (per
// column from 0, character units) of the texts read so far, the headings'
// among them. A column grows to its need within the room the others leave
// in the grid, taking first what columns hold beyond their own needs; the
// columns that need more than that grow by one amount and show the start
// of a longer text (its whole in the cell's tooltip).
void WidenWithinGrid(vaSpread& grid, const std::vector<double>& needs);

} // namespace grid

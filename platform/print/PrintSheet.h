#pragma once
// What the page source reads of a sheet: a read-only view of a grid's
// cells and layout, in the grid's own addressing (rows and columns from 1,
// row 0 the column-header row, column 0 the row-header column). Sizes are
// in twips, fonts in points.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace qv::print {

// One side of a cell's border. Style 0: no border of its own, the grid
// line applies; 6: blank, no line at all, not even the grid line; 1 solid,
// 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, any other a solid line.
struct BorderSide {
    int style = 0;
    QColor color = Qt::black;
};
inline constexpr int BorderNone = 0;
inline constexpr int BorderBlank = 6;

struct CellLook {
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor back;   // invalid: the paper shows
    QColor fore = Qt::black;
    bool multiLine = false;
    // A one-line text wider than its cell is drawn smaller to fit, not cut;
    // never below ReadableTextTwips on paper: past that it wraps, and its
    // row grows to hold it.
    bool shrinkToFit = false;
    // A number cell's text: whole or shown not to fit (#), never cut.
    bool figure = false;
    BorderSide left, top, right, bottom;
};

class PrintSheet {
public:
    virtual ~PrintSheet() = default;

    virtual int maxRows() const = 0;
    virtual int maxCols() const = 0;
    virtual bool colHeadersShown() const = 0;
    virtual bool rowHeadersShown() const = 0;
    virtual bool rowHidden(int row) const = 0;
    virtual bool colHidden(int col) const = 0;
    virtual double colWidthTwips(int col) const = 0;
    virtual double rowHeightTwips(int row) const = 0;
    // A page break applies before the row.
    virtual bool pageBreakBefore(int row) const = 0;
    virtual CellLook cell(int col, int row) const = 0;
    // The cell's multiLine, without building its whole look: a plain sheet
    // asks it of every printed cell to find the rows that must grow.
    virtual bool multiLine(int col, int row) const { return cell(col, row).multiLine; }
    // False when no cell of the sheet is multiLine: nothing need be asked.
    virtual bool anyMultiLine() const { return true; }
    // True when a cell's look may ask for its text to shrink (shrinkToFit):
    // only then is every printed cell measured for the rows that must grow.
    virtual bool textsShrink() const { return false; }
    // The block that shows as one cell with this cell in it (x column,
    // y row, width and height in cells); a cell of no span gives itself.
    virtual QRect span(int col, int row) const { return QRect(col, row, 1, 1); }
    virtual QColor gridColor() const { return QColor(0xC0, 0xC0, 0xC0); }
};

} // namespace qv::print

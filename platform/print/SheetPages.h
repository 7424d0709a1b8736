#pragma once
// A sheet laid out on paper: the page source behind a grid's printing and
// its preview. The paper comes from the print job; orientation, margins,
// header, footer and what is drawn from the grid's page settings.
//
// Inside the margins: the header at the top, the footer at the bottom,
// the grid between them. The column-header row repeats at the top of
// every page and the row-header column at the left, each when the sheet
// shows it. Rows fill a page down to the footer or to a page break (which
// applies before its row); columns that do not fit go on further pages,
// all row pages of one stretch of columns before the next stretch (with
// rowsWhole, each stretch after the leading columns that repeat).
// Hidden rows and columns take no room.

#include "platform/print/PageSource.h"
#include "platform/print/PrintCodes.h"
#include "platform/print/PrintSheet.h"

#include <QRect>
#include <QRectF>
#include <QString>
#include <vector>

class QPrinter;

namespace qv::print {

struct PageSetup {
    QString header;   // print codes
    QString footer;
    double topMargin = 0;   // twips
    double bottomMargin = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    int orientation = 0;    // 1 portrait, 2 landscape, anything else the job's
    bool printGrid = true;  // grid lines
    bool printBorder = true;// the frame around the printed sheet
    bool fitWidth = false;  // columns wider than the page drawn smaller, one page across
    // A printed row stays on one page across: texts of columns wider than
    // the page wrap in narrower columns, over three lines at most (figures
    // keep their whole width); past that the grid is drawn smaller, its
    // type down to ReadablePoints; past that, the leading columns (number,
    // code, name, date) repeat on every page across.
    bool rowsWhole = false;
    // With rowsWhole: a column narrower than its texts on one line takes
    // the width they need before the columns are fitted to the page, and
    // one whose texts need no more than an eighth of the page on one line
    // keeps them there, so that the columns share the page by what their
    // texts need (a bill's short texts stay on one line while a long name
    // wraps).
    bool widthsByNeed = false;
    // The rows between two page breaks (a bill's page of lines with its
    // subtotal) stay on one page: the grid is drawn smaller where they do
    // not fit, its type down to ReadablePoints; past that a wrapped text
    // keeps the lines the page leaves it, its last line ending in "…"
    // (one line each where that is all the page holds); past that they run on.
    bool breaksWhole = false;
};

// The least type rowsWhole draws a grid's cells in, in points.
inline constexpr double ReadablePoints = 8;

// The lines a text of a row printed whole wraps over, at most, before the
// grid is drawn smaller.
inline constexpr double MostWrappedLines = 3;

// The least size a text too wide for its cell is drawn at on paper: 8
// points, in twips.
inline constexpr double ReadableTextTwips = 160;

// Twips a cell's text keeps off each of its side lines on paper.
inline constexpr double CellTextPadding = 30;

class SheetPages : public PageSource {
public:
    // Keeps the three by reference and lays out at once.
    SheetPages(const PrintSheet& sheet, const PageSetup& setup, const QPrinter& job);
    // A page set-up made for the call would be gone before the pages are drawn.
    SheetPages(const PrintSheet& sheet, PageSetup&& setup, const QPrinter& job) = delete;

    // Only the block of cells (x column, y row, width, height) is printed;
    // a null rectangle prints the whole sheet. Takes effect at refresh().
    void setBlock(const QRect& cells) { m_block = cells; }

    void refresh() override;
    int pageCount() const override;
    QSizeF paperSize() const override { return m_paper; }
    QPageLayout::Orientation orientation() const override { return m_orientation; }
    void drawPage(QPainter& painter, int page) const override;

    // With breaksWhole: whether the rows between every two page breaks came
    // out on one page at the last refresh (true without breaksWhole). A
    // caller that chose the breaks may choose shorter pages where not.
    bool breaksHeld() const { return m_breaksHeld; }

    // The page that prints a cell; 1 when the cell is not printed.
    int pageOfCell(int col, int row) const;
    // The rows and columns a page prints, headers included. Pages run
    // across first: page 1 the first stretch of rows with the first
    // stretch of columns, page 2 the same rows with the next columns.
    std::vector<int> pageRows(int page) const;
    std::vector<int> pageCols(int page) const;
    // Where the grid of a page starts (top left of its first cell) and the
    // area left for the grid between header and footer, in twips.
    QRectF gridArea() const { return m_gridArea; }
    // The size the grid is drawn at: 1, or less when its columns are fitted
    // to the page's width.
    double gridScale() const { return m_scale; }
    // The height a row prints at in twips of the grid: its own, or more
    // where a text wraps rather than shrink below reading size.
    double rowHeight(int row) const;
    // The width a column prints at in twips of the grid: its own, or less
    // where rowsWhole narrows it to keep the row on one page across.
    double colWidth(int col) const;

private:
    struct Stretch {
        int first;   // index into m_rows or m_cols
        int count;
    };
    void drawCodes(QPainter& painter, const std::vector<CodeLine>& lines, double top, int page) const;
    // Lays the pages out with header and footer parts over m_partLines
    // lines at most; false when, with breaksWhole, the rows between two
    // page breaks did not all stay on one page.
    bool LayOut();
    std::vector<int> stretchItems(const std::vector<int>& items, const Stretch& s, bool header, int headerItem) const;
    // rowsWhole: the columns narrowed, and the grid drawn smaller, so that
    // a row fits across the page as far as reading size allows.
    void FitAcross(double headerCol);
    // The least width (twips) of each printed column: its figures whole,
    // its texts over `lines` lines at most; no more than the column is
    // unless `beyondOwn`.
    std::vector<double> ColumnFloors(double lines, bool beyondOwn = false) const;
    // What a page across says of itself: its place among all pages, the
    // rows and the columns it holds; empty on a sheet one page wide.
    QString AcrossLabel(int page) const;
    // The rows' heights as their texts need, a wrapped text over
    // `mostLines` lines at most (0: as many as it takes), the headings over
    // three at most.
    void MeasureRows(int mostLines);
    // breaksWhole, when a page of rows is too tall at reading size: the
    // rows' heights brought down toward their texts until the tallest run
    // (as `tallestRun` measures it) fits at `scale`, as far as they go.
    template <typename Run>
    void TightenRows(const Run& tallestRun, double scale);
    // The lines a wrapped text of the row takes at most; 0 for any number.
    int MostLines(int row) const;
    // Whether the printed rows of the column hold figures only.
    bool FigureColumn(int col) const;
    // The scale at which the smallest type of the cells is ReadablePoints.
    double LeastScale() const;
    // The widest columns narrowed to one cap, none below its least, so that
    // together they fit the room as far as they can.
    void NarrowTo(double room, const std::vector<double>& least);
    // Columns whose headings of different texts would print alike grow
    // until each prints whole.
    void KeepHeadingsApart();
    // widthsByNeed, when the columns' least widths fit the page only with
    // the long texts wrapped narrow: the long texts' columns kept as wide as
    // their longest text on one line, up to a quarter of the page, the
    // others at `shortWhole` (short texts on one line) or else at
    // `shortWrapped`, the grid drawn smaller down to reading size where that
    // is what fits them. False, with nothing changed, when they cannot fit.
    bool WrapLongTextsInTheirRoom(double headerCol, const std::vector<double>& oneLine,
                                  const std::vector<double>& shortWhole, const std::vector<double>& shortWrapped);
    // The columns widened toward what they want, together no wider than the room.
    void WidenTo(const std::vector<int>& cols, double room, const std::vector<double>& want);

    const PrintSheet& m_sheet;
    const PageSetup& m_setup;
    const QPrinter& m_job;
    QRect m_block;

    QSizeF m_paper;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QRectF m_content;
    QRectF m_gridArea;
    std::vector<CodeLine> m_headerLines;
    std::vector<CodeLine> m_footerLines;
    double m_footerHeight = 0;
    bool m_breaksHeld = true;
    int m_partLines = 3;   // the lines a header or footer part wraps over at most
    double m_scale = 1;
    bool m_colHeaders = false;
    bool m_rowHeaders = false;
    std::vector<int> m_rows;   // printed data rows in order
    std::vector<double> m_rowHeights;   // per sheet row, as grown by wrapped texts; empty when none grow
    std::vector<bool> m_joined;         // per sheet row: it goes on with a block joined down from a row above
    int m_mostLines = 0;                // the lines a wrapped text of a row takes at most; 0 for any number
    std::vector<int> m_cols;   // printed data columns in order
    std::vector<double> m_widths;   // per sheet column, as printed
    bool m_wrapWide = false;        // a text wider than its cell wraps (rowsWhole)
    std::vector<Stretch> m_rowPages;
    std::vector<Stretch> m_colBands;
    int m_leadCols = 0;        // leading columns on every page across
    QFont m_labelFont;         // the pages-across label, in twips
    double m_labelHeight = 0;  // its line above the grid; 0 without one
};

// A point-size font as the page source draws it: its size in twips.
QFont TwipsFont(QFont font);

// The font a cell's text is drawn in, in a cell `width` twips wide (its
// padding inside) of a grid drawn at `scale`: the look's in twips, smaller
// for a shrinkToFit text too wide for it, down to ReadableTextTwips on
// paper (never larger than the look's own); a text still too wide wraps.
QFont CellFont(const CellLook& look, double width, double scale = 1);

// Whether a cell's text in that font is drawn over more than one line:
// with wrapWide (a row printed whole) a text the cell does not hold wraps,
// as a shrinking one does. A figure never wraps: one too wide for its cell
// prints smaller, down to reading size, then as #.
bool CellWraps(const CellLook& look, const QFont& font, double width, bool wrapWide = false);

} // namespace qv::print

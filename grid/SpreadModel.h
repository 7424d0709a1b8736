#pragma once
// The headless sheet behind vaSpread: texts, formulas, cell styles, row and
// column sizes and flags, spans, sheet and print settings. No widget or
// object per cell: a cell is its text and the number of its shared style.
// The widget paints and edits it; the printed page reads it through the
// same read members. Tests drive it directly.
//
// Addresses as in SpreadCodes.h: row 0 / column 0 are the headers; -1 in a
// range means every data row or column. Programmatic writes raise no
// events of the widget; the model only says that it changed.

#include "grid/CellStyle.h"
#include "grid/SpreadCodes.h"
#include "platform/db/TextBlock.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {
class Variant;
}

namespace grid {

class SpreadFormula;

// A block of cells, corners inclusive; -1 for every data row / column.
struct CellRange {
    int row1 = -1, col1 = -1, row2 = -1, col2 = -1;
    static CellRange cell(int row, int col) { return {row, col, row, col}; }
    static CellRange block(int row1, int col1, int row2, int col2) { return {row1, col1, row2, col2}; }
};

struct CellSpan {
    int row = 0, col = 0, rows = 1, cols = 1;   // anchor and size
    bool contains(int r, int c) const { return r >= row && r < row + rows && c >= col && c < col + cols; }
};

struct SortKey {
    int col = 1;                      // column (or row when sorting columns)
    int order = SortOrderAscending;   // SortOrder
};

// Sheet-wide settings, read by the widget and by the printed page.
struct SheetSettings {
    bool protect = true;              // locked cells read-only
    int operationMode = OpModeNormal;
    bool editModePermanent = false;   // the current cell stays in edit mode
    bool editModeReplace = false;     // typing replaces the text
    bool gridShowHoriz = true;
    bool gridShowVert = true;
    bool gridSolid = true;
    std::uint32_t gridColor = 0xC0C0C0u;
    std::uint32_t lockForeColor = 0x80000008u;   // text of locked cells
    bool lockForeColorSet = false;               // locked cells keep their own colour until set
    std::uint32_t shadowColor = 0x8000000Fu;     // header background
    std::uint32_t shadowText = 0x80000012u;      // header text
    std::uint32_t grayAreaBackColor = 0x8000000Cu;
    std::uint32_t selBackColor = 0x8000000Du;
    bool displayRowHeaders = true;
    bool displayColHeaders = true;
    int scrollBars = ScrollBarsBoth;
    bool scrollBarExtMode = false;    // only when needed
    bool autoSize = false;
    int editEnterAction = EnterNone;
    bool arrowsExitEditMode = true;
    int rowsFrozen = 0;
    int colsFrozen = 0;
    int rowHeadersAutoText = 1;       // 0 blank, 1 numbers, 2 letters
    int colHeadersAutoText = 2;
    int colHeadersUserSortIndex = 0;
    int colUserSortIndicator = 0;
    int userColAction = 0;
    int selectBlockOptions = 15;
    int cursorStyle = 0;
    int cursorType = 0;
    int tabIndex = 0;
    // Printing
    int printType = PrintAll;
    int printPageStart = 1;
    int printPageEnd = 1;
    QString printHeader;              // in the print codes ("/l", "/c", "/r", "/n", "/p", "/fn"...)
    QString printFooter;
    double printMarginTop = 0;        // twips
    double printMarginBottom = 0;
    double printMarginLeft = 0;
    double printMarginRight = 0;
    int printOrientation = PrintOrientationDefault;
    bool printGrid = true;
    bool printBorder = true;
    bool printFitWidth = false;       // columns wider than the page: drawn smaller to fit
    bool printRowsWhole = false;      // a row on one page across (SheetPages' rowsWhole)
    bool printWidthsByNeed = false;   // with it, columns as wide as their texts need (widthsByNeed)
    bool printBreaksWhole = false;    // the rows between page breaks on one page (breaksWhole)
    bool printShrinkText = false;     // one-line texts wider than their cells printed smaller
    bool printColHeaders = true;
    bool printRowHeaders = false;
};

class SpreadModel : public QObject {
    Q_OBJECT

public:
    explicit SpreadModel(QObject* parent = nullptr);
    ~SpreadModel() override;

    // ---- counts (growing keeps the data; 0 rows allowed) ----
    int maxRows() const { return static_cast<int>(m_rows.size()) - 1; }
    int maxCols() const { return m_maxCols; }
    void setMaxRows(int rows);
    void setMaxCols(int cols);

    // ---- content ----
    // The cell's text as held: number cells plain with "." and their decimal
    // places, check boxes "1"/"0", dates "yyyy-MM-dd", times "hh.mm.ss",
    // a formula cell its computed result. Row 0 / column 0: header captions.
    // Out-of-sheet addresses give "".
    QString text(int row, int col) const;
    // The same text without a copy, for reading whole columns; "" outside the
    // sheet. With a style pointer it also gives the cell's style (one lookup).
    // It holds until the cell or the rows change.
    QStringView textRef(int row, int col, const CellStyle** style = nullptr) const;
    // What the cell shows: a button's caption, masked text as '*', the
    // automatic header captions (column letters, row numbers) when none set.
    QString displayText(int row, int col) const;
    // Unformatted value: a number cell its number in the general format,
    // every other cell its text.
    QString value(int row, int col) const;
    // Writes: a number cell keeps a number text in its own format; a check
    // box takes "1", "True", "-1" as ticked and anything else as clear; a
    // date "yyyy-MM-dd". Every cell of the range gets it.
    void setText(const CellRange& range, const QString& text);
    void setText(int row, int col, const QString& text) { setText(CellRange::cell(row, col), text); }
    // A value: Booleans tick check boxes, numbers are written in the general
    // format, dates as "yyyy-MM-dd".
    void setValue(const CellRange& range, const qv::Variant& value);

    // Formulas: "Sum(A1:B3)", cell references ("C4"), numbers, + - * / and
    // parentheses. A formula that does not read is refused (false) and
    // nothing changes; "" removes the formula.
    QString formula(int row, int col) const;
    bool setFormula(const CellRange& range, const QString& formula);
    static bool isFormulaValid(const QString& formula);
    // Column letters: 1 A, 26 Z, 27 AA.
    static QString colLetter(int col);
    // Numbers from formula results and sorting are read by this rule.
    static double numberOf(QStringView text);

    // Block text: TAB between columns, CR between rows (each row ends in CR).
    QString clip(const CellRange& range) const;
    // Writes lines of TAB-separated fields from the range's top-left corner;
    // nothing outside the range and the sheet is written.
    void setClip(const CellRange& range, const QString& text);
    // Writes a block of rows × columns texts (row after row) from the
    // range's top-left corner, each into one cell whatever it holds (a TAB
    // or a line break stays in its cell), the cells taking them over;
    // nothing outside the range and the sheet.
    void takeTexts(const CellRange& range, int rows, int columns, QString* texts);
    // The same for the rows of a list read in (block.rows of block.columns
    // texts): the cells show the block's texts where they stand, without a
    // string each, and the model keeps the block's characters while a cell
    // shows any of them. A block of fewer texts than its rows and columns
    // call for is refused: nothing is written.
    void takeTexts(const CellRange& range, qdb::TextBlock&& block);
    // The characters of the lists read in that the model keeps: no more
    // than twice those its cells show.
    qsizetype readCharacters() const { return m_readHeld; }
    // Empties the text of the range (types and formats stay); formulas too when asked.
    void clearText(const CellRange& range, bool clearFormulas);

    // ---- styles ----
    // The cell's style; (-1, c) a whole column's (what new rows get), (-1, -1)
    // the sheet's. The reference holds until the next style change.
    const CellStyle& style(int row, int col) const;
    // False when no cell can be multi-line: no style kept, in use or not, is.
    bool anyMultiLine() const;
    // Applies a change to every cell of the range (and, for whole columns or
    // the whole sheet, to the cells that later rows and columns get).
    void modify(const CellRange& range, const std::function<void(CellStyle&)>& change);
    // Borders of the block: sides (BorderSide) in a style and colour; sides
    // 0 clear the block's borders.
    void setBorder(const CellRange& range, int sides, int style, std::uint32_t color);
    // The line drawn on one edge of a cell, borders of both neighbours
    // considered: a border style, BorderStyleBlank for no line, or
    // BorderStyleNone for the plain grid line.
    BorderLine edgeLine(int row, int col, BorderIndex edge) const;
    // Button pictures: kept once, numbered from 1.
    int addPicture(const QImage& picture);
    QImage picture(int number) const;

    // ---- rows and columns ----
    double colWidth(int col) const;                 // character units, exactly as set
    void setColWidth(int col, double width);        // -1 every column
    double rowHeight(int row) const;                // points
    void setRowHeight(int row, double height);      // -1 every row
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);        // -1 every row
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    bool rowPageBreak(int row) const;
    void setRowPageBreak(int row, bool pageBreak);
    std::int16_t rowItemData(int row) const;
    void setRowItemData(int row, std::int16_t data);
    std::int16_t colItemData(int col) const;
    void setColItemData(int col, std::int16_t data);
    // The height (points) the row's tallest text needs in its cell's font and width.
    double maxTextRowHeight(int row) const;

    // Inserting and deleting keep the counts: rows pushed past the end are
    // dropped, deleting leaves empty rows at the end. Formulas follow.
    void insertRows(int row, int count = 1);
    void deleteRows(int row, int count = 1);
    void insertCols(int col, int count = 1);
    void deleteCols(int col, int count = 1);

    // Sorts the rows row1..row2 (whole rows move) by up to two keys; numbers
    // by value, other text in Chinese (pinyin) order; stable. Rows outside stay.
    void sortRows(int row1, int row2, const std::vector<SortKey>& keys);
    // Sorts the columns col1..col2 by the texts of key rows, alike.
    void sortCols(int col1, int col2, const std::vector<SortKey>& keys);

    // ---- spans ----
    void addSpan(int col, int row, int numCols, int numRows);
    void removeSpan(int col, int row);
    // The span covering the cell, if any.
    std::optional<CellSpan> spanAt(int row, int col) const;
    const std::vector<CellSpan>& spans() const { return m_spans; }

    // ---- bulk changes ----
    // Between these, change signals and formula updates wait for the end
    // (nested pairs count).
    void beginBatch() { ++m_batch; }
    void endBatch();

    // ---- sheet ----
    const SheetSettings& settings() const { return m_settings; }
    // Changes settings; the model reports the change.
    void changeSettings(const std::function<void(SheetSettings&)>& change);

    // Resolves -1 to the data rows/columns and clips to the sheet (headers
    // included when asked for by 0). Empty when nothing of the range exists.
    bool resolve(const CellRange& range, CellRange& out) const;

signals:
    // Texts, styles or settings changed (repaint).
    void contentChanged();
    // Counts, sizes, hidden rows and columns or spans changed (relayout).
    void layoutChanged();

private:
    struct Cell {
        QString text;                // its own text: typed, set or worked out
        QStringView read;            // or a text read in, in one of m_readTexts
        std::uint32_t style = 0;
        std::uint32_t formula = 0;   // number in m_formulas, 0 none

        QStringView view() const { return read.isEmpty() ? QStringView(text) : read; }
        QString string() const { return read.isEmpty() ? text : read.toString(); }
        void set(QString own) {
            text = std::move(own);
            read = {};
        }
    };
    struct Row {
        std::vector<Cell> cells;     // maxCols + 1, header column first
        double height = -1;          // points, < 0 the default
        bool hidden = false;
        bool pageBreak = false;
        std::int16_t itemData = 0;
    };
    struct Column {
        double width = -1;           // character units, < 0 the default
        bool hidden = false;
        std::int16_t itemData = 0;
        std::uint32_t style = 0;     // the style new rows give this column
    };

    std::uint32_t intern(const CellStyle& style);
    Cell* cellAt(int row, int col);
    const Cell* cellAt(int row, int col) const;
    QString normalized(const CellStyle& style, const QString& text) const;
    void writeText(int row, int col, const QString& text);
    void writeText(int row, int col, QString&& text);
    Row makeRow() const;
    void recalc();
    void textsChanged();
    // Lets go of the characters of lists read in that no cell shows.
    void dropUnshownReads();
    void notify(bool layout);
    double cellNumber(int row, int col, int depth);
    void dropFormula(Cell& cell);
    void relocateFormulas();
    void shiftFormulas(bool rows, int at, int by);
    void reformat(const CellRange& range);
    void shiftSpans(bool rows, int at, int by);
    // True when no span can overlap span: every span of its columns ends
    // above its first row.
    bool clearOfSpans(const CellSpan& span);
    void noteSpanEnd(const CellSpan& span);
    void indexSpan(std::size_t index) const;
    void eachRow(int row, const std::function<void(Row&)>& change);
    void eachCol(int col, const std::function<void(Column&)>& change);
    std::vector<int> sortOrder(int count, const std::vector<SortKey>& keys,
                               const std::function<const Cell&(int key, int item)>& cellOf) const;

    std::vector<Row> m_rows;          // row 0 is the header row
    // The characters of the lists read in (takeTexts of a block), which
    // their cells show; let go with the last data row, or once no cell
    // shows them (looked for when they have doubled since the last look).
    std::vector<QString> m_readTexts;
    qsizetype m_readHeld = 0;         // characters in m_readTexts
    qsizetype m_readShown = 0;        // of them, shown at the last look
    // Emptied cells of rows let go (texts and formulas gone), at most
    // SpareRows of them, for rows added later.
    static constexpr size_t SpareRows = 4096;
    std::vector<std::vector<Cell>> m_spareCells;
    std::vector<Column> m_cols;       // index 0 is the header column
    int m_maxCols = 0;
    std::vector<CellStyle> m_styles;  // 0: the default style
    QHash<QByteArray, std::uint32_t> m_styleIndex;
    std::uint32_t m_sheetStyle = 0;   // style of new columns
    std::uint32_t m_headerStyle = 0;
    std::vector<std::unique_ptr<SpreadFormula>> m_formulas;   // index 0 unused
    std::vector<QImage> m_pictures;   // index 0 unused
    std::vector<CellSpan> m_spans;
    // Per column, a row at or below the end of every span over it; known
    // is false after spans moved or went, until it is worked out again.
    std::vector<int> m_spanEnds;
    bool m_spanEndsKnown = true;
    // Per row, the spans over it (indexes into m_spans), so that a cell
    // finds its span without a pass over thousands (a printed bill's footer
    // rows); known is false after spans moved or went.
    mutable std::vector<std::vector<std::uint32_t>> m_spanRows;
    mutable bool m_spanRowsKnown = false;
    SheetSettings m_settings;
    int m_formulaCount = 0;
    int m_batch = 0;
    bool m_pendingContent = false;
    bool m_pendingLayout = false;
    bool m_pendingRecalc = false;
};

} // namespace grid

#pragma once
// vaSpread: the spreadsheet grid of every window. It paints and edits the
// cells of its SpreadModel (grid/SpreadModel.h); painting costs only the
// cells in view. The windows reach it through the wrapper clsSpread.
//
// Codes (named in grid/SpreadCodes.h, with the rarer ones):
//   cell types      0 date, 1 edit, 2 decimal, 3 whole number, 5 static text,
//                   6 time, 7 button, 8 combo box, 10 check box, 13 number
//   alignment       horizontal 0 left, 1 right, 2 centre; vertical 0 top,
//                   1 bottom, 2 centre
//   border sides    1 left, 2 right, 4 top, 8 bottom, 16 outline of the block
//   border styles   0 grid line, 1 solid, 2 dash, 3 dot, 4 dash-dot,
//                   5 dash-dot-dot, 6 no line at all, 7 thick
//   actions         0 activate, 1 show, 2 select block, 4/6 delete/insert
//                   column, 5/7 delete/insert row, 12 clear text, 13 print,
//                   14 cancel selection, 16 border, 22 copy, 24 paste, 25 sort
//   operation mode  0 normal, 1 read-only, 2 whole-row selection
//   sort order      1 ascending, 2 descending
// Units: column width in character units (grid::ColWidthUnitTwips each,
// screen and paper alike; GetColWidth returns what was set); row height in points;
// print margins in twips; event mouse positions in twips.
//
// Addressing works as on the sheet of record: Col/Row name the current
// cell; with block mode on, the cell settings below apply to the block from
// (Row, Col) to (Row2, Col2). -1 means every data row or column; row 0 is
// the header row, column 0 the header column. The getters read the current
// cell (Row, Col): for a whole column its style for new rows, for the whole
// sheet the sheet's.
//
// Events are signals, delivered synchronously (connect with the default or
// a direct connection): a handler's write to a `bool&` or `int&` argument
// reaches the grid. Handlers may open modal windows and insert or delete
// rows inside an event. Change fires once when a user's edit that changed
// the cell is committed, or when the user ticks a check box or picks a
// combo item; programmatic writes never fire it. Change comes before the
// LeaveCell of the same move. EnterRow follows every change of the current
// row, however it came: a click, the keys, the program's SetActiveCell or
// Action 0 (clsSpread::GotoRow); a window that shows what belongs to the
// current row follows the row there, not on Click.

#include "grid/SpreadModel.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QKeyEvent;

namespace qv {
class Variant;
}

class vaSpread : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit vaSpread(QWidget* parent = nullptr);
    ~vaSpread() override;

    grid::SpreadModel& model() { return *m_model; }
    const grid::SpreadModel& model() const { return *m_model; }

    // ---- addressing ----
    int Col() const { return m_col; }
    void setCol(int col) { m_col = col; }
    int Row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int Col2() const { return m_col2; }
    void setCol2(int col) { m_col2 = col; }
    int Row2() const { return m_row2; }
    void setRow2(int row) { m_row2 = row; }
    bool BlockMode() const { return m_blockMode; }
    void setBlockMode(bool on) { m_blockMode = on; }
    // The cells the settings apply to now: the current cell or the block.
    grid::CellRange addressed() const;

    int MaxRows() const;
    void setMaxRows(int rows);
    int MaxCols() const;
    void setMaxCols(int cols);

    // The active cell (the cursor).
    int ActiveCol() const { return m_activeCol; }
    int ActiveRow() const { return m_activeRow; }
    // Makes (col, row) the active cell and brings it into view. Raises no
    // leave events: only the user's moves do.
    void SetActiveCell(int col, int row);
    // A row a finder or a lookup found, made ready for typing: the cursor
    // goes to the cell of the row the clerk types into (the active column
    // when it takes typing, else the first shown column that does, else the
    // row's first shown cell), the row comes into view and the grid takes
    // the keyboard, so the next keys land in that cell.
    void TakeKeysAtRow(int row);

    // Selected block (SelBlockCol..SelBlockCol2 × SelBlockRow..SelBlockRow2; 0 none).
    int SelBlockCol() const { return m_selCol1; }
    int SelBlockRow() const { return m_selRow1; }
    int SelBlockCol2() const { return m_selCol2; }
    int SelBlockRow2() const { return m_selRow2; }
    void SetSelection(int col, int row, int col2, int row2);
    bool hasSelection() const { return m_selCol1 != 0 || m_selRow1 != 0; }
    int SelectBlockOptions() const;
    void setSelectBlockOptions(int options);

    // ---- content of the current cell ----
    // A cell in edit mode reads as what its editor holds now.
    QString Text() const;
    void setText(const QString& text);
    QString Value() const;
    void setValue(const qv::Variant& value);
    QString Formula() const;
    // A formula that does not read is refused (false) and changes nothing.
    bool setFormula(const QString& formula);
    static bool IsFormulaValid(const QString& formula);
    static QString ColLetter(int col);
    // A cell's text by column and row; false when the cell is outside the sheet.
    bool GetText(int col, int row, QString& text) const;
    // Block text of the addressed cells (TAB between columns, CR between rows).
    QString Clip() const;
    void setClip(const QString& text);
    // The addressed block's cells from texts row after row, which they take
    // over (SpreadModel::takeTexts).
    void takeClipTexts(int rows, int columns, QString* texts);
    void takeClipTexts(qdb::TextBlock&& block);

    // ---- cell types (addressed cells) ----
    int CellType() const;
    void setCellType(int type);
    int TypeMaxEditLen() const;
    void setTypeMaxEditLen(int length);
    bool TypeEditMultiLine() const;
    void setTypeEditMultiLine(bool on);
    bool TypeEditPassword() const;
    void setTypeEditPassword(bool on);
    int TypeNumberDecPlaces() const;          // decimal and number cells
    void setTypeNumberDecPlaces(int places);
    int TypeNumberTypedDecPlaces() const;     // decimals a typed figure may have; -1 as shown
    void setTypeNumberTypedDecPlaces(int places);
    int TypeNumberLeastDecPlaces() const;     // fewest decimals a figure shows; -1 all it keeps
    void setTypeNumberLeastDecPlaces(int places);
    bool TypeNumberAsTyped() const;           // an amount cell: no figure written out is read
    void setTypeNumberAsTyped(bool on);
    double TypeNumberMin() const;             // whole-number and number cells
    void setTypeNumberMin(double value);
    double TypeNumberMax() const;
    void setTypeNumberMax(double value);
    QString TypeDateMin() const;              // "MMDDYYYY"
    void setTypeDateMin(const QString& mmddyyyy);   // false text: ValueError
    QString TypeDateMax() const;
    void setTypeDateMax(const QString& mmddyyyy);
    bool TypeTime24Hour() const;
    void setTypeTime24Hour(bool on);
    bool TypeTimeSeconds() const;
    void setTypeTimeSeconds(bool on);
    QString TypeTimeSeparator() const;
    void setTypeTimeSeparator(const QString& separator);
    QString TypeButtonText() const;
    void setTypeButtonText(const QString& text);
    std::uint32_t TypeButtonColor() const;
    void setTypeButtonColor(std::uint32_t color);
    std::uint32_t TypeButtonTextColor() const;
    void setTypeButtonTextColor(std::uint32_t color);
    int TypeButtonAlign() const;
    void setTypeButtonAlign(int align);
    QImage TypeButtonPicture() const;
    void setTypeButtonPicture(const QImage& picture);    // a null image removes it
    QString TypeComboBoxList() const;         // items separated by TAB
    void setTypeComboBoxList(const QString& items);
    bool TypeComboBoxEditable() const;
    void setTypeComboBoxEditable(bool on);
    QString TypeComboBoxString() const;
    void setTypeComboBoxString(const QString& text);
    QString TypeCheckText() const;
    void setTypeCheckText(const QString& text);
    bool TypeCheckCenter() const;
    void setTypeCheckCenter(bool on);
    int TypeHAlign() const;
    void setTypeHAlign(int align);
    int TypeVAlign() const;
    void setTypeVAlign(int align);

    // ---- per cell ----
    bool Lock() const;
    void setLock(bool on);
    // Why a locked cell takes no typing, said at the cell when the clerk
    // types, deletes or pastes on it (empty: "此单元格不能修改。" in a sheet
    // being filled in, nothing in a list).
    QString LockNote() const;
    void setLockNote(const QString& note);
    std::uint32_t BackColor() const;
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t color);
    QString FontName() const;
    void setFontName(const QString& name);
    double FontSize() const;
    void setFontSize(double points);
    bool FontBold() const;
    void setFontBold(bool on);
    bool FontItalic() const;
    void setFontItalic(bool on);
    bool FontStrikethru() const;
    void setFontStrikethru(bool on);
    bool FontUnderline() const;
    void setFontUnderline(bool on);
    // Border settings that Action 16 draws on the block.
    int CellBorderType() const { return m_borderType; }
    void setCellBorderType(int sides) { m_borderType = sides; }
    int CellBorderStyle() const { return m_borderStyle; }
    void setCellBorderStyle(int style) { m_borderStyle = style; }
    std::uint32_t CellBorderColor() const { return m_borderColor; }
    void setCellBorderColor(std::uint32_t color) { m_borderColor = color; }
    // Whole rows and columns: the current row / column (block: Row..Row2, Col..Col2).
    bool RowHidden() const;
    void setRowHidden(bool hidden);
    bool ColHidden() const;
    void setColHidden(bool hidden);
    bool RowPageBreak() const;
    void setRowPageBreak(bool on);
    double ColWidth(int col) const;           // character units, exactly as set
    void setColWidth(int col, double width);  // -1 every column
    double RowHeight(int row) const;          // points
    void setRowHeight(int row, double height);
    double MaxTextRowHeight(int row) const;   // points the tallest text of the row needs
    // The cell's whole text when its cell shows only part of it (the
    // cell's tooltip); empty when the cell shows it whole.
    QString CellToolTip(int row, int col) const;
    // The column's heading of several lines as the grid draws it: the
    // heading, or its lines that fit, the last ending in "…".
    QString WrappedHeading(int col) const;
    // Column width <-> twips.
    static double ColWidthToTwips(double width) { return grid::ColWidthToTwips(width); }
    static double TwipsToColWidth(double twips) { return grid::TwipsToColWidth(twips); }
    std::int16_t RowItemData(int row) const;
    void setRowItemData(int row, std::int16_t data);
    std::int16_t ColItemData(int col) const;
    void setColItemData(int col, std::int16_t data);
    void AddCellSpan(int col, int row, int numCols, int numRows);
    void RemoveCellSpan(int col, int row);

    // ---- sheet ----
    bool Protect() const;
    void setProtect(bool on);
    int OperationMode() const;
    void setOperationMode(int mode);
    bool EditModePermanent() const;
    void setEditModePermanent(bool on);
    bool EditModeReplace() const;
    void setEditModeReplace(bool on);
    // Whether the grid is in edit mode on its active cell now; switching it
    // on opens the editor of the active cell, off commits it.
    bool IsEditing() const { return m_editing; }
    void SetEditing(bool on);
    bool ReDraw() const { return m_redraw; }
    void setReDraw(bool on);
    std::uint32_t LockForeColor() const;
    void setLockForeColor(std::uint32_t color);
    std::uint32_t ShadowColor() const;
    void setShadowColor(std::uint32_t color);
    std::uint32_t ShadowText() const;
    void setShadowText(std::uint32_t color);
    std::uint32_t GrayAreaBackColor() const;
    void setGrayAreaBackColor(std::uint32_t color);
    bool GridShowHoriz() const;
    void setGridShowHoriz(bool on);
    bool GridShowVert() const;
    void setGridShowVert(bool on);
    bool GridSolid() const;
    void setGridSolid(bool on);
    std::uint32_t GridColor() const;
    void setGridColor(std::uint32_t color);
    bool DisplayRowHeaders() const;
    void setDisplayRowHeaders(bool on);
    bool DisplayColHeaders() const;
    void setDisplayColHeaders(bool on);
    int ScrollBars() const;
    void setScrollBars(int kind);
    bool ScrollBarExtMode() const;
    void setScrollBarExtMode(bool onlyWhenNeeded);
    bool AutoSize() const;
    void setAutoSize(bool on);
    int EditEnterAction() const;
    void setEditEnterAction(int action);
    bool ArrowsExitEditMode() const;
    void setArrowsExitEditMode(bool on);
    int ColsFrozen() const;
    void setColsFrozen(int cols);
    int RowsFrozen() const;
    void setRowsFrozen(int rows);
    int TabIndex() const;
    void setTabIndex(int index);
    int RowHeadersAutoText() const;
    void setRowHeadersAutoText(int kind);
    int ColHeadersUserSortIndex() const;
    void setColHeadersUserSortIndex(int index);
    int ColUserSortIndicator() const;
    void setColUserSortIndicator(int value);
    int UserColAction() const;
    void setUserColAction(int action);
    int CursorStyle() const;
    void setCursorStyle(int style);
    int CursorType() const;
    void setCursorType(int type);
    // First scrollable column and row in view.
    int LeftCol() const { return m_leftCol; }
    int TopRow() const { return m_topRow; }
    // Pixels the grid needs across to show every column whole: the row
    // headers, the columns shown, the frame and the vertical scroll bar.
    int ColumnsWidth() const;
    void ShowCell(int col, int row);
    // Position and size of a cell in the grid, in twips; false when the
    // cell is not in view.
    bool GetCellPos(int col, int row, int& x, int& y, int& width, int& height) const;
    // The cell under a point of the grid (pixels); false outside the cells.
    bool GetCellFromScreenCoord(int& col, int& row, int x, int y) const;

    // ---- sorting (Action 25 sorts the block with these) ----
    int SortBy() const { return m_sortBy; }
    void setSortBy(int by) { m_sortBy = by; }
    int SortKey(int index) const;                 // index 1 or 2
    void setSortKey(int index, int col);
    int SortKeyOrder(int index) const;
    void setSortKeyOrder(int index, int order);

    // ---- actions (codes in SpreadCodes.h) ----
    void setAction(int action);
    void Action(int action) { setAction(action); }

    // ---- printing settings (stored; the printed page reads the model) ----
    int PrintType() const;
    void setPrintType(int type);
    int PrintPageStart() const;
    void setPrintPageStart(int page);
    int PrintPageEnd() const;
    void setPrintPageEnd(int page);
    QString PrintHeader() const;
    void setPrintHeader(const QString& codes);
    QString PrintFooter() const;
    void setPrintFooter(const QString& codes);
    double PrintMarginTop() const;                // twips
    void setPrintMarginTop(double twips);
    double PrintMarginBottom() const;
    void setPrintMarginBottom(double twips);
    double PrintMarginLeft() const;
    void setPrintMarginLeft(double twips);
    double PrintMarginRight() const;
    void setPrintMarginRight(double twips);
    int PrintOrientation() const;
    void setPrintOrientation(int orientation);
    bool PrintGrid() const;
    void setPrintGrid(bool on);
    bool PrintBorder() const;
    void setPrintBorder(bool on);
    // Columns wider than the page are printed smaller, all on one page
    // across, rather than on further pages.
    bool PrintFitWidth() const;
    void setPrintFitWidth(bool on);
    // A printed row stays on one page across: columns wider than the page
    // are printed smaller down to a readable size, and past it the leading
    // columns repeat on every page across.
    bool PrintRowsWhole() const;
    void setPrintRowsWhole(bool on);
    // With a row printed whole: the columns share the page by what their
    // texts need, a column narrower than its texts on one line widened
    // first, so that short texts never wrap beside a half empty column.
    bool PrintWidthsByNeed() const;
    void setPrintWidthsByNeed(bool on);
    // The rows between two page breaks print on one page: drawn smaller
    // where they must, down to a readable size.
    bool PrintBreaksWhole() const;
    void setPrintBreaksWhole(bool on);
    // A one-line text wider than its cell is printed smaller to fit, as an
    // amount is shown, rather than cut.
    bool PrintShrinkText() const;
    void setPrintShrinkText(bool on);
    // Pages the grid would print with the current settings (from the
    // printing hook; 1 without one).
    int PrintPageCount() const;
    // Printing is done by whoever installs these (the print module):
    // Action 13 calls the printer, PrintPageCount the counter.
    void setPrintHook(std::function<void(vaSpread&)> print) { m_printHook = std::move(print); }
    void setPageCountHook(std::function<int(const vaSpread&)> count) { m_pageCountHook = std::move(count); }

signals:
    void Advance(bool advanceNext);
    void Change(int col, int row);
    void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void LeaveRow(int row, bool rowWasLast, bool rowChanged, bool allCellsHaveData, int newRow, int newRowIsLast,
                  bool& cancel);
    void ButtonClicked(int col, int row, int buttonDown);
    void EditMode(int col, int row, int mode, bool changeMade);   // mode 1 entered, 0 left
    void MouseUp(int button, int shift, float x, float y);
    // Setting keyCode to 0 uses the key up: the grid does nothing with it.
    void KeyDown(int& keyCode, int shift);
    void Click(int col, int row);
    void DblClick(int col, int row);
    // The current row is now row (raised after the move, once per change).
    void EnterRow(int row);
    void TopLeftChange(int oldLeft, int oldTop, int newLeft, int newTop);
    void ColWidthChange(int col1, int col2);
    void GotFocus();
    void ComboSelChange(int col, int row);
    // A committed edit the cell refused that the grid does not say itself
    // (a date or time it cannot hold, a text not in a fixed list; a figure
    // that breaks its form or limits the grid says in the words of its
    // rule): the cell keeps what it had; text is what was typed.
    void EditRefused(int col, int row, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    struct Line {
        int index;   // row or column
        int pos;     // pixels in the viewport
        int size;
    };
    std::vector<Line> visibleLines(bool rows) const;
    void modify(const std::function<void(grid::CellStyle&)>& change);
    const grid::CellStyle& currentStyle() const;
    void updateScrollBars();
    void relayout();
    void clampTopLeft();
    void repaint();
    void focusChanged(QWidget* old, QWidget* now);

    // Raises an event: false when the grid went away inside the handler.
    template <class Emit> bool raiseEvent(Emit emitIt);
    // Keeps the active cell, the edited cell and the selection inside the
    // sheet after a handler changed it.
    void clampState();

    // Moves and editing.
    bool moveTo(int col, int row);
    bool moveBy(int dCol, int dRow);
    int nextVisibleRow(int from, int step) const;
    int nextVisibleCol(int from, int step) const;
    // The row shown nearest to row, looking in the direction of step first.
    int shownRowNear(int row, int step) const;
    // Raises EnterRow when the current row is no longer oldRow: false when
    // the grid went away inside the handler.
    bool enteredRow(int oldRow);
    bool handleKey(QKeyEvent* event, bool fromEditor);
    bool pasteByMouse(QEvent* event);
    bool startEdit(const QString* typed, bool replace);
    bool commitEdit();
    bool commitToMove();
    QString editorText() const;
    void cancelEdit(bool byUser = false);
    // Ends, unsaved, an edit of a cell inside the block about to be written.
    void cancelEditInside(const grid::CellRange& range);
    void closeEditor();
    void placeEditor();
    // A figure in the open line editor wider than it shows whole in a
    // smaller type, as the cell draws it.
    void fitEditorFigure();
    void reopenEditor();
    bool cellEditable(int row, int col) const;
    // A cell of an editable sheet that would take typing but for its lock
    // (or that only shows its text); in a list, a cell given a note.
    bool cellLockedAgainstTyping(int row, int col) const;
    void sayLocked();
    void endLockNotice();
    bool cellClickable(int row, int col) const;
    bool validEdit(const grid::CellStyle& style, const QString& text, QString& normalized) const;
    void toggleCheck(int row, int col);
    void clickButton(int row, int col);
    void pickCombo(int index);
    void handleEnter();
    void handleTab(bool backward);
    void setTopLeft(int leftCol, int topRow);
    void sortBlock();
    void clipboardCopy();
    void clipboardPaste();

    // Geometry (pixels, in the viewport).
    int colPixels(int col) const;
    int rowPixels(int row) const;
    int headerWidth() const;
    int headerHeight() const;
    QRect cellRect(int row, int col) const;      // span-aware, empty when out of view
    bool cellAtPoint(const QPoint& point, int& row, int& col) const;
    int colBorderAt(const QPoint& point) const;  // column whose right border is under the point, 0 none
    int lastFirstLine(bool rows) const;
    int firstToShow(bool rows, int index, int first) const;

    grid::SpreadModel* m_model;
    int m_col = 1, m_row = 1, m_col2 = 1, m_row2 = 1;
    bool m_blockMode = false;
    int m_activeCol = 1, m_activeRow = 1;
    unsigned m_cellSets = 0;   // SetActiveCell calls: a handler that placed the cursor itself
    int m_selCol1 = 0, m_selRow1 = 0, m_selCol2 = 0, m_selRow2 = 0;
    int m_topRow = 1, m_leftCol = 1;
    int m_shownColsFrozen = 0, m_shownRowsFrozen = 0;   // the frozen counts the top-left cell was kept for
    int m_borderType = 0, m_borderStyle = grid::BorderStyleSolid;
    std::uint32_t m_borderColor = 0;
    int m_sortBy = grid::SortByRow;
    int m_sortKeys[2] = {1, 0};
    int m_sortOrders[2] = {grid::SortOrderAscending, grid::SortOrderAscending};
    bool m_redraw = true;

    // Editing state.
    bool m_editing = false;
    int m_editRow = 0, m_editCol = 0;
    QString m_editOriginal;
    bool m_rowChanged = false;   // a Change in the active row since it was entered
    QLineEdit* m_lineEditor = nullptr;
    QComboBox* m_comboEditor = nullptr;
    int m_eventDepth = 0;        // > 0 while a handler runs
    bool m_forwarding = false;   // a key passed on to the editor
    int m_noticeRow = 0, m_noticeCol = 0;   // the locked cell whose note shows
    QString m_noticeText;

    // Mouse state.
    int m_dragKind = 0;          // 0 none, 1 block, 2 column border
    int m_dragCol = 0;
    int m_dragStartX = 0;
    double m_dragStartWidth = 0;
    int m_pressRow = -1, m_pressCol = -1;
    bool m_buttonDown = false;

    std::function<void(vaSpread&)> m_printHook;
    std::function<int(const vaSpread&)> m_pageCountHook;
};

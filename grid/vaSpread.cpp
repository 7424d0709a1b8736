// vaSpread: addressing, cell and sheet settings, actions. Painting and the
// user's keyboard and mouse are in vaSpreadView.cpp.

#include "grid/vaSpread.h"

#include "platform/value/ValueError.h"
#include "platform/value/Variant.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

using namespace grid;

vaSpread::vaSpread(QWidget* parent) : QAbstractScrollArea(parent), m_model(nullptr) {
    // The model is made in here, not in the member list: as a child it sends
    // the grid an event before the new expression has given m_model a value.
    m_model = new SpreadModel(this);
    // The grid takes focus by tab and by click, and the viewport hands its focus to the grid, so
    // key and input-method events reach the grid whichever of the two was clicked.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    viewport()->setAttribute(Qt::WA_InputMethodEnabled, true);
    // Mouse tracking lets the viewport see moves made with no button held.
    viewport()->setMouseTracking(true);
    viewport()->setFocusProxy(this);
    // Content changes repaint at once; layout changes go through relayout, which the constructor
    // also runs once for the new model.
    connect(m_model, &SpreadModel::contentChanged, this, [this] { repaint(); });
    connect(m_model, &SpreadModel::layoutChanged, this, [this] { relayout(); });
    // Every grid follows the application's focus changes; the destructor drops this connection.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
    relayout();
}

// The widget under this destructor gives up the keyboard focus when the grid
// has it: by then the grid is no longer one, so it hears no more of it.
vaSpread::~vaSpread() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

// ---- addressing ----

CellRange vaSpread::addressed() const {
    // In block mode the address is the Row..Row2 × Col..Col2 block; otherwise it is the single
    // cell at Row, Col.
    if (m_blockMode) return {m_row, m_col, m_row2, m_col2};
    return CellRange::cell(m_row, m_col);
}

int vaSpread::MaxRows() const { return m_model->maxRows(); }
int vaSpread::MaxCols() const { return m_model->maxCols(); }

// A negative count throws 380. An edit in a row past the new count is cancelled first, so the
// editor is never left on a row that is gone. Example: editing row 12, setting 10 rows cancels the
// edit; setting 12 does not.
void vaSpread::setMaxRows(int rows) {
    if (rows < 0) throw qv::ValueError(380, QStringLiteral("无效的属性值"));
    if (m_editing && m_editRow > rows) cancelEdit();
    m_model->setMaxRows(rows);
}

// Same rule for columns: a negative count throws 380, and an edit past the new column count is
// cancelled first.
void vaSpread::setMaxCols(int cols) {
    if (cols < 0) throw qv::ValueError(380, QStringLiteral("无效的属性值"));
    if (m_editing && m_editCol > cols) cancelEdit();
    m_model->setMaxCols(cols);
}

// Stores the corners as given, with no ordering or range checks, then repaints.
void vaSpread::SetSelection(int col, int row, int col2, int row2) {
    m_selCol1 = col;
    m_selRow1 = row;
    m_selCol2 = col2;
    m_selRow2 = row2;
    repaint();
}

int vaSpread::SelectBlockOptions() const { return m_model->settings().selectBlockOptions; }
void vaSpread::setSelectBlockOptions(int options) {
    m_model->changeSettings([&](SheetSettings& s) { s.selectBlockOptions = options; });
}

// ---- content ----

QString vaSpread::Text() const {
    // A row or column of -1 reads from 1. When the cell read is the one being edited, the editor's
    // text is returned rather than the model's, so callers see what the user has typed so far.
    const int row = m_row == -1 ? 1 : m_row, col = m_col == -1 ? 1 : m_col;
    if (m_editing && row == m_editRow && col == m_editCol) return editorText();
    return m_model->text(row, col);
}

void vaSpread::setText(const QString& text) {
    const CellRange range = addressed();
    // An edit is cancelled before the write whenever it could be overwritten: in block mode
    // always, otherwise when Row and Col are each -1 or equal to the edited cell. Example: editing
    // (3,2), a write to row -1, column 2 cancels it; a write to (3,4) does not.
    if (m_editing && (m_blockMode || ((range.row1 == -1 || range.row1 == m_editRow) &&
                                          (range.col1 == -1 || range.col1 == m_editCol))))
        cancelEdit();
    m_model->setText(range, text);
}

QString vaSpread::Value() const {
    const int row = m_row == -1 ? 1 : m_row, col = m_col == -1 ? 1 : m_col;
    if (m_editing && row == m_editRow && col == m_editCol) return editorText();
    return m_model->value(row, col);
}

void vaSpread::setValue(const qv::Variant& value) {
    // Any value write cancels an edit, wherever that edit is.
    if (m_editing) cancelEdit();
    m_model->setValue(addressed(), value);
}

// Reads Row and Col as they are, -1 included, unlike Text and Value.
QString vaSpread::Formula() const { return m_model->formula(m_row, m_col); }

bool vaSpread::setFormula(const QString& formula) { return m_model->setFormula(addressed(), formula); }

bool vaSpread::IsFormulaValid(const QString& formula) { return SpreadModel::isFormulaValid(formula); }

QString vaSpread::ColLetter(int col) { return SpreadModel::colLetter(col); }

// The bounds are 0..MaxRows and 0..MaxCols, so row or column 0 can be read. Negative or larger
// indices return false and leave text unchanged.
bool vaSpread::GetText(int col, int row, QString& text) const {
    if (row < 0 || col < 0 || row > MaxRows() || col > MaxCols()) return false;
    text = m_editing && row == m_editRow && col == m_editCol ? editorText() : m_model->text(row, col);
    return true;
}

// Block text always covers Row..Row2 × Col..Col2, block mode or not.
QString vaSpread::Clip() const { return m_model->clip({m_row, m_col, m_row2, m_col2}); }

// Writes through the same block Clip reads, and cancels an edit only when it lies inside that
// block.
void vaSpread::setClip(const QString& text) {
    const CellRange range{m_row, m_col, m_row2, m_col2};
    cancelEditInside(range);
    // Runs after the edit check, so a cancelled edit cannot write its text back over the pasted
    // block.
    m_model->setClip(range, text);
}

void vaSpread::takeClipTexts(int rows, int columns, QString* texts) {
    const CellRange range{m_row, m_col, m_row2, m_col2};
    cancelEditInside(range);
    m_model->takeTexts(range, rows, columns, texts);
}

void vaSpread::takeClipTexts(qdb::TextBlock&& block) {
    const CellRange range{m_row, m_col, m_row2, m_col2};
    cancelEditInside(range);
    m_model->takeTexts(range, std::move(block));
}

void vaSpread::cancelEditInside(const CellRange& range) {
    // Rows pasted elsewhere (a list read on below) leave what the user is
    // typing alone.
    CellRange block;
    // When resolve fails, no edit is cancelled. Example: with block rows 5–9, columns 1–3, an edit
    // at (7,2) is cancelled and one at (12,2) stays.
    if (m_editing && m_model->resolve(range, block) && m_editRow >= block.row1 && m_editRow <= block.row2
        && m_editCol >= block.col1 && m_editCol <= block.col2)
        cancelEdit();
}

// ---- cell settings ----

const CellStyle& vaSpread::currentStyle() const { return m_model->style(m_row, m_col); }

// Every cell setter goes through here, so it changes the whole block in block mode and Row, Col
// otherwise; the getters read only the style at Row, Col.
void vaSpread::modify(const std::function<void(CellStyle&)>& change) { m_model->modify(addressed(), change); }

// Each use defines a getter that reads one CellStyle field of the current cell and a setter that
// changes that field in every addressed cell.
#define GRID_CELL_PROPERTY(Type, Getter, Setter, field)                                   \
    Type vaSpread::Getter() const { return currentStyle().field; }                         \
    void vaSpread::Setter(Type value) {                                                    \
        modify([&](CellStyle& s) { s.field = value; });                                    \
    }

GRID_CELL_PROPERTY(int, TypeMaxEditLen, setTypeMaxEditLen, maxEditLen)
GRID_CELL_PROPERTY(bool, TypeEditMultiLine, setTypeEditMultiLine, multiLine)
GRID_CELL_PROPERTY(bool, TypeEditPassword, setTypeEditPassword, password)
GRID_CELL_PROPERTY(int, TypeNumberDecPlaces, setTypeNumberDecPlaces, decimalPlaces)
GRID_CELL_PROPERTY(int, TypeNumberTypedDecPlaces, setTypeNumberTypedDecPlaces, typedDecimals)
GRID_CELL_PROPERTY(int, TypeNumberLeastDecPlaces, setTypeNumberLeastDecPlaces, leastDecimals)
GRID_CELL_PROPERTY(bool, TypeNumberAsTyped, setTypeNumberAsTyped, figureAsTyped)
GRID_CELL_PROPERTY(double, TypeNumberMin, setTypeNumberMin, numberMin)
GRID_CELL_PROPERTY(double, TypeNumberMax, setTypeNumberMax, numberMax)
GRID_CELL_PROPERTY(bool, TypeTime24Hour, setTypeTime24Hour, time24Hour)
GRID_CELL_PROPERTY(bool, TypeTimeSeconds, setTypeTimeSeconds, timeSeconds)
GRID_CELL_PROPERTY(std::uint32_t, TypeButtonColor, setTypeButtonColor, buttonColor)
GRID_CELL_PROPERTY(std::uint32_t, TypeButtonTextColor, setTypeButtonTextColor, buttonTextColor)
GRID_CELL_PROPERTY(int, TypeButtonAlign, setTypeButtonAlign, buttonAlign)
GRID_CELL_PROPERTY(bool, TypeComboBoxEditable, setTypeComboBoxEditable, comboEditable)
GRID_CELL_PROPERTY(bool, TypeCheckCenter, setTypeCheckCenter, checkCenter)
GRID_CELL_PROPERTY(int, TypeHAlign, setTypeHAlign, hAlign)
GRID_CELL_PROPERTY(int, TypeVAlign, setTypeVAlign, vAlign)
GRID_CELL_PROPERTY(bool, Lock, setLock, locked)
GRID_CELL_PROPERTY(std::uint32_t, BackColor, setBackColor, backColor)
GRID_CELL_PROPERTY(std::uint32_t, ForeColor, setForeColor, foreColor)
GRID_CELL_PROPERTY(double, FontSize, setFontSize, fontSize)
GRID_CELL_PROPERTY(bool, FontBold, setFontBold, fontBold)
GRID_CELL_PROPERTY(bool, FontItalic, setFontItalic, fontItalic)
GRID_CELL_PROPERTY(bool, FontStrikethru, setFontStrikethru, fontStrikethru)
GRID_CELL_PROPERTY(bool, FontUnderline, setFontUnderline, fontUnderline)
#undef GRID_CELL_PROPERTY

#define GRID_CELL_TEXT_PROPERTY(Getter, Setter, field)                                    \
    QString vaSpread::Getter() const { return currentStyle().field; }                      \
    void vaSpread::Setter(const QString& value) {                                          \
        modify([&](CellStyle& s) { s.field = value; });                                    \
    }

GRID_CELL_TEXT_PROPERTY(TypeTimeSeparator, setTypeTimeSeparator, timeSeparator)
GRID_CELL_TEXT_PROPERTY(TypeButtonText, setTypeButtonText, buttonText)
GRID_CELL_TEXT_PROPERTY(TypeComboBoxList, setTypeComboBoxList, comboList)
GRID_CELL_TEXT_PROPERTY(TypeCheckText, setTypeCheckText, checkText)
GRID_CELL_TEXT_PROPERTY(FontName, setFontName, fontName)
GRID_CELL_TEXT_PROPERTY(LockNote, setLockNote, lockNote)
#undef GRID_CELL_TEXT_PROPERTY

int vaSpread::CellType() const { return currentStyle().cellType; }

void vaSpread::setCellType(int type) {
    // Changing the type cancels any edit in progress, wherever it is.
    if (m_editing) cancelEdit();
    modify([&](CellStyle& s) { s.cellType = type; });
}

// The item-string setting takes the same TAB-separated items as the list.
QString vaSpread::TypeComboBoxString() const { return currentStyle().comboString; }
void vaSpread::setTypeComboBoxString(const QString& text) {
    // Both fields get the text, so TypeComboBoxList reads the same items afterwards.
    modify([&](CellStyle& s) {
        s.comboString = text;
        s.comboList = text;
    });
}

namespace {

// After trimming, only exactly eight characters in month, day, year order are parsed. Shorter text
// or an impossible date such as month 13 throws 380.
QDate DateFromMmddyyyy(const QString& text) {
    const QString t = text.trimmed();
    QDate date;
    if (t.size() == 8) date = QDate::fromString(t, QStringLiteral("MMddyyyy"));
    if (!date.isValid()) throw qv::ValueError(380, QStringLiteral("无效的属性值"));
    return date;
}

} // namespace

// A date never set is invalid and reads as an empty string.
QString vaSpread::TypeDateMin() const { return currentStyle().dateMin.toString(QStringLiteral("MMddyyyy")); }
void vaSpread::setTypeDateMin(const QString& mmddyyyy) {
    // The text is parsed before modify, so a bad date throws without changing any cell.
    const QDate date = DateFromMmddyyyy(mmddyyyy);
    modify([&](CellStyle& s) { s.dateMin = date; });
}
QString vaSpread::TypeDateMax() const { return currentStyle().dateMax.toString(QStringLiteral("MMddyyyy")); }
void vaSpread::setTypeDateMax(const QString& mmddyyyy) {
    const QDate date = DateFromMmddyyyy(mmddyyyy);
    modify([&](CellStyle& s) { s.dateMax = date; });
}

QImage vaSpread::TypeButtonPicture() const { return m_model->picture(currentStyle().buttonPicture); }
void vaSpread::setTypeButtonPicture(const QImage& picture) {
    // A null image stores number 0; any other image is added to the model, and the number it
    // returns goes into the style.
    const int number = picture.isNull() ? 0 : m_model->addPicture(picture);
    modify([&](CellStyle& s) { s.buttonPicture = number; });
}

// ---- rows and columns ----

bool vaSpread::RowHidden() const { return m_model->rowHidden(m_row); }
void vaSpread::setRowHidden(bool hidden) {
    // In block mode with both rows set, every row from the lower to the higher of Row and Row2
    // changes: Row 8 and Row2 5 change rows 5 to 8. Otherwise only Row changes.
    if (m_blockMode && m_row != -1 && m_row2 != -1) {
        for (int r = std::min(m_row, m_row2); r <= std::max(m_row, m_row2); ++r) m_model->setRowHidden(r, hidden);
    } else {
        m_model->setRowHidden(m_row, hidden);
    }
}
bool vaSpread::ColHidden() const { return m_model->colHidden(m_col); }
void vaSpread::setColHidden(bool hidden) {
    // Columns follow the same rule, from the lower to the higher of Col and Col2.
    if (m_blockMode && m_col != -1 && m_col2 != -1) {
        for (int c = std::min(m_col, m_col2); c <= std::max(m_col, m_col2); ++c) m_model->setColHidden(c, hidden);
    } else {
        m_model->setColHidden(m_col, hidden);
    }
}
bool vaSpread::RowPageBreak() const { return m_model->rowPageBreak(m_row); }
void vaSpread::setRowPageBreak(bool on) { m_model->setRowPageBreak(m_row, on); }
// These pass the index they are given straight to the model; Row and Col play no part.
double vaSpread::ColWidth(int col) const { return m_model->colWidth(col); }
void vaSpread::setColWidth(int col, double width) { m_model->setColWidth(col, width); }
double vaSpread::RowHeight(int row) const { return m_model->rowHeight(row); }
void vaSpread::setRowHeight(int row, double height) { m_model->setRowHeight(row, height); }
double vaSpread::MaxTextRowHeight(int row) const { return m_model->maxTextRowHeight(row); }
std::int16_t vaSpread::RowItemData(int row) const { return m_model->rowItemData(row); }
void vaSpread::setRowItemData(int row, std::int16_t data) { m_model->setRowItemData(row, data); }
std::int16_t vaSpread::ColItemData(int col) const { return m_model->colItemData(col); }
void vaSpread::setColItemData(int col, std::int16_t data) { m_model->setColItemData(col, data); }
// Spans take the column before the row, like the other column-first calls here.
void vaSpread::AddCellSpan(int col, int row, int numCols, int numRows) { m_model->addSpan(col, row, numCols, numRows); }
void vaSpread::RemoveCellSpan(int col, int row) { m_model->removeSpan(col, row); }

// ---- sheet ----

#define GRID_SHEET_PROPERTY(Type, Getter, Setter, field)                                  \
    Type vaSpread::Getter() const { return m_model->settings().field; }                    \
    void vaSpread::Setter(Type value) {                                                    \
        m_model->changeSettings([&](SheetSettings& s) { s.field = value; });               \
    }

// Each use defines a getter and a setter for one sheet-wide field of the model's SheetSettings,
// whatever Row and Col address.
GRID_SHEET_PROPERTY(bool, Protect, setProtect, protect)
GRID_SHEET_PROPERTY(bool, EditModeReplace, setEditModeReplace, editModeReplace)
GRID_SHEET_PROPERTY(std::uint32_t, ShadowColor, setShadowColor, shadowColor)
GRID_SHEET_PROPERTY(std::uint32_t, ShadowText, setShadowText, shadowText)
GRID_SHEET_PROPERTY(std::uint32_t, GrayAreaBackColor, setGrayAreaBackColor, grayAreaBackColor)
GRID_SHEET_PROPERTY(bool, GridShowHoriz, setGridShowHoriz, gridShowHoriz)
GRID_SHEET_PROPERTY(bool, GridShowVert, setGridShowVert, gridShowVert)
GRID_SHEET_PROPERTY(bool, GridSolid, setGridSolid, gridSolid)
GRID_SHEET_PROPERTY(std::uint32_t, GridColor, setGridColor, gridColor)
GRID_SHEET_PROPERTY(bool, DisplayRowHeaders, setDisplayRowHeaders, displayRowHeaders)
GRID_SHEET_PROPERTY(bool, DisplayColHeaders, setDisplayColHeaders, displayColHeaders)
GRID_SHEET_PROPERTY(int, ScrollBars, setScrollBars, scrollBars)
GRID_SHEET_PROPERTY(bool, ScrollBarExtMode, setScrollBarExtMode, scrollBarExtMode)
GRID_SHEET_PROPERTY(bool, AutoSize, setAutoSize, autoSize)
GRID_SHEET_PROPERTY(int, EditEnterAction, setEditEnterAction, editEnterAction)
GRID_SHEET_PROPERTY(bool, ArrowsExitEditMode, setArrowsExitEditMode, arrowsExitEditMode)
GRID_SHEET_PROPERTY(int, TabIndex, setTabIndex, tabIndex)
GRID_SHEET_PROPERTY(int, RowHeadersAutoText, setRowHeadersAutoText, rowHeadersAutoText)
GRID_SHEET_PROPERTY(int, ColHeadersUserSortIndex, setColHeadersUserSortIndex, colHeadersUserSortIndex)
GRID_SHEET_PROPERTY(int, ColUserSortIndicator, setColUserSortIndicator, colUserSortIndicator)
GRID_SHEET_PROPERTY(int, UserColAction, setUserColAction, userColAction)
GRID_SHEET_PROPERTY(int, CursorStyle, setCursorStyle, cursorStyle)
GRID_SHEET_PROPERTY(int, CursorType, setCursorType, cursorType)
GRID_SHEET_PROPERTY(int, PrintType, setPrintType, printType)
GRID_SHEET_PROPERTY(int, PrintPageStart, setPrintPageStart, printPageStart)
GRID_SHEET_PROPERTY(int, PrintPageEnd, setPrintPageEnd, printPageEnd)
GRID_SHEET_PROPERTY(double, PrintMarginTop, setPrintMarginTop, printMarginTop)
GRID_SHEET_PROPERTY(double, PrintMarginBottom, setPrintMarginBottom, printMarginBottom)
GRID_SHEET_PROPERTY(double, PrintMarginLeft, setPrintMarginLeft, printMarginLeft)
GRID_SHEET_PROPERTY(double, PrintMarginRight, setPrintMarginRight, printMarginRight)
GRID_SHEET_PROPERTY(int, PrintOrientation, setPrintOrientation, printOrientation)
GRID_SHEET_PROPERTY(bool, PrintGrid, setPrintGrid, printGrid)
GRID_SHEET_PROPERTY(bool, PrintBorder, setPrintBorder, printBorder)
GRID_SHEET_PROPERTY(bool, PrintFitWidth, setPrintFitWidth, printFitWidth)
GRID_SHEET_PROPERTY(bool, PrintRowsWhole, setPrintRowsWhole, printRowsWhole)
GRID_SHEET_PROPERTY(bool, PrintWidthsByNeed, setPrintWidthsByNeed, printWidthsByNeed)
GRID_SHEET_PROPERTY(bool, PrintBreaksWhole, setPrintBreaksWhole, printBreaksWhole)
GRID_SHEET_PROPERTY(bool, PrintShrinkText, setPrintShrinkText, printShrinkText)
#undef GRID_SHEET_PROPERTY

QString vaSpread::PrintHeader() const { return m_model->settings().printHeader; }
void vaSpread::setPrintHeader(const QString& codes) {
    m_model->changeSettings([&](SheetSettings& s) { s.printHeader = codes; });
}
QString vaSpread::PrintFooter() const { return m_model->settings().printFooter; }
void vaSpread::setPrintFooter(const QString& codes) {
    m_model->changeSettings([&](SheetSettings& s) { s.printFooter = codes; });
}

// Without a page-count hook, every grid counts as one page.
int vaSpread::PrintPageCount() const { return m_pageCountHook ? m_pageCountHook(*this) : 1; }

int vaSpread::OperationMode() const { return m_model->settings().operationMode; }
void vaSpread::setOperationMode(int mode) {
    // Any mode other than normal cancels an edit in progress before it is stored.
    if (m_editing && mode != OpModeNormal) cancelEdit();
    m_model->changeSettings([&](SheetSettings& s) { s.operationMode = mode; });
}

bool vaSpread::EditModePermanent() const { return m_model->settings().editModePermanent; }
void vaSpread::setEditModePermanent(bool on) {
    m_model->changeSettings([&](SheetSettings& s) { s.editModePermanent = on; });
}

// Turning redraw on lays the grid out at once; turning it off only records the flag.
void vaSpread::setReDraw(bool on) {
    m_redraw = on;
    if (on) relayout();
}

std::uint32_t vaSpread::LockForeColor() const { return m_model->settings().lockForeColor; }
void vaSpread::setLockForeColor(std::uint32_t color) {
    m_model->changeSettings([&](SheetSettings& s) {
        // Also records that the colour was set.
        s.lockForeColor = color;
        s.lockForeColorSet = true;
    });
}

int vaSpread::ColsFrozen() const { return m_model->settings().colsFrozen; }
void vaSpread::setColsFrozen(int cols) {
    // A negative count is stored as 0; rows below work the same way.
    m_model->changeSettings([&](SheetSettings& s) { s.colsFrozen = std::max(cols, 0); });
}
int vaSpread::RowsFrozen() const { return m_model->settings().rowsFrozen; }
void vaSpread::setRowsFrozen(int rows) {
    m_model->changeSettings([&](SheetSettings& s) { s.rowsFrozen = std::max(rows, 0); });
}

// Only keys 1 and 2 exist. Other indices read 0, and setting them changes nothing.
int vaSpread::SortKey(int index) const { return index == 1 || index == 2 ? m_sortKeys[index - 1] : 0; }
void vaSpread::setSortKey(int index, int col) {
    if (index == 1 || index == 2) m_sortKeys[index - 1] = col;
}
int vaSpread::SortKeyOrder(int index) const { return index == 1 || index == 2 ? m_sortOrders[index - 1] : 0; }
void vaSpread::setSortKeyOrder(int index, int order) {
    if (index == 1 || index == 2) m_sortOrders[index - 1] = order;
}

// ---- actions ----

void vaSpread::setAction(int action) {
    CellRange block;
    // The Row..Row2 × Col..Col2 block is resolved once, for the actions that need it; hasBlock is
    // false when resolve fails, and then block selection does nothing.
    const bool hasBlock = m_model->resolve({m_row, m_col, m_row2, m_col2}, block);
    switch (action) {
    // Both take the column before the row, from Col and Row as they stand.
    case ActionActiveCell: SetActiveCell(m_col, m_row); break;
    case ActionGotoCell: ShowCell(m_col, m_row); break;
    case ActionSelectBlock:
        if (hasBlock) SetSelection(block.col1, block.row1, block.col2, block.row2);
        break;
    case ActionDeleteCol:
        if (m_editing) cancelEdit();
        // Starts at Col: in block mode it takes Col2 − Col + 1 columns when Col2 is not left of
        // Col, otherwise one. Example: Col 3 and Col2 5 delete three columns; Col2 2 deletes
        // column 3 only. A Col below 1 does nothing.
        if (m_col >= 1) m_model->deleteCols(m_col, m_blockMode && m_col2 >= m_col ? m_col2 - m_col + 1 : 1);
        break;
    case ActionDeleteRow:
        if (m_editing) cancelEdit();
        if (m_row >= 1) m_model->deleteRows(m_row, m_blockMode && m_row2 >= m_row ? m_row2 - m_row + 1 : 1);
        break;
    case ActionInsertCol:
        if (m_editing) cancelEdit();
        // Inserting counts columns and rows the same way as deleting.
        if (m_col >= 1) m_model->insertCols(m_col, m_blockMode && m_col2 >= m_col ? m_col2 - m_col + 1 : 1);
        break;
    case ActionInsertRow:
        if (m_editing) cancelEdit();
        if (m_row >= 1) m_model->insertRows(m_row, m_blockMode && m_row2 >= m_row ? m_row2 - m_row + 1 : 1);
        break;
    case ActionClearText:
        if (m_editing) cancelEdit();
        m_model->clearText(addressed(), false);
        break;
    case ActionPrint:
        // Without a print hook, the action does nothing.
        if (m_printHook) m_printHook(*this);
        break;
    // All-zero corners clear the selection.
    case ActionDeselectBlock: SetSelection(0, 0, 0, 0); break;
    case ActionSetBorder:
        m_model->setBorder(addressed(), m_borderType, m_borderStyle, m_borderColor);
        break;
    case ActionClipboardCopy: clipboardCopy(); break;
    case ActionClipboardPaste: clipboardPaste(); break;
    case ActionSort: sortBlock(); break;
    default: break;
    }
}

void vaSpread::sortBlock() {
    if (m_editing) cancelEdit();
    CellRange block;
    // With no resolvable block nothing is sorted, but any edit has already been cancelled.
    if (!m_model->resolve({m_row, m_col, m_row2, m_col2}, block)) return;
    std::vector<grid::SortKey> keys;
    // Keys whose column is 0 or less are skipped; with none set, the sort still runs with an empty
    // key list.
    for (int i = 0; i < 2; ++i)
        if (m_sortKeys[i] > 0) keys.push_back({m_sortKeys[i], m_sortOrders[i]});
    // SortByCol sorts columns col1..col2 of the block; any other m_sortBy sorts rows row1..row2.
    if (m_sortBy == SortByCol) m_model->sortCols(block.col1, block.col2, keys);
    else m_model->sortRows(block.row1, block.row2, keys);
}

void vaSpread::clipboardCopy() {
    // Copies the same block text Clip returns.
    QApplication::clipboard()->setText(m_model->clip({m_row, m_col, m_row2, m_col2}));
}

void vaSpread::clipboardPaste() {
    if (m_editing) cancelEdit();
    QString text = QApplication::clipboard()->text();
    // Both kinds of line end become a lone carriage return before setClip: "a\r\nb" and "a\nb"
    // both become "a\rb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(u'\n', u'\r');
    m_model->setClip({m_row, m_col, m_row2, m_col2}, text);
}

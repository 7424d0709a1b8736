// clsSpread: binding, settings, layout, cell values, types, colours, rows
// and columns, finding, sorting, clipboard, totals and the re-raised events.

#include "grid/clsSpread.h"

#include "grid/vaSpread.h"

#include "common/modMiniTools.h"
#include "records/RecordSupport.h"

#include "platform/db/Recordset.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/NumberText.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

using namespace grid;

namespace {

// System colours named by their number in the low byte.
constexpr std::uint32_t SystemColor = 0x80000000u;
// Kept in the signed form that the wrapper's colour parameters use.
constexpr std::int32_t GrayTextColor = static_cast<std::int32_t>(SystemColor | 17u);
constexpr std::int32_t InactiveBorderColor = static_cast<std::int32_t>(SystemColor | 11u);

// Block-selection options that let a block be cleared, copied and sorted.
constexpr int AllBlockOptions = 15;

// Print margins: centimetres on the caller's side, twips on the grid's.
constexpr double TwipsPerCentimetre = 566.928;

// Colours are signed 32-bit on the wrapper's side and unsigned on the grid's; these two overloads
// reinterpret the same bits, so a value with the high bit set becomes a negative int and comes
// back unchanged.
std::uint32_t colour(std::int32_t value) { return static_cast<std::uint32_t>(value); }
std::int32_t colour(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// Leading and trailing spaces only, as the clerk's texts are trimmed.
QStringView trimSpaces(QStringView text) {
    // Only U+0020 is removed, unlike QString::trimmed; e.g. " ab\t " gives "ab\t", the tab
    // stopping the trim from the right.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    return text.mid(begin, end - begin);
}

// Raised by spd() when no grid is bound and by ClipRecordSet on a null set, so a call on an
// unbound wrapper fails at once instead of dereferencing null.
[[noreturn]] void notSet() { throw qv::ValueError(91, QStringLiteral("对象变量或 With 块变量未设置")); }

std::int16_t toInteger(std::int32_t value) {
    // The 16-bit integer range; HideColsBy converts MaxCols through it, so a sheet wider than
    // 32767 columns throws OverflowError before any column is hidden.
    if (value < -32768 || value > 32767) throw qv::OverflowError();
    return static_cast<std::int16_t>(value);
}

// Exact sum of products: each factor is taken at its shortest text (15
// significant digits) as digits × 10^exponent; products and the running sum
// stay exact in 128 bits. Only a sum beyond that range (far outside any
// amount or quantity) goes on in binary floating point.
__extension__ using Int128 = __int128;

struct DecimalTerm {
    Int128 digits = 0;
    int exponent = 0;
};

// E.g. "-12.5" gives the sign, digits 125 and one fraction digit, so {-125, -1}; "1.5E+20" gives
// {15, 19}; "1E-05" gives {1, -5}.
DecimalTerm decimalOf(double value) {
    const QString text = qv::FormatGeneral(value);   // "-12.5", "3", "1.5E+20", "1E-05"
    DecimalTerm term;
    bool negative = false;
    int fraction = 0;
    bool inFraction = false;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'.') {
            inFraction = true;
        } else if (ch.isDigit()) {
            term.digits = term.digits * 10 + (ch.unicode() - u'0');
            if (inFraction) ++fraction;
        } else {
            break;   // 'E'
        }
    }
    int exponent = 0;
    // mid(i + 1) skips the 'E'; what remains, sign included, is the exponent, which the count of
    // fraction digits then lowers.
    if (i < text.size()) exponent = text.mid(i + 1).toInt();
    term.exponent = exponent - fraction;
    if (negative) term.digits = -term.digits;
    return term;
}

// The largest positive 128-bit value: every bit set except the sign bit.
constexpr Int128 Int128Max = ~Int128(0) ^ (Int128(1) << 127);

// Multiplies by 10 once per decimal and answers false, before the step that would overflow, when
// the value times 10 no longer fits.
bool scaleUp(Int128& value, int decimals) {
    for (; decimals > 0; --decimals) {
        if (value > Int128Max / 10 || value < -(Int128Max / 10)) return false;
        value *= 10;
    }
    return true;
}

// Writes the digits and exponent as text, e.g. "-125e-1", and lets strtod round once to the
// nearest double instead of scaling by powers of ten in binary.
double toDouble(const DecimalTerm& term) {
    Int128 magnitude = term.digits < 0 ? -term.digits : term.digits;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    const std::string text = (term.digits < 0 ? "-" : "") + digits + "e" + std::to_string(term.exponent);
    return std::strtod(text.c_str(), nullptr);
}

class ExactSum {
public:
    // The term with the larger exponent is scaled down to the smaller one before adding. E.g. a
    // sum of {125, -1}, that is 12.5, plus the product 3 × 2 = {6, 0}: the product becomes {60,
    // -1} and the sum {185, -1}, or 18.5.
    void add(double a, double b) {
        if (m_inexact) {
            m_double += a * b;
            return;
        }
        const DecimalTerm x = decimalOf(a), y = decimalOf(b);
        DecimalTerm product{x.digits * y.digits, x.exponent + y.exponent};   // 15 + 15 digits fit
        // A zero product adds nothing, and a zero sum takes the product as it is, so no alignment
        // is needed for the first term.
        if (product.digits == 0) return;
        if (m_sum.digits == 0) {
            m_sum = product;
            return;
        }
        if (product.exponent < m_sum.exponent) {
            if (!scaleUp(m_sum.digits, m_sum.exponent - product.exponent)) return goInexact(a * b);
            m_sum.exponent = product.exponent;
        } else if (!scaleUp(product.digits, product.exponent - m_sum.exponent)) {
            return goInexact(a * b);
        }
        // The addition's overflow is tested before adding, because a signed overflow cannot be
        // detected after it has happened.
        if ((product.digits > 0 && m_sum.digits > Int128Max - product.digits) ||
            (product.digits < 0 && m_sum.digits < -Int128Max - product.digits))
            return goInexact(a * b);
        m_sum.digits += product.digits;
    }
    // A zero sum gives 0.0 directly, without building any text.
    double result() const { return m_inexact ? m_double : (m_sum.digits == 0 ? 0.0 : toDouble(m_sum)); }

private:
    // The exact sum so far is turned into a double, and this product and every later one are added
    // in floating point.
    void goInexact(double product) {
        m_double = result() + product;
        m_inexact = true;
    }
    DecimalTerm m_sum;
    bool m_inexact = false;
    double m_double = 0;
};

// Cells as the grid reads them, straight from its model for whole
// columns: the cell being edited reads as its editor holds it.
class HeldTexts {
public:
    // When a cell is being edited, its editor text is read once here; every other cell is read
    // from the model.
    explicit HeldTexts(const vaSpread& s) : m_model(s.model()) {
        if (!s.IsEditing()) return;
        m_row = s.ActiveRow();
        m_col = s.ActiveCol();
        s.GetText(m_col, m_row, m_edited);
    }
    QStringView at(int row, int col, const CellStyle** style = nullptr) const {
        const QStringView held = m_model.textRef(row, col, style);
        // While nothing is being edited the row and column stay -1 and match no cell, so every
        // read comes from the model.
        return row == m_row && col == m_col ? QStringView(m_edited) : held;
    }

private:
    const SpreadModel& m_model;
    int m_row = -1, m_col = -1;
    QString m_edited;
};

} // namespace

clsSpread::clsSpread(QObject* parent) : QObject(parent) {}

clsSpread::~clsSpread() = default;

vaSpread& clsSpread::spd() const {
    if (!m_spd) notSet();
    return *m_spd;
}

// Selects a cell by row, then column; across this file -1 in either addresses a whole column or
// row, and (-1, -1) the whole sheet, as in LockAll.
vaSpread& clsSpread::at(std::int32_t nRow, std::int32_t nCol) const {
    vaSpread& s = spd();
    s.setRow(nRow);
    s.setCol(nCol);
    return s;
}

// The same selection with the column set first; only the order of the two setters differs from at.
vaSpread& clsSpread::atCol(std::int32_t nCol, std::int32_t nRow) const {
    vaSpread& s = spd();
    s.setCol(nCol);
    s.setRow(nRow);
    return s;
}

// ---- printing switches ----

void clsSpread::setPrintGrid(bool value) { spd().setPrintGrid(value); }
void clsSpread::setPrintBorder(bool value) { spd().setPrintBorder(value); }

// ---- settings ----

void clsSpread::setDataSource(QObject* source) { m_dataSource = source; }

// The value is kept here as well as passed to the grid.
void clsSpread::setTabIndex(std::int16_t value) {
    m_tabIndex = value;
    spd().setTabIndex(value);
}

void clsSpread::setColHeadersUserSortIndex(std::int16_t value) {
    spd().setColHeadersUserSortIndex(value);
    m_colHeadersUserSortIndex = value;
}

void clsSpread::setColUserSortIndicator(std::int32_t value) {
    spd().setColUserSortIndicator(value);
    m_colUserSortIndicator = value;
}

void clsSpread::setUserColAction(std::int32_t value) {
    spd().setUserColAction(value);
    m_userColAction = value;
}

void clsSpread::setUserColActionSort(std::int32_t value) { setUserColAction(value); }

// ---- binding ----

void clsSpread::Attach(vaSpread* spdX) {
    // Links to a previously bound grid are cut first, so a rebind does not raise events twice or
    // from the old grid.
    for (const QMetaObject::Connection& link : std::as_const(m_links)) disconnect(link);
    m_links.clear();
    m_spd = spdX;
    vaSpread& s = spd();
    AttachPrinting();
    m_links = {
        qv::ui::Connect(&s, &vaSpread::Advance, this, [this](bool next) { emit Advance(next); }),
        qv::ui::Connect(&s, &vaSpread::Change, this,
                [this](int col, int row) {
                    // Any cell change marks the row as changed for the LeaveCell handler below.
                    m_rowChanged = true;
                    emit Change(col, row);
                }),
        qv::ui::Connect(&s, &vaSpread::LeaveCell, this,
                [this](int col, int row, int newCol, int newRow, bool& cancel) {
                    // saveData is true when the move leaves a changed row, and the mark is cleared
                    // only if the handler leaves it true. E.g. after an edit in row 3, a move to
                    // row 4 passes true; a move within row 3 passes false and keeps the mark.
                    bool saveData = newRow != row && m_rowChanged;
                    emit LeaveCell(col, row, newCol, newRow, cancel, saveData);
                    if (saveData) m_rowChanged = false;
                }),
        qv::ui::Connect(&s, &vaSpread::LeaveRow, this,
                [this](int row, bool wasLast, bool changed, bool allData, int newRow, int newRowIsLast,
                       bool& cancel) { emit LeaveRow(row, wasLast, changed, allData, newRow, newRowIsLast, cancel); }),
        qv::ui::Connect(&s, &vaSpread::ButtonClicked, this,
                [this](int col, int row, int down) { emit ButtonClicked(col, row, down); }),
        qv::ui::Connect(&s, &vaSpread::EditMode, this,
                [this](int col, int row, int mode, bool changeMade) { emit EditMode(col, row, mode, changeMade); }),
        qv::ui::Connect(&s, &vaSpread::MouseUp, this,
                [this](int button, int shift, float x, float y) { emit MouseUp(button, shift, x, y); }),
        qv::ui::Connect(&s, &vaSpread::KeyDown, this, [this](int& keyCode, int shift) { emit KeyDown(keyCode, shift); }),
        qv::ui::Connect(&s, &vaSpread::Click, this, [this](int col, int row) { emit Click(col, row); }),
        qv::ui::Connect(&s, &vaSpread::DblClick, this, [this](int col, int row) { emit DblClick(col, row); }),
        qv::ui::Connect(&s, &vaSpread::EnterRow, this, [this](int row) { emit EnterRow(row); }),
        qv::ui::Connect(&s, &vaSpread::TopLeftChange, this,
                [this](int oldLeft, int oldTop, int newLeft, int newTop) {
                    emit TopLeftChange(oldLeft, oldTop, newLeft, newTop);
                }),
        qv::ui::Connect(&s, &vaSpread::ColWidthChange, this, [this](int col1, int col2) { emit ColWidthChange(col1, col2); }),
        qv::ui::Connect(&s, &vaSpread::GotFocus, this, [this] { emit GotFocus(); }),
        qv::ui::Connect(&s, &vaSpread::ComboSelChange, this, [this](int col, int row) { emit ComboSelChange(col, row); }),
        qv::ui::Connect(&s, &vaSpread::EditRefused, this,
                [this](int col, int row, const QString& text) { emit EditRefused(col, row, text); }),
    };
    // The two pointer settings every bound grid gets.
    s.setCursorStyle(0);
    s.setCursorType(2);
}

vaSpread* clsSpread::spdMain() const { return m_spd; }

// ---- current cell, counts, stored state ----

void clsSpread::setCol(std::int32_t value) { spd().setCol(value); }
void clsSpread::setRow(std::int32_t value) { spd().setRow(value); }
QString clsSpread::Value() const { return spd().Value(); }
void clsSpread::setValue(const qv::Variant& value) { spd().setValue(value); }
std::int32_t clsSpread::MaxRows() const { return spd().MaxRows(); }
void clsSpread::setMaxRows(std::int32_t value) { spd().setMaxRows(value); }
std::int32_t clsSpread::MaxCols() const { return spd().MaxCols(); }
void clsSpread::setMaxCols(std::int32_t value) { spd().setMaxCols(value); }
std::int32_t clsSpread::GrayAreaBackColor() const { return colour(spd().GrayAreaBackColor()); }
void clsSpread::setGrayAreaBackColor(std::int32_t value) { spd().setGrayAreaBackColor(colour(value)); }

void clsSpread::setRowHeadersAutoTextIndex(std::int16_t value) {
    m_rowHeadersAutoTextIndex = value;
    spd().setRowHeadersAutoText(value);
}

void clsSpread::setColsFrozen(std::int32_t value) { spd().setColsFrozen(value); }

void clsSpread::setOperateMode(std::int32_t value) {
    m_operateMode = value;
    vaSpread& s = spd();
    // Modes 1 and 3 lock every cell, protect the sheet and select whole rows; mode 2 unlocks every
    // cell and keeps the editor open in replace mode; any other value is only stored.
    if (value == 1 || value == 3) {
        at(-1, -1).setLock(true);
        s.setProtect(true);
        s.setOperationMode(OpModeRow);
    } else if (value == 2) {
        s.setOperationMode(OpModeNormal);
        at(-1, -1).setLock(false);
        s.setEditModePermanent(true);
        s.setEditModeReplace(true);
    }
}

// ---- layout and loading ----

void clsSpread::SetSpd(std::int16_t nFontSize, bool bIsAutoRowHeight) {
    // Applied to the whole sheet; the row height of 13 is set only when asked.
    vaSpread& s = at(-1, -1);
    s.setFontName(QStringLiteral("宋体"));
    s.setFontSize(nFontSize);
    s.setFontBold(false);
    if (bIsAutoRowHeight) s.setRowHeight(-1, 13);
}

void clsSpread::LaySpd(double nRowHeight, std::int16_t nFontSize, bool bFontBold) {
    vaSpread& s = at(-1, -1);
    // A height below 10 and a font size below 9 are raised to those minimums; e.g. a type's height
    // of 0 gives 10.
    s.setRowHeight(-1, nRowHeight < 10 ? 10 : nRowHeight);
    s.setFontName(QStringLiteral("宋体"));
    s.setFontSize(nFontSize < 9 ? 9 : nFontSize);
    s.setFontBold(bFontBold);
    s.setProtect(true);
}

void clsSpread::SetFont(std::int32_t nRow, std::int32_t nCol, const QString& sFontName, float nFontSize,
                        bool bIsBold, bool bIsItalic, bool bIsStrikethru, bool bIsUnderline) {
    vaSpread& s = at(nRow, nCol);
    s.setFontName(sFontName);
    s.setFontBold(bIsBold);
    s.setFontItalic(bIsItalic);
    s.setFontSize(nFontSize);
    s.setFontStrikethru(bIsStrikethru);
    s.setFontUnderline(bIsUnderline);
}

void clsSpread::AddressGrown(std::int32_t nStartRow, std::int32_t nStartCol, std::int32_t rows, std::int32_t columns) {
    vaSpread& s = spd();
    // The sheet grows but never shrinks to hold the block, which is then selected. E.g. start (1,
    // 1) with 3 rows of 5 columns: the block ends at row 3, column 5, and a sheet of 10 rows keeps
    // all 10.
    const std::int32_t lastRow = nStartRow + rows - 1, lastCol = nStartCol + columns - 1;
    if (s.MaxRows() < lastRow) s.setMaxRows(lastRow);
    if (s.MaxCols() < lastCol) s.setMaxCols(lastCol);
    s.setRow(nStartRow);
    s.setCol(nStartCol);
    s.setRow2(lastRow);
    s.setCol2(lastCol);
}

void clsSpread::ClipTexts(std::vector<QString>&& texts, std::int32_t rows, std::int32_t columns, std::int32_t nStartRow,
                          std::int32_t nStartCol) {
    // texts are row-major and must be at least rows × columns long; a short or empty block is
    // passed by without any message.
    if (rows <= 0 || columns <= 0 || texts.size() < std::size_t(rows) * std::size_t(columns)) return;
    AddressGrown(nStartRow, nStartCol, rows, columns);
    spd().takeClipTexts(rows, columns, texts.data());
}

void clsSpread::ClipTexts(qdb::TextBlock&& block, std::int32_t nStartRow, std::int32_t nStartCol) {
    if (block.rows <= 0 || block.columns <= 0 || block.size() < std::size_t(block.rows) * std::size_t(block.columns)) return;
    AddressGrown(nStartRow, nStartCol, block.rows, block.columns);
    spd().takeClipTexts(std::move(block));
}

void clsSpread::ClipRecordSet(qdb::Recordset* recClip, std::int32_t nStartRow, std::int32_t nStartCol) {
    // spd() comes first, so an unbound wrapper fails before the set is read.
    spd();
    if (!recClip) notSet();
    const int records = recClip->RecordCount();
    const int fields = recClip->FieldCount();
    // The counts are taken before the walk, and ClipTexts needs at least records × fields texts,
    // so rows read short are dropped whole.
    if (records == 0 || fields == 0) return;
    // Each value goes whole into its cell: a TAB or line break inside a
    // stored text must not move the fields after it to other cells. The set
    // is left after its last row, as a read through it leaves it.
    std::vector<QString> texts, row;
    texts.reserve(std::size_t(records) * std::size_t(fields));
    for (recClip->MoveFirst(); !recClip->Eof(); recClip->MoveNext()) {
        recClip->RowTexts(row);
        std::move(row.begin(), row.end(), std::back_inserter(texts));
    }
    ClipTexts(std::move(texts), records, fields, nStartRow, nStartCol);
}

// ---- current cell ----

std::int32_t clsSpread::NowRow() const { return spd().ActiveRow(); }
std::int32_t clsSpread::NowCol() const { return spd().ActiveCol(); }

// The cell moves to column 1 of nRow before the active-cell action.
void clsSpread::GotoRow(std::int32_t nRow) { at(nRow, 1).Action(ActionActiveCell); }

void clsSpread::GotoCell(std::int32_t nRow, std::int32_t nCol) { at(nRow, nCol).SetActiveCell(nCol, nRow); }

void clsSpread::ClearData(bool bAll, std::int32_t nStartRow, std::int32_t nStartCol, std::int32_t nEndRow,
                          std::int32_t nEndCol, bool bClearFormula) {
    vaSpread& s = spd();
    // Block options and block mode are saved here and restored at the end, so the caller's
    // selection settings survive. An end of 0 means the sheet's last row or column, and bAll
    // overrides all four bounds; e.g. (false, 2, 1, 0, 0) clears rows 2 to MaxRows over every
    // column.
    const int options = s.SelectBlockOptions();
    const bool blockMode = s.BlockMode();
    s.setSelectBlockOptions(AllBlockOptions);
    s.setBlockMode(true);
    if (nEndRow == 0) nEndRow = s.MaxRows();
    if (nEndCol == 0) nEndCol = s.MaxCols();
    if (bAll) {
        nStartRow = 1;
        nStartCol = 1;
        nEndRow = s.MaxRows();
        nEndCol = s.MaxCols();
    }
    s.setRow(nStartRow);
    s.setCol(nStartCol);
    s.setRow2(nEndRow);
    s.setCol2(nEndCol);
    // A block that ends before row or column 1 holds headers only, which
    // clearing never touches (a sheet without rows). Formulas go first: one
    // left while the texts are cleared would write its result (0) back.
    if (nEndRow >= 1 && nEndCol >= 1) {
        if (bClearFormula) s.setFormula(QString());
        s.Action(ActionClearText);
    }
    s.setSelectBlockOptions(options);
    s.setBlockMode(blockMode);
}

// ---- cell values ----

void clsSpread::SetValue(std::int32_t nRow, std::int32_t nCol, const qv::Variant& nValue) {
    // A negative row is taken as row 0, the header row, rather than the whole column.
    at(nRow < 0 ? 0 : nRow, nCol).setValue(nValue);
}

void clsSpread::SetText(std::int32_t nRow, std::int32_t nCol, const QString& sText) {
    vaSpread& s = at(nRow, nCol);
    // A button cell shows its caption rather than its text, so the caption is written; GetText
    // reads it the same way.
    if (s.CellType() == CellTypeButton) s.setTypeButtonText(sText);
    else s.setText(sText);
}

// The grid refuses a formula that does not read, changing nothing.
void clsSpread::SetFormula(std::int32_t nRow, std::int32_t nCol, const QString& sFormula) {
    at(nRow, nCol).setFormula(sFormula);
}

QString clsSpread::GetText(std::int32_t nRow, std::int32_t nCol) {
    // A negative row or column gives an empty text instead of a whole-row or whole-column read.
    if (nRow < 0 || nCol < 0) return QString();
    vaSpread& s = at(nRow, nCol);
    return s.CellType() == CellTypeButton ? s.TypeButtonText() : s.Text();
}

double clsSpread::GetDouble(std::int32_t nRow, std::int32_t nCol) {
    // Reads the cell's value, not its shown text, and takes its leading number; a negative row
    // gives 0.
    if (nRow < 0) return 0;
    return qv::Val(at(nRow, nCol).Value());
}

std::optional<double> clsSpread::GetFigure(std::int32_t nRow, std::int32_t nCol) {
    const QString text = GetText(nRow, nCol);
    // A blank cell counts as 0; any other text goes to qv::FigureValue, and whatever it makes of
    // the text is returned.
    if (text.trimmed().isEmpty()) return 0.0;
    return qv::FigureValue(text);
}

// A figure past its cell's limits is said by the grid itself, in the words
// of its rule; what comes here is any other refusal (a date, a time, a
// fixed list), in the same box as those.
void clsSpread::SayEditRefused(int nCol, int nRow, const QString& text) {
    // The column is named by its header text in row 0, and the typed text is shown trimmed.
    records::ShowMessage(QStringLiteral("第 ") + QString::number(nRow) + QStringLiteral(" 行 “") + GetText(0, nCol)
                             + QStringLiteral("” 列不能接受输入的“") + text.trimmed()
                             + QStringLiteral("”：超出范围或格式不对，单元格保留原值。"),
                         64, QStringLiteral("警告"));
}

// Reads the caption without checking the cell's type.
QString clsSpread::GetButtonText(std::int32_t nRow, std::int32_t nCol) { return atCol(nCol, nRow).TypeButtonText(); }

void clsSpread::SetMaxColsAndRows(std::int32_t nMaxCols, std::int32_t nMaxRows) {
    vaSpread& s = spd();
    // A count of 0 or less leaves that dimension as it is, so (n, 0) changes only the columns.
    if (nMaxCols > 0) s.setMaxCols(nMaxCols);
    if (nMaxRows > 0) s.setMaxRows(nMaxRows);
}

// ---- cell types ----

void clsSpread::SetCellType(std::int32_t nRow, std::int32_t nCol, std::int32_t nCellType) {
    at(nRow, nCol).setCellType(nCellType);
}

std::int32_t clsSpread::GetCellType(std::int32_t nRow, std::int32_t nCol) { return at(nRow, nCol).CellType(); }

void clsSpread::SetCheckBox(std::int32_t nRow, std::int32_t nCol, const QString& sTextOfCheckText) {
    vaSpread& s = at(nRow, nCol);
    s.setCellType(CellTypeCheckBox);
    s.setTypeCheckText(sTextOfCheckText);
}

void clsSpread::SetEdit(std::int32_t nRow, std::int32_t nCol, const QString& sMaxLength) {
    vaSpread& s = at(nRow, nCol);
    s.setCellType(CellTypeEdit);
    // -1 leaves the length as it was; e.g. "40" limits the cell to 40 characters.
    const std::int32_t length = qv::Variant(sMaxLength).toLong();   // a text that is no number fails here
    if (length != -1) s.setTypeMaxEditLen(length);
}

void clsSpread::SetTime(std::int32_t nCol, const QString&) {
    // Applies to the whole column and ignores the text argument: 24-hour times with seconds and
    // '.' between the parts.
    vaSpread& s = at(-1, nCol);
    s.setCellType(CellTypeTime);
    s.setTypeTime24Hour(true);
    s.setTypeTimeSeconds(true);
    s.setTypeTimeSeparator(QStringLiteral("."));
}

void clsSpread::SetMaxLengthForCell(std::int32_t nRow, std::int32_t nCol, std::int16_t nMaxLength) {
    vaSpread& s = at(nRow, nCol);
    // Only edit cells take a length; cells of any other type are left as they are.
    if (s.CellType() == CellTypeEdit) s.setTypeMaxEditLen(nMaxLength);
}

void clsSpread::SetMaxMinValueForIntegerCell(std::int32_t nRow, std::int32_t nCol, std::int16_t nMinValue,
                                             std::int16_t nMaxValue) {
    vaSpread& s = at(nRow, nCol);
    // Only integer cells take bounds, the maximum being set before the minimum.
    if (s.CellType() != CellTypeInteger) return;
    s.setTypeNumberMax(nMaxValue);
    s.setTypeNumberMin(nMinValue);
}

void clsSpread::SetHAlign(std::int32_t nRow, std::int32_t nCol, std::int32_t nHAlign) {
    vaSpread& s = at(nRow, nCol);
    // Check boxes are centred whatever alignment is asked for.
    if (s.CellType() == CellTypeCheckBox) s.setTypeCheckCenter(true);
    else s.setTypeHAlign(nHAlign);
}

std::int32_t clsSpread::GetHAlign(std::int32_t nRow, std::int32_t nCol) { return at(nRow, nCol).TypeHAlign(); }

void clsSpread::SetVAlign(std::int32_t nRow, std::int32_t nCol, std::int32_t nVAlign) {
    at(nRow, nCol).setTypeVAlign(nVAlign);
}

void clsSpread::SetRowPageBreak(std::int32_t nRow, bool bPageBread) {
    vaSpread& s = spd();
    // Only the row is selected; the page break belongs to the row.
    s.setRow(nRow);
    s.setRowPageBreak(bPageBread);
}

// ---- colours ----

// The first cell of a row is the row's colour: both rows are repainted from
// it, which also takes the focus colour off the cell that is left.
void clsSpread::HoldColor(std::int32_t nRow, std::int32_t, std::int32_t nNewRow, std::int32_t nNewCol) {
    // The second argument is not used. E.g. leaving row 3 for cell (5, 2): row 3 is painted all in
    // its column-1 colour, row 5 likewise, and then cell (5, 2) takes the focus colour.
    const std::int32_t oldColour = GetBackColor(nRow, 1);
    const std::int32_t newColour = GetBackColor(nNewRow, 1);
    SetBackColor(nRow, -1, oldColour);
    SetBackColor(nNewRow, -1, newColour);
    // A focus colour of 0 leaves the new cell in its row's colour.
    if (m_focuBackColor != 0) SetBackColor(nNewRow, nNewCol, m_focuBackColor);
}

std::int32_t clsSpread::GetBackColor(std::int32_t nRow, std::int32_t nCol) {
    return colour(at(nRow, nCol).BackColor());
}

void clsSpread::SetBackColor(std::int32_t nRow, std::int32_t nCol, std::int32_t nBackColor) {
    at(nRow, nCol).setBackColor(colour(nBackColor));
}

void clsSpread::SetForeColor(std::int32_t nRow, std::int32_t nCol, std::int32_t nForeColor) {
    at(nRow, nCol).setForeColor(colour(nForeColor));
}

// By default the text of locked cells takes the system inactive-border colour.
void clsSpread::SetDefaLockForeColor() { spd().setLockForeColor(colour(InactiveBorderColor)); }
void clsSpread::SetLockForeColor(std::int32_t nForeColor) { spd().setLockForeColor(colour(nForeColor)); }

// ---- sizes ----

void clsSpread::SetColWidth(std::int32_t nCol, double nColWidth) { spd().setColWidth(nCol, nColWidth); }
double clsSpread::GetColWidth(std::int32_t nCol) { return spd().ColWidth(nCol); }
void clsSpread::SetRowHeight(std::int32_t nRow, double nRowHeight) { spd().setRowHeight(nRow, nRowHeight); }
double clsSpread::GetRowHeight(std::int32_t nRow) { return spd().RowHeight(nRow); }

void clsSpread::BestRowHeight(std::int32_t nRow) {
    vaSpread& s = spd();
    // Both heights are rounded to whole numbers and the larger wins, so a row only grows to fit
    // its text; e.g. 12.5 rounds to 12 and a needed 13.4 to 13, giving 13.
    const double height = std::nearbyint(s.RowHeight(nRow));   // halves to even
    const double needed = std::nearbyint(s.MaxTextRowHeight(nRow));
    s.setRowHeight(nRow, height < needed ? needed : height);
}

void clsSpread::SetFrozen(std::int32_t nCols, std::int32_t nRows) {
    vaSpread& s = spd();
    // Rows are frozen before columns; note that the parameters come columns first.
    s.setRowsFrozen(nRows);
    s.setColsFrozen(nCols);
}

void clsSpread::SetPrecision(std::int32_t nRow, std::int32_t nCol, std::int16_t nPrecision) {
    at(nRow, nCol).setTypeNumberDecPlaces(nPrecision);
}

// ---- hiding, showing, masking, locking ----

void clsSpread::VisibleColLoop(std::int16_t nCol1, std::int16_t nCol2, bool bHide) {
    // An inclusive range; nCol1 greater than nCol2 does nothing.
    for (std::int32_t col = nCol1; col <= nCol2; ++col) VisibleCol(col, bHide);
}

// Row -1 makes this apply to the whole column; VisibleRow below uses column -1 for the whole row.
void clsSpread::VisibleCol(std::int32_t nCol, bool bHide) { atCol(nCol, -1).setColHidden(bHide); }

void clsSpread::VisibleRow(std::int32_t nRow, bool bHide) { atCol(-1, nRow).setRowHidden(bHide); }

void clsSpread::ShowCol(std::int32_t nCol) { VisibleCol(nCol, false); }
void clsSpread::HideCol(std::int32_t nCol) { VisibleCol(nCol, true); }

void clsSpread::ShowRow(std::int32_t nRow) { at(nRow, -1).setRowHidden(false); }

void clsSpread::HideRow(std::int32_t nRow) { at(nRow, -1).setRowHidden(true); }

// Masks the whole column's text as a password.
void clsSpread::CipherCol(std::int32_t nCol) { atCol(nCol, -1).setTypeEditPassword(true); }

bool clsSpread::RowHidden(std::int32_t nRow) {
    vaSpread& s = spd();
    // Only the row is set; the column stays wherever it was.
    s.setRow(nRow);
    return s.RowHidden();
}

bool clsSpread::ColHidden(std::int32_t nCol) {
    vaSpread& s = spd();
    s.setCol(nCol);
    return s.ColHidden();
}

// Row -1 locks or unlocks the whole column.
void clsSpread::setIsLockCol(std::int32_t nCol, bool value) { atCol(nCol, -1).setLock(value); }

void clsSpread::LockCol(std::int32_t nCol) { setIsLockCol(nCol, true); }
void clsSpread::UnLockCol(std::int32_t nCol) { setIsLockCol(nCol, false); }

void clsSpread::SetLockNote(std::int32_t nCol, const QString& note) { atCol(nCol, -1).setLockNote(note); }

void clsSpread::LockRow(std::int32_t nRow) { at(nRow, -1).setLock(true); }

void clsSpread::UnLockRow(std::int32_t nRow) { at(nRow, -1).setLock(false); }

void clsSpread::LockCell(std::int32_t nRow, std::int32_t nCol) { atCol(nCol, nRow).setLock(true); }

void clsSpread::UnLockCell(std::int32_t nRow, std::int32_t nCol) { atCol(nCol, nRow).setLock(false); }

void clsSpread::LockAll() { at(-1, -1).setLock(true); }

void clsSpread::ProtectAll() { at(-1, -1).setProtect(true); }

// ---- rows and columns ----

void clsSpread::DeleteRow(std::int32_t nRow) {
    // Row 0 and below, the header or the whole sheet, are refused. After the delete the sheet
    // shrinks by one, so MaxRows follows the rows left; clsSpdFace keeps its own count in step.
    if (nRow <= 0) return;
    vaSpread& s = spd();
    s.setRow(nRow);
    s.Action(ActionDeleteRow);
    s.setMaxRows(s.MaxRows() - 1);
}

void clsSpread::InsertRow(std::int32_t nRow, bool bSyncMaxRows) {
    vaSpread& s = spd();
    // The sheet grows first, so an insert at the last row does not push a row off the end; with
    // nRow of 0 or less only the growth happens, which appends a row at the bottom.
    if (bSyncMaxRows) s.setMaxRows(s.MaxRows() + 1);
    if (nRow <= 0) return;
    s.setRow(nRow);
    s.Action(ActionInsertRow);
}

void clsSpread::InsertCol(std::int16_t nColBefore, const QString& sHeadText) {
    vaSpread& s = spd();
    // The sheet gains a column either way: with nColBefore below 1 the new last column takes the
    // header, otherwise a column is inserted at nColBefore and takes it.
    s.setMaxCols(s.MaxCols() + 1);
    std::int32_t col = s.MaxCols();
    if (nColBefore >= 1) {
        col = nColBefore;
        s.setCol(col);
        s.Action(ActionInsertCol);
    }
    SetText(0, col, sHeadText);
}

void clsSpread::SortCol(std::int32_t nCol, std::int32_t nRow2, std::int32_t nSortOrder, std::int32_t nSecondCol) {
    vaSpread& s = spd();
    const bool blockMode = s.BlockMode();
    const int options = s.SelectBlockOptions();
    s.setBlockMode(true);
    s.setSelectBlockOptions(AllBlockOptions);
    // Rows 1 to nRow2 are sorted over every column, by nCol and then by nSecondCol, both in
    // nSortOrder; the caller's block settings are restored afterwards.
    s.setRow(1);
    s.setCol(1);
    s.setRow2(nRow2);
    s.setCol2(s.MaxCols());
    s.setSortBy(SortByRow);
    s.setSortKey(1, nCol);
    s.setSortKeyOrder(1, nSortOrder);
    // A second key left from an earlier sort must not take part.
    s.setSortKey(2, nSecondCol);
    s.setSortKeyOrder(2, nSortOrder);
    s.Action(ActionSort);
    s.setBlockMode(blockMode);
    s.setSelectBlockOptions(options);
}

// ---- clipboard ----

void clsSpread::ClipCopy(std::int32_t nRowStart, std::int32_t nColStart, std::int32_t nRowEnd,
                         std::int32_t nColEnd) {
    // The block is copied through a selection that is removed again; the method ends with block
    // mode off, whatever it was before.
    vaSpread& s = at(nRowStart, nColStart);
    s.setRow2(nRowEnd);
    s.setCol2(nColEnd);
    s.setBlockMode(true);
    s.Action(ActionSelectBlock);
    s.Action(ActionClipboardCopy);
    s.Action(ActionDeselectBlock);
    s.setBlockMode(false);
}

void clsSpread::ClipPaste(std::int32_t nRowStart, std::int32_t nColStart, std::int32_t nRowEnd,
                          std::int32_t nColEnd) {
    vaSpread& s = spd();
    // The sheet grows to take the block before the paste.
    if (s.MaxRows() < nRowEnd) s.setMaxRows(nRowEnd);
    if (s.MaxCols() < nColEnd) s.setMaxCols(nColEnd);
    s.setRow(nRowStart);
    s.setCol(nColStart);
    s.setRow2(nRowEnd);
    s.setCol2(nColEnd);
    s.setBlockMode(true);
    s.Action(ActionSelectBlock);
    s.Action(ActionClipboardPaste);
    s.Action(ActionDeselectBlock);
    s.setBlockMode(false);
}

void clsSpread::GetRelaXYOfCell(std::int32_t nRow, std::int32_t nCol, std::int32_t& nXLeft, std::int32_t& nYUpper,
                                std::int32_t& nWidth, std::int32_t& nHeight, QObject*) {
    vaSpread& s = spd();
    // The values GetCellPos gives are written out even when the cell is not found. When it is
    // found, the grid's own position inside its parent, converted from pixels to twips, is added
    // to x and y.
    int x = nXLeft, y = nYUpper, width = nWidth, height = nHeight;
    const bool found = s.GetCellPos(nCol, nRow, x, y, width, height);
    nXLeft = x;
    nYUpper = y;
    nWidth = width;
    nHeight = height;
    if (!found) return;
    nXLeft = x + qv::ui::PixelsToTwips(s.x());
    nYUpper = y + qv::ui::PixelsToTwips(s.y());
}

// ---- finding ----

std::int32_t clsSpread::XFindInCol(std::int32_t nCol, const qv::Variant& vFindVar) {
    vaSpread& s = spd();
    // Exact text match, first from row 1; -1 for a Null value or when no row matches.
    if (vFindVar.isNull()) return -1;
    const QString wanted = vFindVar.toText();
    const int rows = s.MaxRows();
    QString text;
    for (int row = 1; row <= rows; ++row)
        if (s.GetText(nCol, row, text) && text == wanted) return row;
    return -1;
}

// Reads the cells as GetText does, straight from the grid's model (the
// search runs over every row of a list); the cell left current is the one
// GetText would have left.
std::int32_t clsSpread::FindInCol(std::int32_t nCol, const qv::Variant& vFindVar) {
    vaSpread& s = spd();
    if (vFindVar.isNull()) return -1;   // a Null equals no text
    const QString wanted = vFindVar.toText();
    const int rows = s.MaxRows();
    const HeldTexts texts(s);
    int found = -1, row = 1;
    for (; row <= rows; ++row) {
        const CellStyle* style = nullptr;
        const QStringView text = texts.at(row, nCol, &style);
        // Button cells compare by caption, the others by held text. The current cell ends on the
        // matching row, or on the last row when nothing matches: e.g. with 10 rows the loop leaves
        // row at 11, clipped to 10.
        if ((style->cellType == CellTypeButton ? QStringView(style->buttonText) : text) == wanted) {
            found = row;
            break;
        }
    }
    if (rows >= 1) {
        s.setRow(std::min(row, rows));
        s.setCol(nCol);
    }
    return found;
}

std::int32_t clsSpread::FindCritInCol(std::int32_t nCol, bool bIsNage) {
    const int rows = MaxRows();
    for (int row = 1; row <= rows; ++row) {
        const double number = GetDouble(row, nCol);
        // Zero cells are passed by; bIsNage picks the first negative number, otherwise the first
        // positive. E.g. values 0, 3, -2 give row 2 for false and row 3 for true.
        if (number != 0 && (number < 0) == bIsNage) return row;
    }
    return -1;
}

// ---- borders ----

void clsSpread::SetBorder(std::int32_t nRow, std::int32_t nCol, std::int32_t nBorderType, std::int32_t nBorderStyle,
                          std::int32_t nBorderColor, std::int32_t nRow2, std::int32_t nCol2) {
    vaSpread& s = spd();
    const bool blockMode = s.BlockMode();
    s.setRow(nRow);
    s.setCol(nCol);
    // An end of 0 stretches the block to the sheet's last row or column; the caller's block mode
    // is restored after.
    s.setRow2(nRow2 == 0 ? s.MaxRows() : nRow2);
    s.setCol2(nCol2 == 0 ? s.MaxCols() : nCol2);
    s.setBlockMode(true);
    s.setCellBorderType(nBorderType);
    s.setCellBorderStyle(nBorderStyle);
    s.setCellBorderColor(colour(nBorderColor));
    s.Action(ActionSetBorder);
    s.setBlockMode(blockMode);
}

void clsSpread::SetNoBorder(std::int32_t nRow, std::int32_t nCol, std::int32_t nRow2, std::int32_t nCol2) {
    vaSpread& s = spd();
    const bool blockMode = s.BlockMode();
    s.setRow(nRow);
    s.setCol(nCol);
    // Here an end of 0 means the start cell itself, unlike SetBorder, where it means the sheet's
    // last row or column.
    s.setRow2(nRow2 == 0 ? nRow : nRow2);
    s.setCol2(nCol2 == 0 ? nCol : nCol2);
    s.setBlockMode(true);
    s.setCellBorderType(0);
    s.setCellBorderStyle(BorderStyleBlank);
    s.setCellBorderColor(0);
    s.Action(ActionSetBorder);
    s.setBlockMode(blockMode);
}

// ---- printing ----

void clsSpread::ToPrint(bool bAllPages, bool bCurrPage, bool bSeleCells, std::int32_t nPageStart,
                        std::int32_t nPageEnd, bool) {
    vaSpread& s = spd();
    // The first true flag decides: all pages, the current page, the selected block (copied into
    // the block address), and otherwise the page range. The last argument is not used.
    if (bAllPages) {
        s.setPrintType(PrintAll);
    } else if (bCurrPage) {
        s.setPrintType(PrintCurrentPage);
    } else if (bSeleCells) {
        s.setCol(s.SelBlockCol());
        s.setCol2(s.SelBlockCol2());
        s.setRow(s.SelBlockRow());
        s.setRow2(s.SelBlockRow2());
        s.setPrintType(PrintBlock);
    } else {
        s.setPrintType(PrintPageRange);
        s.setPrintPageStart(nPageStart);
        s.setPrintPageEnd(nPageEnd);
    }
    // The pointer goes back to what it was, also when the print fails.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        s.Action(ActionPrint);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

namespace {

// Font code of a header or footer part: name, size, and every style off.
QString fontCode(const QString& name, float size) {
    // Each header or footer part carries its own font code, so the left, centre and right parts
    // can each take a different font.
    return QStringLiteral("/fn\"") + name + QStringLiteral("\"/fz\"") + qv::FormatGeneral(size) +
           QStringLiteral("\"/fb0/fi0/fu0/fk0");
}

QString pageOr(const QString& text, const QString& pageText) {
    // Only a part given exactly as "Page" is replaced by the page-number text; any other text is
    // used as it is.
    return text == QLatin1String("Page") ? pageText : text;
}

} // namespace

void clsSpread::SetPageHeader(const QString& sCentTitle, const QString& sLeftTitle, const QString& sRighTitle,
                              const QString& sFontNameForTitle, float nFontSizeForTitle, const QString& sLeftExplain,
                              const QString& sCentExplain, const QString& sRighExplain,
                              const QString& sFontNameForExplain, float nFontSizeForExplain) {
    vaSpread& s = spd();
    const QString title = fontCode(sFontNameForTitle, nFontSizeForTitle);
    const QString explain = fontCode(sFontNameForExplain, nFontSizeForExplain);
    // The first line carries the titles: left and centre in the title font, right in the
    // explanation font. The second line is added only when at least one explanation is not empty.
    QString header = title + QStringLiteral("/l") + sLeftTitle + title + QStringLiteral("/c") + sCentTitle + explain +
                     QStringLiteral("/r") + sRighTitle + QStringLiteral("/n/n");
    if (!sLeftExplain.isEmpty() || !sCentExplain.isEmpty() || !sRighExplain.isEmpty()) {
        // The total page count is read now, so later changes to the sheet do not update it.
        const QString page = QStringLiteral("第 /p 页 共 ") + QString::number(s.PrintPageCount()) + QStringLiteral(" 页");
        header += explain + QStringLiteral("/l") + pageOr(sLeftExplain, page) + explain + QStringLiteral("/c") +
                  pageOr(sCentExplain, page) + explain + QStringLiteral("/r") + pageOr(sRighExplain, page) +
                  QStringLiteral("/n");
    }
    s.setPrintHeader(header);
}

void clsSpread::SetPageFooter(const QString& sLeftFooter, const QString& sCentFooter, const QString& sRighFooter,
                              const QString& sFontName, float nFontSize, bool bShowCountPage) {
    vaSpread& s = spd();
    const QString font = fontCode(sFontName, nFontSize);
    // With bShowCountPage the total page count, read now, follows the page number.
    const QString page = bShowCountPage
                             ? QStringLiteral("第 /p 页,共 ") + QString::number(s.PrintPageCount()) + QStringLiteral(" 页")
                             : QStringLiteral("第 /p 页");
    s.setPrintFooter(font + QStringLiteral("/l") + pageOr(sLeftFooter, page) + font + QStringLiteral("/c") +
                     pageOr(sCentFooter, page) + font + QStringLiteral("/r") + pageOr(sRighFooter, page) +
                     QStringLiteral("/n"));
}

void clsSpread::SetPageMargin(float nTopMargin, float nBottomMargin, float nLeftMargin, float nRightMargin) {
    vaSpread& s = spd();
    // E.g. 2 cm becomes 2 × 566.928 = 1133.856 twips.
    s.setPrintMarginTop(nTopMargin * TwipsPerCentimetre);
    s.setPrintMarginBottom(nBottomMargin * TwipsPerCentimetre);
    s.setPrintMarginLeft(nLeftMargin * TwipsPerCentimetre);
    s.setPrintMarginRight(nRightMargin * TwipsPerCentimetre);
}

void clsSpread::SetPageOrientation(std::int32_t nOrientation) { spd().setPrintOrientation(nOrientation); }
std::int32_t clsSpread::PageCount() const { return spd().PrintPageCount(); }

namespace {
// Whole twips to whole centimetres, halves to even.
std::int32_t centimetres(double twips) {
    // The twips are first rounded to a whole number, then divided and rounded; e.g. 1134 twips
    // gives 2.0003 and so 2, and 850 twips gives 1.4993 and so 1.
    return static_cast<std::int32_t>(std::nearbyint(qv::CLng(twips) / TwipsPerCentimetre));
}
} // namespace

std::int32_t clsSpread::TopMargin() const { return centimetres(spd().PrintMarginTop()); }
std::int32_t clsSpread::BottomMargin() const { return centimetres(spd().PrintMarginBottom()); }
std::int32_t clsSpread::LeftMargin() const { return centimetres(spd().PrintMarginLeft()); }
std::int32_t clsSpread::RightMargin() const { return centimetres(spd().PrintMarginRight()); }
// The action code is passed to the grid as it is.
void clsSpread::ToDo(std::int32_t nAction) { spd().Action(nAction); }

// ---- formats and appearance ----

void clsSpread::SetColPrecision(std::int32_t nCol, std::int16_t nPrec) { at(-1, nCol).setTypeNumberDecPlaces(nPrec); }

void clsSpread::SetShadowTextColor(std::int32_t nColor) { spd().setShadowText(colour(nColor)); }
void clsSpread::SetGridColor(std::int32_t nColor) { spd().setGridColor(colour(nColor)); }

void clsSpread::SetCombBox(std::int32_t nRow, std::int32_t nCol, const QString& sStrOfCombBoxList, bool bIsEditable) {
    vaSpread& s = at(nRow, nCol);
    s.setCellType(CellTypeComboBox);
    // An empty list keeps whatever list the cell had.
    if (!sStrOfCombBoxList.isEmpty()) s.setTypeComboBoxList(sStrOfCombBoxList);
    s.setTypeComboBoxEditable(bIsEditable);
}

void clsSpread::SetCombBoxByString(std::int32_t nRow, std::int32_t nCol, const QString& sStrOfCombBoxListString,
                                   bool) {
    // The last argument is not used.
    vaSpread& s = at(nRow, nCol);
    s.setCellType(CellTypeComboBox);
    s.setTypeComboBoxString(sStrOfCombBoxListString);
}

void clsSpread::SetDate(std::int32_t nRow, std::int32_t nCol, const QString& sMaxDate, const QString& sMinDate) {
    vaSpread& s = at(nRow, nCol);
    s.setCellType(CellTypeDate);
    s.setTypeDateMax(sMaxDate);
    s.setTypeDateMin(sMinDate);
}

void clsSpread::SetButton(std::int32_t nRow, std::int32_t nCol, const QString& sButtonText,
                          std::int32_t nColorOfBackground, std::int32_t nTextAlign, const QString& sPicFile) {
    vaSpread& s = at(nRow, nCol);
    s.setCellType(CellTypeButton);
    s.setTypeButtonText(sButtonText);
    s.setTypeButtonColor(colour(nColorOfBackground));
    s.setTypeButtonAlign(nTextAlign);
    QImage picture;
    // With no file name an empty image is set, which also clears any earlier picture. A missing
    // file throws 53 and an unreadable image 481, after the type, caption, colour and alignment
    // have already been applied.
    if (!sPicFile.isEmpty()) {
        if (!QFileInfo::exists(sPicFile)) throw qv::ValueError(53, QStringLiteral("文件未找到"));
        QImageReader reader(sPicFile);
        picture = reader.read();
        if (picture.isNull()) throw qv::ValueError(481, QStringLiteral("无效图片"));
    }
    s.setTypeButtonPicture(picture);
}

void clsSpread::ConvertZeroToEmpty() {
    vaSpread& s = spd();
    // Visits every data cell and empties the float cells whose text reads as 0; cells of other
    // types keep their zeros. The current cell is left on the last cell visited.
    for (int row = 1; row <= s.MaxRows(); ++row) {
        for (int col = 1; col <= s.MaxCols(); ++col) {
            s.setRow(row);
            s.setCol(col);
            if (qv::Val(s.Text()) == 0 && s.CellType() == CellTypeFloat) s.setText(QString());
        }
    }
}

namespace {
// A button cell locked or open, its caption coloured to match, in one repaint.
void setButtonState(vaSpread& s, std::int32_t row, std::int32_t col, bool locked, std::int32_t caption) {
    s.setReDraw(false);
    s.setRow(row);
    s.setCol(col);
    s.setLock(locked);
    s.setTypeButtonTextColor(colour(caption));
    s.setReDraw(true);
}
} // namespace

// An enabled button's caption takes colour 0.
void clsSpread::EnableButton(std::int32_t nRow, std::int32_t nCol) { setButtonState(spd(), nRow, nCol, false, 0); }

void clsSpread::DisableButton(std::int32_t nRow, std::int32_t nCol) {
    setButtonState(spd(), nRow, nCol, true, GrayTextColor);
}

void clsSpread::SetRowHeader(bool bIsShow) { spd().setDisplayRowHeaders(bIsShow); }
void clsSpread::SetColHeader(bool bIsShow) { spd().setDisplayColHeaders(bIsShow); }

void clsSpread::SetScrollBar(std::int32_t nType, bool bIsShowIfNeeded) {
    vaSpread& s = spd();
    s.setScrollBars(nType);
    s.setScrollBarExtMode(bIsShowIfNeeded);
}

void clsSpread::SetGridLines(bool bIsShowH, bool bIsShowV, std::int32_t nGridColor, bool bIsGridSolid) {
    vaSpread& s = spd();
    s.setGridShowHoriz(bIsShowH);
    s.setGridShowVert(bIsShowV);
    s.setGridSolid(bIsGridSolid);
    s.setGridColor(colour(nGridColor));
}

void clsSpread::SetMultiLine(std::int32_t nRow, std::int32_t nCol, bool bIsMultiLine) {
    at(nRow, nCol).setTypeEditMultiLine(bIsMultiLine);
}

void clsSpread::SetAutoSize(bool bIsAutoSize) { spd().setAutoSize(bIsAutoSize); }

void clsSpread::SetEnterArrowsAction(std::int32_t nType, bool bIsArrowsExit) {
    vaSpread& s = spd();
    s.setEditEnterAction(nType);
    s.setArrowsExitEditMode(bIsArrowsExit);
}

// ---- effective rows, totals, item data ----

void clsSpread::RefreshEffeMaxRow() { m_effeMaxRow = GetEffectMaxRows(m_effeCol == 0 ? 1 : m_effeCol); }

std::int32_t clsSpread::GetEffectMaxRows(std::int32_t nCol) {
    const int rows = MaxRows();
    // Counts down to the first row whose text is blank once spaces are trimmed; e.g. "A", " ", "B"
    // gives 1, since row 2 ends the count though row 3 holds data. A column with no blank gives
    // MaxRows.
    for (int row = 1; row <= rows; ++row)
        if (trimSpaces(GetText(row, nCol)).isEmpty()) return row - 1;
    return rows;
}

void clsSpread::HideColsBy(const QString& sFlagStr) {
    const QString flag = trimSpaces(sFlagStr).toString();
    const std::int16_t cols = toInteger(MaxCols());
    for (std::int32_t col = 1; col <= cols; ++col) {
        const QString header = GetText(0, col);
        // Each header, trimmed of spaces, is compared at its end with the trimmed flag; e.g.
        // "ChgFlag.h" ends in ".h" and is hidden. An empty flag matches every header, so every
        // column is hidden.
        if (trimSpaces(header).right(flag.size()) == flag) HideCol(col);
    }
}

void clsSpread::ColorFont(std::int32_t nRow, std::int32_t nCol, std::int32_t nRow2, std::int32_t nCol2,
                          std::int32_t nColor) {
    // The block's text colour is set in block mode, which is left off afterwards.
    vaSpread& s = atCol(nCol, nRow);
    s.setCol2(nCol2);
    s.setRow2(nRow2);
    s.setBlockMode(true);
    s.setForeColor(colour(nColor));
    s.setBlockMode(false);
}

// Each cell as GetDouble reads it, rounded to money, straight from the
// grid's model: a number cell's held text is its number, so its leading
// number is the one of its value text. The cell left current is the one
// GetDouble would have left.
qv::Currency clsSpread::GetSumByCol(std::int32_t nCol, std::int32_t nRow1, std::int32_t nRow2) {
    vaSpread& s = spd();
    // A reversed range gives zero, and a negative start is taken as row 0. Each cell is rounded to
    // money before it is added, so the result is a sum of rounded amounts.
    if (nRow2 < nRow1) return {};
    const HeldTexts texts(s);
    qv::Currency sum;
    for (std::int32_t row = std::max(nRow1, 0); row <= nRow2; ++row) sum += qv::ValToCurrency(texts.at(row, nCol));
    s.setRow(nRow2);
    s.setCol(nCol);
    return sum;
}

double clsSpread::GetProductByCols(std::int32_t nCol1, std::int32_t nCol2, std::int32_t nRow1, std::int32_t nRow2) {
    vaSpread& s = spd();
    ExactSum sum;
    // Both cells of each row are read by value and their product added exactly. E.g. 0.1 × 3 + 0.2
    // × 3 becomes {3, -1} + {6, -1} = {9, -1}, read back as 0.9, where adding the binary products
    // can be off in the last digit.
    for (std::int32_t row = nRow1; row <= nRow2; ++row) {
        s.setRow(row);
        s.setCol(nCol1);
        const double a = qv::Val(s.Value());
        s.setCol(nCol2);
        const double b = qv::Val(s.Value());
        sum.add(a, b);
    }
    return sum.result();
}

void clsSpread::CompTotal(std::int32_t nRow, std::int32_t nCol, std::int32_t nRow1, std::int32_t nRow2,
                          std::int32_t nCol1, std::int32_t nCol2) {
    // A Sum formula over the block from (nRow1, nCol1) to (nRow2, nCol2), so the grid itself keeps
    // the target cell's total current as the block's cells change.
    const QString formula = QStringLiteral("Sum(") + vaSpread::ColLetter(nCol1) + QString::number(nRow1) +
                            QLatin1Char(':') + vaSpread::ColLetter(nCol2) + QString::number(nRow2) +
                            QLatin1Char(')');
    SetFormula(nRow, nCol, formula);
}

void clsSpread::SetRowItemData(std::int32_t nRow, std::int16_t sValue) { spd().setRowItemData(nRow, sValue); }
void clsSpread::SetColItemData(std::int16_t nCol, std::int16_t sValue) { spd().setColItemData(nCol, sValue); }
std::int16_t clsSpread::GetColItemdata(std::int16_t nCol) { return spd().ColItemData(nCol); }
std::int16_t clsSpread::GetRowItemdata(std::int32_t nRow) { return spd().RowItemData(nRow); }

void clsSpread::AddRow(bool bIsGotoNewRow) {
    vaSpread& s = spd();
    // The sheet grows by one row; when asked, the cursor moves to the new last row in the current
    // column.
    s.setMaxRows(s.MaxRows() + 1);
    if (!bIsGotoNewRow) return;
    s.setRow(s.MaxRows());
    s.SetActiveCell(s.Col(), s.MaxRows());
}

void clsSpread::SetCellSpan(std::int32_t nStartCol, std::int32_t nStartRow, std::int32_t nNumCols,
                            std::int32_t nNumRows) {
    spd().AddCellSpan(nStartCol, nStartRow, nNumCols, nNumRows);
}

namespace {
// Clearing a window's input controls (modMiniTools::ClearControls) empties
// its grids this way: every cell's text, and with resetGrids one empty row.
const bool g_gridClearerInstalled = [] {
    // Runs during static initialisation, registering the clearer before any window is cleared.
    // Widgets that are not grids are passed by, and a temporary wrapper is bound for the call;
    // setting 0 rows and then 1 drops every row and leaves one empty row.
    modMiniTools::SetGridClearer([](QWidget* widget, bool resetGrids) {
        auto* grid = qobject_cast<vaSpread*>(widget);
        if (!grid) return;
        clsSpread spread;
        spread.Attach(grid);
        spread.ClearData(true, 1, 1, 0, 0, false);
        if (resetGrids) {
            spread.setMaxRows(0);
            spread.setMaxRows(1);
        }
    });
    return true;
}();
} // namespace

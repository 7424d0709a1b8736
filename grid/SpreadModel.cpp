/*
 * Keeps the cells of a grid sheet: a header row 0 and header column 0 around data cells numbered
 * from 1, each cell holding a text (its own string or a view into text read in a block), an index
 * into a table of distinct styles, and a formula slot index. Writes go through writeText, which
 * brings number, check box, date and time texts to their shown form. The setters that change
 * content then call textsChanged, which re-evaluates all formulas, and notify, which emits the
 * change signals or, inside a batch, leaves them to the outermost endBatch. Row and column
 * inserts, deletes and sorts move cells, then shift formula references and spans and relocate each
 * formula to its cell. Joined-cell spans are kept in a list with two lazily rebuilt caches,
 * per-column span ends and per-row span lists, which removals invalidate.
 */
#include "grid/SpreadModel.h"

#include "grid/SpreadFormula.h"
#include "platform/ui/CjkFont.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "platform/value/Variant.h"

#include <QCollator>
#include <QFontMetricsF>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace grid {

namespace {

// Rows and columns a new sheet starts with, set by the constructor once the header row and column
// exist.
constexpr int InitialRows = 10;
constexpr int InitialCols = 5;
// Nesting limit for formulas that read formula cells in cellNumber; a chain or cycle that reaches
// it reads the deepest cell's stored text as a number instead of evaluating further, so a formula
// that refers to itself ends rather than recursing without end.
constexpr int MaxFormulaDepth = 64;

// A number text as the number cells take it: plain decimal, sign, no grouping.
std::optional<double> PlainNumber(QStringView text) {
    // The form a list reads in ("-1234.5", "12"), every number cell of a
    // long report, is read at once (to the same double: both readings round
    // correctly); any other form goes through the C locale.
    const qsizetype size = text.size();
    // Fast path only for texts of 1 to 40 UTF-16 units, the size of the buffer; each unit is
    // copied as a char during the scan, and the copy is used only when every unit was an ASCII
    // digit, a point or a leading minus. Example: "-12.5" gives before 2, after 1, point true, and
    // from_chars reads -12.5.
    if (size > 0 && size <= 40) {
        char plain[40];
        const QChar* at = text.data();
        // Digits, and a point only between digits.
        qsizetype i = at[0] == u'-' ? 1 : 0;
        int before = 0, after = 0;
        bool point = false, plainForm = true;
        for (; i < size && plainForm; ++i) {
            const char16_t c = at[i].unicode();
            if (c >= u'0' && c <= u'9') ++(point ? after : before);
            else if (c == u'.' && !point) point = true;
            else plainForm = false;
            plain[i] = char(c);
        }
        // The scan starts after a leading minus, so the sign is put into the buffer here.
        if (at[0] == u'-') plain[0] = '-';
        // At least one digit before any point, and a point needs digits after it: "12." and ".5"
        // fall through to the locale reading.
        if (plainForm && before > 0 && (!point || after > 0)) {
            double value = 0;
            // from_chars must consume the whole buffer and give a finite value; a text out of
            // double's range fails here and falls through.
            const auto read = std::from_chars(plain, plain + size, value);
            if (read.ec == std::errc() && read.ptr == plain + size && std::isfinite(value)) return value;
        }
    }
    // Slow path: surrounding whitespace is dropped and the C locale decides, so a comma is never
    // taken as a decimal separator; a failed or infinite reading gives nothing.
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The cell types whose texts are brought to their shown form.
bool Normalizes(const CellStyle& style) {
    // Must list the cell types that normalized() changes; the rvalue writeText and both takeTexts
    // store the text unchanged for every other type.
    switch (style.cellType) {
    case CellTypeFloat:
    case CellTypeInteger:
    case CellTypeNumber:
    case CellTypeCheckBox:
    case CellTypeDate:
    case CellTypeTime: return true;
    default: return false;
    }
}

// Check box reading: "True" in any case, or any plain number other than zero, ticks; "1" and
// "-2.5" tick, while "0", "False" and other words do not.
bool IsTicked(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (auto n = PlainNumber(t)) return *n != 0;
    return false;
}

} // namespace

// Order matters: style 0 is the default style, slot 0 of m_formulas and m_pictures stays empty so
// that 0 means no formula and picture numbers start at 1, and column 0 and row 0 exist before
// setMaxCols and setMaxRows build on them.
SpreadModel::SpreadModel(QObject* parent) : QObject(parent) {
    m_styles.emplace_back();
    m_styleIndex.insert(m_styles[0].key(), 0);
    CellStyle header;
    header.hAlign = HAlignCenter;
    header.locked = true;
    // The header style, centred and locked, goes to column 0 here and to the row 0 cells added by
    // setMaxCols and the column inserts and deletes; makeRow gives it to the column 0 cell of each
    // new row through the column's style.
    m_headerStyle = intern(header);
    m_sheetStyle = 0;
    m_formulas.emplace_back();
    m_pictures.emplace_back();
    m_cols.resize(1);
    m_cols[0].style = m_headerStyle;
    m_rows.push_back(makeRow());
    setMaxCols(InitialCols);
    setMaxRows(InitialRows);
}

SpreadModel::~SpreadModel() = default;

// ---- plumbing ----

std::uint32_t SpreadModel::intern(const CellStyle& style) {
    // Styles are shared by index: a style with an equal key() is found and reused, otherwise it is
    // appended. m_styles is only appended to, so indices held by cells, columns and the sheet stay
    // valid.
    const QByteArray key = style.key();
    auto found = m_styleIndex.constFind(key);
    if (found != m_styleIndex.constEnd()) return *found;
    m_styles.push_back(style);
    const auto index = static_cast<std::uint32_t>(m_styles.size() - 1);
    m_styleIndex.insert(key, index);
    return index;
}

// Row 0 and column 0 are the headers, so valid indices run from 0 to maxRows() and m_maxCols
// inclusive; anything outside, -1 included, gives null.
SpreadModel::Cell* SpreadModel::cellAt(int row, int col) {
    if (row < 0 || col < 0 || row > maxRows() || col > m_maxCols) return nullptr;
    return &m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
}

const SpreadModel::Cell* SpreadModel::cellAt(int row, int col) const {
    if (row < 0 || col < 0 || row > maxRows() || col > m_maxCols) return nullptr;
    return &m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
}

// A fresh row takes each column's current style, so a style set on whole columns by modify reaches
// rows added later.
SpreadModel::Row SpreadModel::makeRow() const {
    Row row;
    row.cells.resize(static_cast<size_t>(m_maxCols) + 1);
    for (size_t c = 0; c < row.cells.size(); ++c) row.cells[c].style = m_cols[c].style;
    return row;
}

// Inside a batch only flags are set; endBatch emits once for everything that happened, with
// layoutChanged if any change needed layout.
void SpreadModel::notify(bool layout) {
    if (m_batch > 0) {
        m_pendingContent = true;
        m_pendingLayout = m_pendingLayout || layout;
        return;
    }
    if (layout) emit layoutChanged();
    emit contentChanged();
}

void SpreadModel::endBatch() {
    // Nested batches: only the call that brings the count back to 0 goes on, and a call with no
    // open batch does nothing.
    if (m_batch == 0 || --m_batch > 0) return;
    // A recalc deferred by textsChanged during the batch runs before the signals, so listeners see
    // computed formula results.
    if (m_pendingRecalc) recalc();
    const bool content = m_pendingContent, layout = m_pendingLayout;
    // Flags are cleared before emitting, so a listener that changes the model starts from clean
    // flags.
    m_pendingContent = m_pendingLayout = m_pendingRecalc = false;
    if (layout) emit layoutChanged();
    if (content || layout) emit contentChanged();
}

// A -1 at either end of a dimension means its data part, 1 to the last; reversed ends are swapped,
// then the range is clipped to the sheet, header 0 included. Example: rows 5..2 on a 3-row sheet
// swap to 2..5 and clip to 2..3; rows 7..9 clip to 7..3 and the range is refused.
bool SpreadModel::resolve(const CellRange& range, CellRange& out) const {
    int r1 = range.row1, r2 = range.row2, c1 = range.col1, c2 = range.col2;
    if (r1 == -1 || r2 == -1) {
        r1 = 1;
        r2 = maxRows();
    }
    if (c1 == -1 || c2 == -1) {
        c1 = 1;
        c2 = m_maxCols;
    }
    if (r2 < r1) std::swap(r1, r2);
    if (c2 < c1) std::swap(c1, c2);
    r1 = std::max(r1, 0);
    c1 = std::max(c1, 0);
    r2 = std::min(r2, maxRows());
    c2 = std::min(c2, m_maxCols);
    if (r1 > r2 || c1 > c2) return false;
    out = {r1, c1, r2, c2};
    return true;
}

// ---- counts ----

void SpreadModel::setMaxRows(int rows) {
    rows = std::max(rows, 0);
    if (rows == maxRows()) return;
    // Shrinking: formulas in the removed rows are released first, so their slots and
    // m_formulaCount stay right.
    if (rows < maxRows()) {
        // The cells of the rows let go are kept, emptied, for the rows a
        // list read anew adds again: a report queried again frees and
        // allocates none of its first rows.
        for (int r = rows + 1; r <= maxRows(); ++r) {
            std::vector<Cell>& cells = m_rows[static_cast<size_t>(r)].cells;
            for (Cell& cell : cells) {
                if (cell.formula) dropFormula(cell);
                cell.set(QString());
            }
            // At most SpareRows cell vectors are kept for reuse; the rest are freed with their
            // rows by the resize below.
            if (m_spareCells.size() < SpareRows) m_spareCells.push_back(std::move(cells));
        }
        m_rows.resize(static_cast<size_t>(rows) + 1);
        // With no data rows left, no cell remains that takeTexts gave a view into (headers always
        // get their own strings), so all strings read in can be freed and the counters reset.
        if (rows == 0) {
            m_readTexts.clear();
            m_readHeld = m_readShown = 0;
        }
        // Spans anchored in removed rows go; both span caches are rebuilt on next use.
        std::erase_if(m_spans, [rows](const CellSpan& s) { return s.row > rows; });
        m_spanEndsKnown = m_spanRowsKnown = false;
    } else {
        // Growing by geometric steps: a list read in blocks adds rows many times.
        const Row blank = makeRow();
        // Rows past the old end get cells copied from a blank row or taken from the spares; a
        // spare vector may be wider or narrower than the sheet now is, so it is resized and each
        // cell's style is reset to its column's style.
        const size_t from = m_rows.size();
        m_rows.resize(static_cast<size_t>(rows) + 1);
        for (size_t r = from; r < m_rows.size(); ++r) {
            std::vector<Cell>& cells = m_rows[r].cells;
            if (m_spareCells.empty()) {
                cells = blank.cells;
                continue;
            }
            cells = std::move(m_spareCells.back());
            m_spareCells.pop_back();
            cells.resize(blank.cells.size());
            for (size_t c = 0; c < cells.size(); ++c) cells[c].style = blank.cells[c].style;
        }
    }
    // Removed rows may have been read by formulas, so all are recalculated; a change of row count
    // needs a new layout.
    textsChanged();
    notify(true);
}

void SpreadModel::setMaxCols(int cols) {
    cols = std::max(cols, 0);
    if (cols == m_maxCols) return;
    if (cols < m_maxCols) {
        for (Row& row : m_rows) {
            // Formulas in removed columns are released in every row, the header row included.
            for (size_t c = static_cast<size_t>(cols) + 1; c < row.cells.size(); ++c) dropFormula(row.cells[c]);
            row.cells.resize(static_cast<size_t>(cols) + 1);
        }
        m_cols.resize(static_cast<size_t>(cols) + 1);
        std::erase_if(m_spans, [cols](const CellSpan& s) { return s.col > cols; });
        m_spanEndsKnown = m_spanRowsKnown = false;
    } else {
        // New columns and their data cells take the sheet style; the new cells of row 0 take the
        // header style.
        Column fresh;
        fresh.style = m_sheetStyle;
        m_cols.resize(static_cast<size_t>(cols) + 1, fresh);
        for (size_t r = 0; r < m_rows.size(); ++r) {
            Cell blank;
            blank.style = r == 0 ? m_headerStyle : m_sheetStyle;
            m_rows[r].cells.resize(static_cast<size_t>(cols) + 1, blank);
        }
    }
    // m_maxCols is set only after rows and columns are resized, as cellAt and makeRow read it.
    m_maxCols = cols;
    textsChanged();
    notify(true);
}

// ---- content ----

QString SpreadModel::text(int row, int col) const {
    const Cell* cell = cellAt(row, col);
    return cell ? cell->string() : QString();
}

// Outside the sheet the sheet style and an empty view are given. The view points into the cell's
// own string or into text read in a block, so it holds only until the model next changes that cell
// or drops read text.
QStringView SpreadModel::textRef(int row, int col, const CellStyle** style) const {
    const Cell* cell = cellAt(row, col);
    if (style) *style = &m_styles[cell ? cell->style : m_sheetStyle];
    return cell ? cell->view() : QStringView();
}

// Bijective base 26 as in column headers: 1 is A, 26 is Z, 27 is AA. Example 28: 27 % 26 = 1 gives
// B and col becomes 27 / 26 = 1, which gives A, so "AB". 0 or less gives an empty string.
QString SpreadModel::colLetter(int col) {
    QString letters;
    while (col > 0) {
        const int digit = (col - 1) % 26;
        letters.prepend(QChar(u'A' + digit));
        col = (col - 1) / 26;
    }
    return letters;
}

QString SpreadModel::displayText(int row, int col) const {
    const Cell* cell = cellAt(row, col);
    if (!cell) return {};
    // A header cell shows its own text when it has one, and the corner cell at 0,0 always shows
    // its own text. Otherwise the sheet settings pick the automatic header, 1 for numbers, 2 for
    // letters, anything else none; row 0 uses the column setting indexed by column.
    if (row == 0 || col == 0) {
        if (!cell->view().isEmpty() || (row == 0 && col == 0)) return cell->string();
        const int kind = row == 0 ? m_settings.colHeadersAutoText : m_settings.rowHeadersAutoText;
        const int index = row == 0 ? col : row;
        if (kind == 1) return QString::number(index);
        if (kind == 2) return colLetter(index);
        return {};
    }
    const CellStyle& s = m_styles[cell->style];
    switch (s.cellType) {
    // Button and check box cells show their style's caption rather than the cell text; a check box
    // cell's own text is 0 or 1.
    case CellTypeButton: return s.buttonText;
    case CellTypeCheckBox: return s.checkText;
    default: break;
    }
    // Passwords show one star per UTF-16 unit of the text, so the length stays visible.
    if (s.password && !cell->view().isEmpty()) return QString(cell->view().size(), u'*');
    return cell->string();
}

QString SpreadModel::value(int row, int col) const {
    const Cell* cell = cellAt(row, col);
    if (!cell) return {};
    // Data cells of a number style give their number in general format when the text reads as a
    // plain number, so the decimals of the shown form are not part of the value; other cells, and
    // texts that don't read as a number, give the text unchanged.
    if (row > 0 && col > 0 && m_styles[cell->style].isNumber()) {
        if (auto n = PlainNumber(cell->view())) return qv::FormatGeneral(*n);
    }
    return cell->string();
}

// Normalizes() above names the types this changes.
QString SpreadModel::normalized(const CellStyle& s, const QString& text) const {
    switch (s.cellType) {
    case CellTypeFloat:
    case CellTypeInteger:
    case CellTypeNumber: {
        // A blank text stays empty, and a text that is not a plain number is kept as given.
        if (text.trimmed().isEmpty()) return {};
        if (auto n = PlainNumber(text)) return s.numberText(*n);
        return text;
    }
    // A check box always becomes "1" or "0", a blank text included.
    case CellTypeCheckBox: return IsTicked(text) ? QStringLiteral("1") : QStringLiteral("0");
    case CellTypeDate: {
        if (text.trimmed().isEmpty()) return {};
        // A date read by qv::ParseDate is rewritten by qv::DateText from its date part; unreadable
        // text stays as given.
        if (auto d = qv::ParseDate(text.trimmed())) return qv::DateText(d->date());
        return text;
    }
    case CellTypeTime: {
        // Hours and minutes of one or two digits and optional seconds, separated by colon or
        // point, with spaces around allowed; static, so compiled once. Example with separator ":"
        // and seconds on: " 9.5" becomes "09:05:00".
        static const QRegularExpression time(QStringLiteral("^\\s*(\\d{1,2})[:.](\\d{1,2})(?:[:.](\\d{1,2}))?\\s*$"));
        const auto m = time.match(text);
        // Text that doesn't match, such as "9", is kept as given.
        if (!m.hasMatch()) return text;
        const QString sep = s.timeSeparator;
        QString out = m.captured(1).rightJustified(2, u'0') + sep + m.captured(2).rightJustified(2, u'0');
        if (s.timeSeconds) out += sep + (m.captured(3).isEmpty() ? QStringLiteral("00") : m.captured(3).rightJustified(2, u'0'));
        return out;
    }
    default: return text;
    }
}

void SpreadModel::writeText(int row, int col, const QString& text) {
    Cell* cell = cellAt(row, col);
    if (!cell) return;
    // Headers are stored as given; data cells are brought to their style's form.
    if (row == 0 || col == 0) cell->set(text);
    else cell->set(normalized(m_styles[cell->style], text));
}

void SpreadModel::writeText(int row, int col, QString&& text) {
    Cell* cell = cellAt(row, col);
    if (!cell) return;
    // Cells that keep their text as it comes take it over whole.
    if (row == 0 || col == 0 || !Normalizes(m_styles[cell->style])) cell->set(std::move(text));
    else cell->set(normalized(m_styles[cell->style], text));
}

// Every cell of the range gets the same text, headers included when the range names row or column
// 0 explicitly; -1 ends cover data cells only.
void SpreadModel::setText(const CellRange& range, const QString& text) {
    CellRange r;
    if (!resolve(range, r)) return;
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col) writeText(row, col, text);
    textsChanged();
    notify(false);
}

// Booleans become 1 or 0 and numbers of every kind go through the general format, the forms check
// box and number cells read back; dates and currency use their own text forms.
void SpreadModel::setValue(const CellRange& range, const qv::Variant& value) {
    switch (value.type()) {
    case qv::VarType::Boolean: setText(range, value.toBool() ? QStringLiteral("1") : QStringLiteral("0")); return;
    case qv::VarType::Date: setText(range, qv::DateText(value.toDate())); return;
    case qv::VarType::Integer:
    case qv::VarType::Long:
    case qv::VarType::Single:
    case qv::VarType::Double: setText(range, qv::FormatGeneral(value.toDouble())); return;
    case qv::VarType::Currency: setText(range, value.toCurrency().toText()); return;
    default: setText(range, value.toTextOrEmpty()); return;
    }
}

double SpreadModel::numberOf(QStringView text) { return qv::Val(text); }

// ---- formulas ----

bool SpreadModel::isFormulaValid(const QString& formula) { return SpreadFormula::parse(formula) != nullptr; }

// Empty for cells without a formula and for cells outside the sheet.
QString SpreadModel::formula(int row, int col) const {
    const Cell* cell = cellAt(row, col);
    if (!cell || cell->formula == 0) return {};
    return m_formulas[cell->formula]->text();
}

// Frees the cell's slot for reuse by setFormula and keeps m_formulaCount equal to the filled
// slots; that count lets textsChanged and the shifts skip all work on sheets without formulas.
void SpreadModel::dropFormula(Cell& cell) {
    if (cell.formula == 0) return;
    m_formulas[cell.formula].reset();
    cell.formula = 0;
    --m_formulaCount;
}

bool SpreadModel::setFormula(const CellRange& range, const QString& formula) {
    const bool removing = formula.trimmed().isEmpty();
    // The text is checked once before any cell changes, so an invalid formula leaves the sheet as
    // it was and returns false.
    if (!removing && !isFormulaValid(formula)) return false;
    CellRange r;
    // An empty range is not an error.
    if (!resolve(range, r)) return true;
    // Headers never get formulas: the loops start at row and column 1.
    for (int row = std::max(r.row1, 1); row <= r.row2; ++row) {
        for (int col = std::max(r.col1, 1); col <= r.col2; ++col) {
            Cell* cell = cellAt(row, col);
            dropFormula(*cell);
            if (removing) continue;
            // Each cell gets its own parse, as it holds its own position and its references shift
            // on their own; the text was checked above, so parse gives a formula here.
            auto parsed = SpreadFormula::parse(formula);
            parsed->row = row;
            parsed->col = col;
            // Slots freed by dropFormula are reused, searching from 1 since slot 0 means no
            // formula, before the table grows.
            size_t slot = 1;
            while (slot < m_formulas.size() && m_formulas[slot]) ++slot;
            if (slot == m_formulas.size()) m_formulas.emplace_back();
            m_formulas[slot] = std::move(parsed);
            cell->formula = static_cast<std::uint32_t>(slot);
            ++m_formulaCount;
        }
    }
    textsChanged();
    notify(false);
    return true;
}

void SpreadModel::textsChanged() {
    // Every formula is reevaluated, not only those reading changed cells; inside a batch this
    // waits for endBatch.
    if (m_formulaCount == 0) return;
    if (m_batch > 0) {
        m_pendingRecalc = true;
        return;
    }
    recalc();
}

// Formula cells are evaluated afresh rather than read from their stored result, so recalc gives
// the same values in any slot order. Past MaxFormulaDepth a formula cell reads as the number of
// its stored text; a nested division by zero reads as 0.
double SpreadModel::cellNumber(int row, int col, int depth) {
    const Cell* cell = cellAt(row, col);
    if (!cell) return 0;
    if (cell->formula != 0 && depth < MaxFormulaDepth) {
        const SpreadFormula& f = *m_formulas[cell->formula];
        auto v = f.evaluate([this, depth](int r, int c) { return cellNumber(r, c, depth + 1); });
        return v.value_or(0);
    }
    return numberOf(cell->view());
}

// Each formula's result is written into its cell as text: "#DIV/0!" when evaluation gives nothing,
// the style's number form for number styles, general format otherwise. A formula whose position
// lies outside the sheet is skipped.
void SpreadModel::recalc() {
    for (size_t i = 1; i < m_formulas.size(); ++i) {
        if (!m_formulas[i]) continue;
        const SpreadFormula& f = *m_formulas[i];
        Cell* cell = cellAt(f.row, f.col);
        if (!cell) continue;
        const auto v = f.evaluate([this](int r, int c) { return cellNumber(r, c, 1); });
        const CellStyle& s = m_styles[cell->style];
        if (!v) cell->set(QStringLiteral("#DIV/0!"));
        else if (s.isNumber()) cell->set(s.numberText(*v));
        else cell->set(qv::FormatGeneral(*v));
    }
}

// Moved rows and columns carry their cells' slot numbers; this puts each formula's row and col
// back to where its cell now is, which recalc uses to write results. References inside the
// formulas are not touched here.
void SpreadModel::relocateFormulas() {
    if (m_formulaCount == 0) return;
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (size_t c = 0; c < m_rows[r].cells.size(); ++c)
            if (const auto f = m_rows[r].cells[c].formula) {
                m_formulas[f]->row = static_cast<int>(r);
                m_formulas[f]->col = static_cast<int>(c);
            }
}

// References are shifted before relocating; formulas of the cells just removed were released
// beforehand, so they are not shifted.
void SpreadModel::shiftFormulas(bool rows, int at, int by) {
    if (m_formulaCount == 0) return;
    for (auto& f : m_formulas)
        if (f) f->shift(rows, at, by);
    relocateFormulas();
}

// ---- block text ----

QString SpreadModel::clip(const CellRange& range) const {
    // Raw cell texts, not the shown form: tab between cells and CR after every row, the last
    // included. Example for a 2x2 range: "a\tb\rc\td\r".
    CellRange r;
    if (!resolve(range, r)) return {};
    QString out;
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int col = r.col1; col <= r.col2; ++col) {
            if (col > r.col1) out += u'\t';
            out += cellAt(row, col)->view();
        }
        out += u'\r';
    }
    return out;
}

void SpreadModel::setClip(const CellRange& range, const QString& text) {
    CellRange r;
    if (!resolve(range, r)) return;
    const QStringView all(text);
    qsizetype pos = 0;
    int row = r.row1;
    // Lines past the range's last row are ignored, and a text with fewer lines leaves the rows
    // below unchanged.
    while (pos < all.size() && row <= r.row2) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n') ++end;
        const QStringView line = all.mid(pos, end - pos);
        qsizetype fpos = 0;
        int col = r.col1;
        // Fields past the last column are dropped, and a line with fewer fields leaves the cells
        // to its right unchanged. Example: "1\t2\r\n3" on A1:B2 writes A1 1, B1 2, A2 3, and B2
        // keeps its text.
        while (col <= r.col2) {
            qsizetype fend = line.indexOf(u'\t', fpos);
            const bool last = fend < 0;
            if (last) fend = line.size();
            writeText(row, col, line.mid(fpos, fend - fpos).toString());
            ++col;
            if (last) break;
            fpos = fend + 1;
        }
        // a line ends in CR, LF or CR LF
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n') ++end;
        pos = end + 1;
        ++row;
    }
    textsChanged();
    notify(false);
}

void SpreadModel::takeTexts(const CellRange& range, int rows, int columns, QString* texts) {
    CellRange r;
    if (!resolve(range, r)) return;
    // A list read in fills many rows at once: row by row, the cells in place.
    const int lastCol = std::min(r.col2, r.col1 + columns - 1);
    for (int i = 0; i < rows && r.row1 + i <= r.row2; ++i) {
        const int row = r.row1 + i;
        // A row or range touching a header goes cell by cell through writeText, which stores
        // headers as given.
        if (row == 0 || r.col1 == 0) {
            for (int col = r.col1; col <= lastCol; ++col)
                writeText(row, col, std::move(texts[std::size_t(i) * std::size_t(columns) + std::size_t(col - r.col1)]));
            continue;
        }
        // Data cells are reached by stepping a pointer along the row, the range already being
        // clipped to the sheet.
        QString* from = texts + std::size_t(i) * std::size_t(columns);
        Cell* cell = &m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(r.col1)];
        for (int col = r.col1; col <= lastCol; ++col, ++cell, ++from) {
            const CellStyle& style = m_styles[cell->style];
            if (Normalizes(style)) cell->set(normalized(style, *from));
            else cell->set(std::move(*from));
        }
    }
    textsChanged();
    notify(false);
}

void SpreadModel::takeTexts(const CellRange& range, qdb::TextBlock&& block) {
    CellRange r;
    if (block.rows <= 0 || block.columns <= 0 || !resolve(range, r)) return;
    // A block with fewer than rows x columns texts is refused whole and nothing is written.
    if (block.size() < std::size_t(block.rows) * std::size_t(block.columns)) {
        qWarning("SpreadModel::takeTexts: a block of %zu texts for %d rows of %d columns is refused", block.size(),
                 block.rows, block.columns);
        return;
    }
    // Header cells and cells that keep a text in their own form get a
    // string of their own; the others show the block's text where it stands.
    m_readTexts.push_back(block.TakeChars());
    // m_readHeld counts the UTF-16 units of all strings kept for views; with m_readShown it
    // decides below when to look for strings no cell shows.
    m_readHeld += m_readTexts.back().size();
    const QStringView chars(m_readTexts.back());
    // The block's span list gives each text's place in the taken characters, row by row; i and col
    // count from the block's start.
    const auto textAt = [&block, chars](int i, int col) {
        const qdb::TextBlock::Span& s = block.span(std::size_t(i) * std::size_t(block.columns) + std::size_t(col));
        return chars.mid(s.at, s.length);
    };
    const int lastCol = std::min(r.col2, r.col1 + block.columns - 1);
    for (int i = 0; i < block.rows && r.row1 + i <= r.row2; ++i) {
        const int row = r.row1 + i;
        for (int col = r.col1; col <= lastCol; ++col) {
            const QStringView text = textAt(i, col - r.col1);
            Cell* cell = cellAt(row, col);
            if (row == 0 || col == 0 || Normalizes(m_styles[cell->style])) writeText(row, col, text.toString());
            else if (text.isEmpty()) cell->set(QString());
            else {
                // The cell keeps no string of its own, only a view into the kept characters, so a
                // long list costs no string per cell.
                cell->text = QString();
                cell->read = text;
            }
        }
    }
    // A list read in again over the same rows leaves the earlier reads
    // shown by no cell.
    if (m_readHeld > 2 * m_readShown) dropUnshownReads();
    textsChanged();
    notify(false);
}

void SpreadModel::dropUnshownReads() {
    // Each cell's text read in lies inside one of the strings: found by
    // where the strings start, in address order.
    const std::less<const QChar*> before;
    // The strings' start addresses with their indices, sorted; std::less gives a total order over
    // unrelated pointers, where < would not be defined.
    std::vector<std::pair<const QChar*, std::size_t>> starts;
    starts.reserve(m_readTexts.size());
    for (std::size_t i = 0; i < m_readTexts.size(); ++i) starts.emplace_back(m_readTexts[i].constData(), i);
    std::sort(starts.begin(), starts.end(), [&before](const auto& a, const auto& b) { return before(a.first, b.first); });
    std::vector<bool> shown(m_readTexts.size(), false);
    for (const Row& row : m_rows)
        for (const Cell& cell : row.cells) {
            if (cell.read.isEmpty()) continue;
            // The last string starting at or before the view's first character is the one holding
            // it. Example: strings at addresses 100 and 500, a view at 520 lands after 500 and
            // marks that string.
            auto it = std::upper_bound(starts.begin(), starts.end(), cell.read.data(),
                                       [&before](const QChar* at, const auto& s) { return before(at, s.first); });
            if (it != starts.begin()) shown[std::prev(it)->second] = true;
        }
    // Kept strings are moved, which leaves their buffers, and so the cells' views, where they are.
    std::vector<QString> kept;
    m_readHeld = 0;
    for (std::size_t i = 0; i < m_readTexts.size(); ++i) {
        if (!shown[i]) continue;
        m_readHeld += m_readTexts[i].size();
        kept.push_back(std::move(m_readTexts[i]));
    }
    m_readTexts = std::move(kept);
    m_readShown = m_readHeld;
}

// Data check box cells go back to "0", other cells to empty. Formulas stay unless asked; kept
// formulas then rewrite their cells in textsChanged.
void SpreadModel::clearText(const CellRange& range, bool clearFormulas) {
    CellRange r;
    if (!resolve(range, r)) return;
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col) {
            Cell* cell = cellAt(row, col);
            if (clearFormulas) dropFormula(*cell);
            cell->set(row > 0 && col > 0 && m_styles[cell->style].cellType == CellTypeCheckBox ? QStringLiteral("0")
                                                                                                 : QString());
        }
    textsChanged();
    notify(false);
}

// ---- styles ----

const CellStyle& SpreadModel::style(int row, int col) const {
    // Both -1 give the sheet style, row -1 a column's style (the sheet style outside the columns),
    // col -1 the cell in column 1 of the row; a cell outside the sheet gives the sheet style.
    if (row == -1 && col == -1) return m_styles[m_sheetStyle];
    if (row == -1) {
        if (col >= 0 && col <= m_maxCols) return m_styles[m_cols[static_cast<size_t>(col)].style];
        return m_styles[m_sheetStyle];
    }
    if (col == -1) col = 1;
    const Cell* cell = cellAt(row, col);
    return m_styles[cell ? cell->style : m_sheetStyle];
}

bool SpreadModel::anyMultiLine() const {
    // Looks at every interned style, including styles no cell uses any more.
    return std::any_of(m_styles.begin(), m_styles.end(), [](const CellStyle& s) { return s.multiLine; });
}

void SpreadModel::modify(const CellRange& range, const std::function<void(CellStyle&)>& change) {
    // Within one call each distinct old style is changed and interned once; cells that shared a
    // style go on sharing the new one.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> cache;   // old style -> new style
    bool retyped = false;
    auto changed = [&](std::uint32_t old) {
        for (const auto& [from, to] : cache)
            if (from == old) return to;
        CellStyle s = m_styles[old];
        change(s);
        const CellStyle& before = m_styles[old];
        // A change of type, shown decimals or time form makes stored texts out of date, so they
        // are reformatted below.
        if (s.cellType != before.cellType || s.shownDecimals() != before.shownDecimals() ||
            s.timeSeparator != before.timeSeparator || s.timeSeconds != before.timeSeconds)
            retyped = true;
        const std::uint32_t to = intern(s);
        cache.emplace_back(old, to);
        return to;
    };
    const bool allRows = range.row1 == -1 || range.row2 == -1;
    const bool allCols = range.col1 == -1 || range.col2 == -1;
    CellRange r;
    // Only whole-row requests go on: the range gets row1 1 and row2 0, so no cell is touched but
    // column and sheet styles still change.
    if (!resolve(range, r)) {
        // A sheet without rows still keeps the style for the rows to come.
        if (!allRows) return;
        r = {1, allCols ? 1 : std::max(range.col1, 0), 0, allCols ? m_maxCols : std::min(range.col2, m_maxCols)};
        if (range.col2 < range.col1 && !allCols) std::swap(r.col1, r.col2);
    }
    // Whole-row changes also go to the column styles from column 1 that makeRow gives new rows,
    // and whole-sheet changes to the sheet style that new columns take.
    if (allRows) {
        for (int col = std::max(r.col1, 1); col <= r.col2; ++col)
            m_cols[static_cast<size_t>(col)].style = changed(m_cols[static_cast<size_t>(col)].style);
        if (allCols) m_sheetStyle = changed(m_sheetStyle);
    }
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col) {
            Cell* cell = cellAt(row, col);
            cell->style = changed(cell->style);
        }
    // reformat needs at least one row in the range.
    if (retyped && r.row1 <= r.row2) reformat(r);
    notify(false);
}

// Formula cells are skipped, since textsChanged writes their results in the new style's form.
void SpreadModel::reformat(const CellRange& r) {
    for (int row = std::max(r.row1, 1); row <= r.row2; ++row)
        for (int col = std::max(r.col1, 1); col <= r.col2; ++col) {
            Cell* cell = cellAt(row, col);
            if (cell->formula == 0) cell->set(normalized(m_styles[cell->style], cell->string()));
        }
    textsChanged();
}

void SpreadModel::setBorder(const CellRange& range, int sides, int style, std::uint32_t color) {
    CellRange r;
    if (!resolve(range, r)) return;
    const BorderLine line{style, color};
    // Each side is a modify of its own; the batch makes them one notification.
    beginBatch();
    // No side among the low four bits and no outline removes all four borders of every cell in the
    // range.
    if ((sides & 15) == 0 && (sides & BorderOutline) == 0) {
        modify(r, [](CellStyle& s) { s.borders = {}; });
    } else {
        auto side = [&](const CellRange& part, BorderIndex edge) {
            modify(part, [edge, line](CellStyle& s) { s.borders[edge] = line; });
        };
        // A side bit sets that edge on every cell of the range, inner cells included.
        if (sides & BorderLeft) side(r, EdgeLeft);
        if (sides & BorderRight) side(r, EdgeRight);
        if (sides & BorderTop) side(r, EdgeTop);
        if (sides & BorderBottom) side(r, EdgeBottom);
        // The outline sets only outer edges: left on the first column, right on the last, top on
        // the first row, bottom on the last.
        if (sides & BorderOutline) {
            side({r.row1, r.col1, r.row2, r.col1}, EdgeLeft);
            side({r.row1, r.col2, r.row2, r.col2}, EdgeRight);
            side({r.row1, r.col1, r.row1, r.col2}, EdgeTop);
            side({r.row2, r.col1, r.row2, r.col2}, EdgeBottom);
        }
    }
    endBatch();
}

// A shared edge is drawn once from either cell: the cell's own drawn line wins, then the
// neighbour's facing line, then blank if either side is blank, otherwise none. Neighbours in the
// headers or outside the sheet count as having none. Example: a cell with no right border beside
// one with a drawn left border gets that line as its right edge.
BorderLine SpreadModel::edgeLine(int row, int col, BorderIndex edge) const {
    const Cell* cell = cellAt(row, col);
    if (!cell) return {};
    const BorderLine own = m_styles[cell->style].borders[edge];
    int nr = row, nc = col;
    BorderIndex facing = edge;
    switch (edge) {
    case EdgeLeft: nc = col - 1; facing = EdgeRight; break;
    case EdgeRight: nc = col + 1; facing = EdgeLeft; break;
    case EdgeTop: nr = row - 1; facing = EdgeBottom; break;
    case EdgeBottom: nr = row + 1; facing = EdgeTop; break;
    }
    BorderLine other;
    if (nr >= 1 && nc >= 1)
        if (const Cell* n = cellAt(nr, nc)) other = m_styles[n->style].borders[facing];
    auto drawn = [](const BorderLine& l) { return l.style != BorderStyleNone && l.style != BorderStyleBlank; };
    if (drawn(own)) return own;
    if (drawn(other)) return other;
    if (own.style == BorderStyleBlank || other.style == BorderStyleBlank) return {BorderStyleBlank, 0};
    return {};
}

// Numbers start at 1 since slot 0 stays empty; picture() gives an empty image for 0 and for
// numbers never added.
int SpreadModel::addPicture(const QImage& picture) {
    m_pictures.push_back(picture);
    return static_cast<int>(m_pictures.size() - 1);
}

QImage SpreadModel::picture(int number) const {
    if (number <= 0 || number >= static_cast<int>(m_pictures.size())) return {};
    return m_pictures[static_cast<size_t>(number)];
}

// ---- rows and columns ----

// Row `row`, or every data row for -1; nothing outside the sheet.
void SpreadModel::eachRow(int row, const std::function<void(Row&)>& change) {
    if (row == -1) {
        for (int r = 1; r <= maxRows(); ++r) change(m_rows[static_cast<size_t>(r)]);
    } else if (row >= 0 && row <= maxRows()) {
        change(m_rows[static_cast<size_t>(row)]);
    }
}

// -1 means the data columns 1 to the last, not column 0; a column outside the sheet is ignored.
void SpreadModel::eachCol(int col, const std::function<void(Column&)>& change) {
    if (col == -1) {
        for (int c = 1; c <= m_maxCols; ++c) change(m_cols[static_cast<size_t>(c)]);
    } else if (col >= 0 && col <= m_maxCols) {
        change(m_cols[static_cast<size_t>(col)]);
    }
}

double SpreadModel::colWidth(int col) const {
    // A negative stored width means the default, the row header default for column 0; outside the
    // sheet the column default is given.
    if (col < 0 || col > m_maxCols) return DefaultColWidth;
    const double w = m_cols[static_cast<size_t>(col)].width;
    if (w >= 0) return w;
    return col == 0 ? DefaultRowHeaderWidth : DefaultColWidth;
}

void SpreadModel::setColWidth(int col, double width) {
    // A negative width is stored as 0.
    width = std::max(width, 0.0);
    eachCol(col, [&](Column& c) { c.width = width; });
    notify(true);
}

double SpreadModel::rowHeight(int row) const {
    if (row < 0 || row > maxRows()) return DefaultRowHeight;
    const double h = m_rows[static_cast<size_t>(row)].height;
    return h >= 0 ? h : DefaultRowHeight;
}

void SpreadModel::setRowHeight(int row, double height) {
    height = std::max(height, 0.0);
    eachRow(row, [&](Row& r) { r.height = height; });
    notify(true);
}

bool SpreadModel::rowHidden(int row) const {
    return row >= 0 && row <= maxRows() && m_rows[static_cast<size_t>(row)].hidden;
}

void SpreadModel::setRowHidden(int row, bool hidden) {
    eachRow(row, [&](Row& r) { r.hidden = hidden; });
    notify(true);
}

bool SpreadModel::colHidden(int col) const {
    return col >= 0 && col <= m_maxCols && m_cols[static_cast<size_t>(col)].hidden;
}

void SpreadModel::setColHidden(int col, bool hidden) {
    eachCol(col, [&](Column& c) { c.hidden = hidden; });
    notify(true);
}

bool SpreadModel::rowPageBreak(int row) const {
    return row >= 1 && row <= maxRows() && m_rows[static_cast<size_t>(row)].pageBreak;
}

void SpreadModel::setRowPageBreak(int row, bool pageBreak) {
    eachRow(row, [&](Row& r) { r.pageBreak = pageBreak; });
    notify(false);
}

std::int16_t SpreadModel::rowItemData(int row) const {
    return row >= 0 && row <= maxRows() ? m_rows[static_cast<size_t>(row)].itemData : std::int16_t(0);
}

// Item data changes emit no signal.
void SpreadModel::setRowItemData(int row, std::int16_t data) {
    eachRow(row, [&](Row& r) { r.itemData = data; });
}

std::int16_t SpreadModel::colItemData(int col) const {
    return col >= 0 && col <= m_maxCols ? m_cols[static_cast<size_t>(col)].itemData : std::int16_t(0);
}

void SpreadModel::setColItemData(int col, std::int16_t data) {
    eachCol(col, [&](Column& c) { c.itemData = data; });
}

double SpreadModel::maxTextRowHeight(int row) const {
    if (row < 0 || row > maxRows()) return 0;
    double tallest = 0;
    for (int col = 0; col <= m_maxCols; ++col) {
        if (colHidden(col)) continue;
        const QString shown = displayText(row, col);
        if (shown.isEmpty()) continue;
        const CellStyle& s = style(row, col);
        const QFontMetricsF metrics(qv::ui::MakeFont(s.fontName, s.fontSize, s.fontBold, s.fontItalic));
        // One line of the cell's font, or the wrapped height within the column width less 4 pixels
        // for multi-line styles and texts with a line break.
        double pixels = metrics.height();
        if (s.multiLine || shown.contains(u'\n')) {
            const double width = std::max(1.0, qv::ui::TwipsToPixelsF(ColWidthToTwips(colWidth(col))) - 4);
            pixels = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, shown).height();
        }
        // 2 pixels of room above and below
        tallest = std::max(tallest, qv::ui::PixelsToTwips(1) * (pixels + 4) / TwipsPerPoint);
    }
    // The result is in points: pixel height plus 4 turned into twips and divided by twips per
    // point; 0 when every visible cell of the row is empty.
    return tallest;
}

// Only the anchor moves; a span starting before `at` keeps its size. Example deleting 2 rows at 5:
// anchors on 5 and 6 are dropped, one on 7 moves to 5, one on 3 stays.
void SpreadModel::shiftSpans(bool rows, int at, int by) {
    std::vector<CellSpan> kept;
    for (CellSpan s : m_spans) {
        int& index = rows ? s.row : s.col;
        if (index >= at) {
            if (by < 0 && index < at - by) continue;   // anchor deleted
            index += by;
        }
        // A span pushed past the last row or column by an insert is dropped.
        if ((rows ? s.row : s.col) <= (rows ? maxRows() : m_maxCols)) kept.push_back(s);
    }
    m_spans = std::move(kept);
    m_spanEndsKnown = m_spanRowsKnown = false;
}

// The row count stays the same: the last count rows fall off the end, their formulas released
// first, and blank rows go in at `row`. count is capped at the rows from `row` to the end; with 10
// rows, insertRows(9, 5) inserts 2 and old rows 9 and 10 are lost.
void SpreadModel::insertRows(int row, int count) {
    if (row < 1 || row > maxRows() || count < 1) return;
    count = std::min(count, maxRows() - row + 1);
    for (int r = maxRows() - count + 1; r <= maxRows(); ++r)
        for (Cell& cell : m_rows[static_cast<size_t>(r)].cells) dropFormula(cell);
    m_rows.erase(m_rows.end() - count, m_rows.end());
    m_rows.insert(m_rows.begin() + row, static_cast<size_t>(count), makeRow());
    // Formulas shift after the rows move, so relocating finds each one at its new place.
    shiftFormulas(true, row, count);
    shiftSpans(true, row, count);
    textsChanged();
    notify(true);
}

// Blank rows are appended so the count stays the same; the deleted rows' formulas are released
// before the erase.
void SpreadModel::deleteRows(int row, int count) {
    if (row < 1 || row > maxRows() || count < 1) return;
    count = std::min(count, maxRows() - row + 1);
    for (int r = row; r < row + count; ++r)
        for (Cell& cell : m_rows[static_cast<size_t>(r)].cells) dropFormula(cell);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    m_rows.insert(m_rows.end(), static_cast<size_t>(count), makeRow());
    shiftFormulas(true, row, -count);
    shiftSpans(true, row, -count);
    textsChanged();
    notify(true);
}

// Like insertRows across every row: the last count cells of each row fall off, blank cells with
// the header style in row 0 and the sheet style elsewhere go in, and the column records move the
// same way.
void SpreadModel::insertCols(int col, int count) {
    if (col < 1 || col > m_maxCols || count < 1) return;
    count = std::min(count, m_maxCols - col + 1);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        auto& cells = m_rows[r].cells;
        for (auto it = cells.end() - count; it != cells.end(); ++it) dropFormula(*it);
        cells.erase(cells.end() - count, cells.end());
        Cell blank;
        blank.style = r == 0 ? m_headerStyle : m_sheetStyle;
        cells.insert(cells.begin() + col, static_cast<size_t>(count), blank);
    }
    m_cols.erase(m_cols.end() - count, m_cols.end());
    Column fresh;
    fresh.style = m_sheetStyle;
    m_cols.insert(m_cols.begin() + col, static_cast<size_t>(count), fresh);
    shiftFormulas(false, col, count);
    shiftSpans(false, col, count);
    textsChanged();
    notify(true);
}

// Like deleteRows across every row, with blank cells and fresh column records appended at the end.
void SpreadModel::deleteCols(int col, int count) {
    if (col < 1 || col > m_maxCols || count < 1) return;
    count = std::min(count, m_maxCols - col + 1);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        auto& cells = m_rows[r].cells;
        for (auto it = cells.begin() + col; it != cells.begin() + col + count; ++it) dropFormula(*it);
        cells.erase(cells.begin() + col, cells.begin() + col + count);
        Cell blank;
        blank.style = r == 0 ? m_headerStyle : m_sheetStyle;
        cells.insert(cells.end(), static_cast<size_t>(count), blank);
    }
    m_cols.erase(m_cols.begin() + col, m_cols.begin() + col + count);
    Column fresh;
    fresh.style = m_sheetStyle;
    m_cols.insert(m_cols.end(), static_cast<size_t>(count), fresh);
    shiftFormulas(false, col, -count);
    shiftSpans(false, col, -count);
    textsChanged();
    notify(true);
}

namespace {

// The key of one cell for sorting: numbers by value, text by collation.
struct SortValue {
    bool isNumber = false;
    double number = 0;
    QCollatorSortKey text;
};

// Built once on first use: Chinese collation for China, numeric mode so digit runs compare by
// value, putting "item2" before "item10".
QCollator& ChineseCollator() {
    static QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

} // namespace

// Returns a permutation: order[k] is the index of the item that goes to place k. Keys are compared
// in turn, a later one only breaking ties of earlier ones, and stable_sort keeps items equal on
// all keys in their old order.
std::vector<int> SpreadModel::sortOrder(int count, const std::vector<SortKey>& keys,
                                        const std::function<const Cell&(int key, int item)>& cellOf) const {
    QCollator& collator = ChineseCollator();
    std::vector<std::vector<SortValue>> values(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        values[k].reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const Cell& cell = cellOf(keys[k].col, i);
            // Number-style cells carry an empty collation key only to fill the field.
            if (m_styles[cell.style].isNumber()) values[k].push_back({true, numberOf(cell.view()), {collator.sortKey({})}});
            else values[k].push_back({false, 0, collator.sortKey(cell.string())});
        }
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const SortValue& x = values[k][static_cast<size_t>(a)];
            const SortValue& y = values[k][static_cast<size_t>(b)];
            int cmp = 0;
            if (x.isNumber && y.isNumber) cmp = x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
            else if (x.isNumber != y.isNumber) cmp = x.isNumber ? -1 : 1;   // numbers before text
            else cmp = x.text.compare(y.text);
            if (cmp != 0) return keys[k].order == SortOrderDescending ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    return order;
}

namespace {

// Keys with a sort order, on an existing row or column.
std::vector<SortKey> UsedKeys(const std::vector<SortKey>& keys, int count) {
    std::vector<SortKey> used;
    for (const SortKey& k : keys)
        if ((k.order == SortOrderAscending || k.order == SortOrderDescending) && k.col >= 1 && k.col <= count)
            used.push_back(k);
    return used;
}

// Puts items first..first+order.size()-1 of `items` into the given order.
template <class T>
void Permute(std::vector<T>& items, int first, const std::vector<int>& order) {
    std::vector<T> moved;
    moved.reserve(order.size());
    for (int i : order) moved.push_back(std::move(items[static_cast<size_t>(first + i)]));
    for (size_t i = 0; i < moved.size(); ++i) items[static_cast<size_t>(first) + i] = std::move(moved[i]);
}

} // namespace

// Whole rows move with their heights, flags and cells; formulas are relocated to their cells but
// their references are not rewritten.
void SpreadModel::sortRows(int row1, int row2, const std::vector<SortKey>& keys) {
    if (row2 < row1) std::swap(row1, row2);
    row1 = std::max(row1, 1);
    row2 = std::min(row2, maxRows());
    const std::vector<SortKey> used = UsedKeys(keys, m_maxCols);
    // Fewer than two rows or no usable key leaves the rows as they are.
    if (row1 >= row2 || used.empty()) return;
    const auto order = sortOrder(row2 - row1 + 1, used, [&](int col, int i) -> const Cell& { return *cellAt(row1 + i, col); });
    Permute(m_rows, row1, order);
    relocateFormulas();
    textsChanged();
    notify(true);
}

// Each key's col names a row here, between 1 and maxRows(). Every row's cells are permuted, header
// row 0 included, together with the column records.
void SpreadModel::sortCols(int col1, int col2, const std::vector<SortKey>& keys) {
    if (col2 < col1) std::swap(col1, col2);
    col1 = std::max(col1, 1);
    col2 = std::min(col2, m_maxCols);
    const std::vector<SortKey> used = UsedKeys(keys, maxRows());
    if (col1 >= col2 || used.empty()) return;
    const auto order = sortOrder(col2 - col1 + 1, used, [&](int row, int i) -> const Cell& { return *cellAt(row, col1 + i); });
    for (Row& row : m_rows) Permute(row.cells, col1, order);
    Permute(m_cols, col1, order);
    relocateFormulas();
    textsChanged();
    notify(true);
}

// ---- spans ----

// A report joins the cells of each document run after run down its rows,
// thousands of spans: one below every span of its columns is added without
// a pass over all of them.
bool SpreadModel::clearOfSpans(const CellSpan& span) {
    // m_spanEnds[c] is the first row below every span covering column c. If each column of the new
    // span ends at or above its top row, every span there lies wholly above it and none can
    // overlap; false only means the full check is needed. Example: a span at row 3, 2 rows,
    // columns 1 and 2 sets ends 5; a new span at row 5 over column 2 is clear.
    if (!m_spanEndsKnown) {
        m_spanEnds.clear();
        for (const CellSpan& s : m_spans) noteSpanEnd(s);
        m_spanEndsKnown = true;
    }
    // Columns past the table have no spans.
    const int last = std::min(span.col + span.cols, static_cast<int>(m_spanEnds.size()));
    for (int c = span.col; c < last; ++c)
        if (m_spanEnds[static_cast<size_t>(c)] > span.row) return false;
    return true;
}

// Ends only grow; spans erased by addSpan leave theirs until a rebuild, which only makes
// clearOfSpans answer false more often.
void SpreadModel::noteSpanEnd(const CellSpan& span) {
    if (m_spanEnds.size() < static_cast<size_t>(span.col + span.cols))
        m_spanEnds.resize(static_cast<size_t>(span.col + span.cols), 0);
    for (int c = span.col; c < span.col + span.cols; ++c)
        m_spanEnds[static_cast<size_t>(c)] = std::max(m_spanEnds[static_cast<size_t>(c)], span.row + span.rows);
}

// Arguments come column first while CellSpan stores row first. Any span overlapping the new one is
// removed; a 1x1 span only removes.
void SpreadModel::addSpan(int col, int row, int numCols, int numRows) {
    if (row < 0 || col < 0 || numCols < 1 || numRows < 1) return;
    const CellSpan added{row, col, numRows, numCols};
    if (!clearOfSpans(added)) {
        const auto gone = std::erase_if(m_spans, [&](const CellSpan& s) {
            return s.row < added.row + added.rows && added.row < s.row + s.rows && s.col < added.col + added.cols &&
                   added.col < s.col + s.cols;
        });
        // Erasing shifts indices in m_spans, so the row index must be rebuilt.
        if (gone > 0) m_spanRowsKnown = false;
    }
    if (numCols * numRows > 1) {
        m_spans.push_back(added);
        noteSpanEnd(added);
        // When the row index is current the new span is added to it directly, so adding thousands
        // of spans down a report rebuilds nothing.
        if (m_spanRowsKnown) indexSpan(m_spans.size() - 1);
    }
    notify(true);
}

// Only a span anchored exactly at the cell goes; erasing shifts indices, so both caches are
// rebuilt on next use.
void SpreadModel::removeSpan(int col, int row) {
    std::erase_if(m_spans, [&](const CellSpan& s) { return s.row == row && s.col == col; });
    m_spanEndsKnown = m_spanRowsKnown = false;
    notify(true);
}

// Lists the span's index under each row it covers; called from const spanAt, as the row lists are
// a cache.
void SpreadModel::indexSpan(std::size_t index) const {
    const CellSpan& s = m_spans[index];
    const auto end = static_cast<std::size_t>(s.row + s.rows);
    if (m_spanRows.size() < end) m_spanRows.resize(end);
    for (auto r = static_cast<std::size_t>(s.row); r < end; ++r) m_spanRows[r].push_back(static_cast<std::uint32_t>(index));
}

// The row index is rebuilt lazily; the row's list is searched for a span containing the column,
// the first one found winning.
std::optional<CellSpan> SpreadModel::spanAt(int row, int col) const {
    if (!m_spanRowsKnown) {
        m_spanRows.clear();
        for (std::size_t i = 0; i < m_spans.size(); ++i) indexSpan(i);
        m_spanRowsKnown = true;
    }
    if (row < 0 || static_cast<std::size_t>(row) >= m_spanRows.size()) return std::nullopt;
    for (const std::uint32_t i : m_spanRows[static_cast<std::size_t>(row)])
        if (m_spans[i].contains(row, col)) return m_spans[i];
    return std::nullopt;
}

void SpreadModel::changeSettings(const std::function<void(SheetSettings&)>& change) {
    // Settings change automatic header texts, so a layout notification follows.
    change(m_settings);
    notify(true);
}

} // namespace grid

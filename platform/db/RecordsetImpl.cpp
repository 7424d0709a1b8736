/*
 * Reads engine statements either into shared RecordsetRows or into a text block for lists, typing
 * each cell by its column's declared type, and implements the record-set cursor over those rows. A
 * set's view is either the identity (every row in read order) or a vector of row indexes built
 * from the filter, the sort and the deleted flags. m_pos indexes that view, with -1 meaning BOF
 * and count() meaning EOF. Edits collect in m_buffer and m_changed and reach the rows, and the
 * table when the set came from a connection, only on Update; most moves finish a pending edit
 * first. After a Delete, m_onDeleted keeps the next MoveNext on the row that slid into the deleted
 * row's place.
 */
#include "platform/db/RecordsetImpl.h"

#include "platform/db/AccessFunctions.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCursor.h"
#include "platform/db/TextBlock.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace qdb {

namespace {

#ifdef __GLIBC__
// A copied set is many small cells, freed together when the set goes. By
// default the allocator hands freed heap past 128 KB back to the system at
// once, and the next copy of the same size faults every page in again: on
// a loaded machine that costs more than the copy itself. The process keeps
// up to 64 MB of freed heap (a set of some 200,000 rows) for the next one.
[[maybe_unused]] const bool kKeepFreedHeap = [] { return mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1; }();
#endif

// Maps the platform's run-time numbers to their messages; any number not listed here is thrown as
// ErrArgument rather than as itself.
[[noreturn]] void fail(int number)
{
    switch (number) {
    case ErrNoCurrentRow: throw DbError(number, QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
    case ErrNotSupported: throw DbError(number, QStringLiteral("对象或提供者不能执行所需的操作。"));
    case ErrItemNotFound: throw DbError(number, QStringLiteral("在对应所需名称或序数的集合中，未找到项目。"));
    case ErrClosed: throw DbError(number, QStringLiteral("对象关闭时，不允许操作。"));
    default: throw DbError(ErrArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
    }
}

// Asks for the text before its byte count, the order in which the count matches the converted
// text, and passes the length so an embedded NUL does not cut the text short.
QString utf8Text(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

// Texts that come again and again down a column (a repair type, a clerk, a
// model) are decoded and stored once: a list decodes, stores and frees each
// once. The last few texts of the column are kept; a column whose texts
// hardly come again (numbers of documents, plates) stops looking after its
// first rows. Text is what a decoded text is kept as (a string, or its
// stretch of a block's characters).
template <class Text>
class RepeatedTexts {
public:
    // A value the engine stores as text; decode(bytes, length) gives a new
    // one, repeat(text) hands on one seen before.
    template <class Decode, class Repeat>
    Text text(sqlite3_value* value, Decode&& decode, Repeat&& repeat)
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const auto length = static_cast<std::size_t>(sqlite3_value_bytes(value));
        // Once switched off, every value is decoded anew without comparing.
        if (m_off) return decode(bytes, static_cast<qsizetype>(length));
        ++m_looks;
        // Compares the engine's raw bytes with up to eight kept texts; on a hit the stored decoded
        // text is handed back and repeat records the reuse.
        for (Slot& slot : m_slots) {
            if (slot.used && slot.bytes.size() == length && std::memcmp(slot.bytes.data(), bytes, length) == 0) {
                ++m_hits;
                repeat(slot.text);
                return slot.text;
            }
        }
        // Checked once, at exactly 64 looks: fewer than 16 hits switches the cache off for the
        // rest of the column. For example, 10 hits gives 40 < 64, so it turns off; 16 hits gives
        // 64, which is not less, so it stays on.
        if (m_looks == TrialRows && m_hits * 4 < m_looks) m_off = true;
        // Slots are overwritten in turn, so the eight most recent misses are kept, not the most
        // used texts.
        Slot& slot = m_slots[m_next];
        m_next = (m_next + 1) % Slots;
        slot.bytes.assign(bytes, length);
        slot.text = decode(bytes, static_cast<qsizetype>(length));
        slot.used = true;
        return slot.text;
    }

private:
    static constexpr int Slots = 8;
    static constexpr int TrialRows = 64;
    // bytes holds the UTF-8 form used for comparing; text holds its decoded form, which is what
    // gets handed out.
    struct Slot {
        std::string bytes;
        Text text{};
        bool used = false;
    };
    std::array<Slot, Slots> m_slots;
    int m_next = 0;
    int m_looks = 0;
    int m_hits = 0;
    bool m_off = false;
};

// A value that fits in 32 bits becomes an int32; a larger one becomes a double, so 3000000000
// comes back as 3e9.
qv::Variant integerValue(sqlite3_int64 i)
{
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
        return qv::Variant(static_cast<std::int32_t>(i));
    return qv::Variant(static_cast<double>(i));
}

// A value assigned to a field, in the field's type.
qv::Variant coerce(const qv::Variant& value, FieldType type)
{
    // Null and Empty stay Null whatever the field type.
    if (value.isNull() || value.isEmpty()) return qv::Variant::null();
    switch (type) {
    case FieldType::Long: return qv::Variant(value.toLong());
    case FieldType::Integer: return qv::Variant(value.toInteger());
    case FieldType::Double: return qv::Variant(value.toDouble());
    case FieldType::Currency: return qv::Variant(value.toCurrency());
    case FieldType::Boolean: return qv::Variant(value.toBool());
    case FieldType::Date:
        // A blank or whitespace-only text given to a date field becomes Null instead of being
        // converted.
        if (value.type() == qv::VarType::String && value.toText().trimmed().isEmpty()) return qv::Variant::null();
        return qv::Variant(value.toDate());
    case FieldType::Text: return qv::Variant(value.toText());
    case FieldType::Unknown: break;
    }
    // A field of Unknown type keeps the value as given.
    return value;
}

// Brackets the names in the SQL that writeRow and Delete build, so names with spaces or reserved
// words are accepted.
QString quoted(const QString& name)
{
    return u'[' + name + u']';
}

} // namespace

// ---- rows -----------------------------------------------------------------

void RecordsetRows::addColumn(const QString& name, FieldType type)
{
    // byName is keyed in lower case for FieldIndex's case-blind lookup; a repeated name keeps its
    // first index, so a lookup reaches the first of the columns while both stay in the set.
    const QString key = name.toLower();
    if (!byName.contains(key)) byName.insert(key, static_cast<int>(columns.size()));
    columns.push_back({name, type});
}

qv::Variant TypedValue(sqlite3_stmt* st, int c, FieldType type)
{
    // The cell once, read through the value calls: every column call looks
    // the cell up again. The connection belongs to one thread, so the
    // unprotected value is read safely.
    sqlite3_value* v = sqlite3_column_value(st, c);
    // SQL NULL is Null in every type, before any conversion.
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL) return qv::Variant::null();
    try {
        switch (type) {
        case FieldType::Long:
            // An integer beyond 32 bits becomes a double through integerValue; a float becomes an
            // int32 only when whole and within range, so 3.0 reads as 3 while 3.5 stays 3.5.
            if (storage == SQLITE_INTEGER) return integerValue(sqlite3_value_int64(v));
            if (storage == SQLITE_FLOAT) {
                const double d = sqlite3_value_double(v);
                if (d == std::trunc(d) && std::fabs(d) <= 2147483647.0) return qv::Variant(static_cast<std::int32_t>(d));
                return qv::Variant(d);
            }
            break;
        case FieldType::Integer:
            if (storage == SQLITE_INTEGER) {
                const auto i = sqlite3_value_int64(v);
                // Values within 16 bits give an int16, larger integers an int32 or a double; a
                // float stays an unrounded double.
                if (i >= -32768 && i <= 32767) return qv::Variant(static_cast<std::int16_t>(i));
                return integerValue(i);
            }
            if (storage == SQLITE_FLOAT) return qv::Variant(sqlite3_value_double(v));
            break;
        case FieldType::Double:
            if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) return qv::Variant(sqlite3_value_double(v));
            break;
        case FieldType::Currency:
            if (storage == SQLITE_INTEGER) return qv::Variant(qv::Currency::fromInt(sqlite3_value_int64(v)));
            if (storage == SQLITE_FLOAT) {
                // A stored amount is the nearest double of a four-decimal
                // value: clear of a half ten-thousandth, it rounds the same
                // directly as through the general rule.
                const double d = sqlite3_value_double(v);
                // Below 1e11 the scaled amount stays under 1e15, where doubles still hold every
                // whole number exactly. If the scaled value lies within a quarter of a whole
                // number, that whole number becomes the raw amount: 12.34 scales to within a hair
                // of 123400, giving 12.3400. Anything else takes fromDouble's general rule.
                if (std::fabs(d) < 1e11) {
                    const double scaled = d * 10000.0;
                    const double whole = std::nearbyint(scaled);
                    if (std::fabs(scaled - whole) < 0.25)
                        return qv::Variant(qv::Currency::fromRaw(static_cast<std::int64_t>(whole)));
                }
                return qv::Variant(qv::Currency::fromDouble(d));
            }
            // Text that fromText cannot read falls through and stays text.
            if (storage == SQLITE_TEXT) {
                if (const auto money = qv::Currency::fromText(utf8Text(v))) return qv::Variant(*money);
            }
            break;
        case FieldType::Boolean:
            // Any nonzero number is true. Text may be True or False in any letter case, or a
            // number; any other text stays text instead of failing.
            if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) return qv::Variant(sqlite3_value_double(v) != 0.0);
            if (storage == SQLITE_TEXT) {
                const QString text = utf8Text(v).trimmed();
                if (text.compare(u"True", Qt::CaseInsensitive) == 0) return qv::Variant(true);
                if (text.compare(u"False", Qt::CaseInsensitive) == 0) return qv::Variant(false);
                bool ok = false;
                const double d = text.toDouble(&ok);
                if (ok) return qv::Variant(d != 0.0);
                return qv::Variant(text);
            }
            break;
        case FieldType::Date:
            // Blank text becomes Null and text the date rule cannot read stays text; a date stored
            // as a number falls to its stored form below.
            if (storage == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
                const int length = sqlite3_value_bytes(v);
                DateParts parts;
                if (ParseDateText(text, length, parts)) return qv::Variant(parts.toDateTime());
                const QString value = QString::fromUtf8(text, length);
                if (value.trimmed().isEmpty()) return qv::Variant::null();
                return qv::Variant(value);
            }
            break;
        case FieldType::Text:
            // Numbers in a text column come back as text: integers in decimal, floats in the
            // general format.
            if (storage == SQLITE_INTEGER) return qv::Variant(QString::number(sqlite3_value_int64(v)));
            if (storage == SQLITE_FLOAT) return qv::Variant(qv::FormatGeneral(sqlite3_value_double(v)));
            break;
        case FieldType::Unknown: break;
        }
    } catch (const qv::ValueError&) {
        // A value the type cannot hold falls through to its stored form.
    }
    // Every case not returned above lands here: integers through integerValue, floats as doubles,
    // and anything else decoded from UTF-8.
    switch (storage) {
    case SQLITE_INTEGER: return integerValue(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return qv::Variant(sqlite3_value_double(v));
    default: return qv::Variant(utf8Text(v));
    }
}

namespace {

// An expression column has no declared type and is Unknown, so its cells keep their stored form.
std::vector<FieldType> ColumnTypes(sqlite3_stmt* st)
{
    std::vector<FieldType> types;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const char* declared = sqlite3_column_decltype(st, c);
        types.push_back(declared ? FieldTypeOfDeclared(QString::fromUtf8(declared)) : FieldType::Unknown);
    }
    return types;
}

// Steps to the next row: false at the end (done then says so); throws the
// engine's error.
bool NextRow(sqlite3_stmt* st, bool* done)
{
    // Any code other than a row or a clean end throws with the connection's message. done is set
    // only on a clean end, so a caller that stops at maxRows sees it stay false.
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        if (done) *done = true;
        return false;
    }
    throw DbError::FromEngine(rc, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st))));
}

// Adds the text TypedValue(...).toTextOrEmpty() gives, without the value
// in between where the stored form allows: a text in a text column (or one
// of no type), a date stored in one of the forms the date rule reads.
void AddCellText(sqlite3_stmt* st, int c, FieldType type, RepeatedTexts<TextBlock::Span>& repeated, TextBlock& block)
{
    // A text cell in a text or untyped column goes into the block through the column's
    // repeated-text cache, so a repeated text reuses the earlier span.
    sqlite3_value* v = sqlite3_column_value(st, c);
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        if (type == FieldType::Text || type == FieldType::Unknown) {
            repeated.text(
                v, [&block](const char* bytes, qsizetype length) { return block.AddUtf8(bytes, length); },
                [&block](const TextBlock::Span& span) { block.Repeat(span); });
            return;
        }
        // A date text the date rule reads is written straight into the block in the date text
        // form, sized first from its time parts.
        if (type == FieldType::Date) {
            DateParts p;
            if (ParseDateText(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), p)) {
                block.Make(qv::DateValueTextLength(p.hour, p.minute, p.second), [&p](QChar* out) {
                    qv::PutDateValueText(out, p.year, p.month, p.day, p.hour, p.minute, p.second);
                });
                return;
            }
        }
    }
    // Every other cell goes through TypedValue, so the text matches what Value would show for that
    // cell.
    block.Add(TypedValue(st, c, type).toTextOrEmpty());
}

} // namespace

// Reads up to maxRows rows (all rows when maxRows is negative, none when it is 0). The reserve is
// capped at 4096 rows: with maxRows 100 and 5 columns it reserves 500 cells, while a huge maxRows
// reserves no more than 4096 rows' worth.
void ReadTexts(sqlite3_stmt* st, int maxRows, bool* done, TextBlock& block)
{
    if (done) *done = false;
    const std::vector<FieldType> types = ColumnTypes(st);
    const int columns = static_cast<int>(types.size());
    std::vector<RepeatedTexts<TextBlock::Span>> repeated(types.size());
    block.clear();
    block.columns = columns;
    if (maxRows > 0) block.reserve(std::size_t(std::min(maxRows, 4096)) * types.size());
    while ((maxRows < 0 || block.rows < maxRows) && NextRow(st, done)) {
        for (int c = 0; c < columns; ++c) AddCellText(st, c, types[std::size_t(c)], repeated[std::size_t(c)], block);
        ++block.rows;
    }
    block.Finish();
}

// Cells are stored row after row, and deleted is sized once all rows are read. The repeat callback
// does nothing here, because returning the stored QString shares its data.
std::shared_ptr<RecordsetRows> ReadRows(sqlite3_stmt* st, int maxRows, bool* done)
{
    if (done) *done = false;
    auto rows = std::make_shared<RecordsetRows>();
    const std::vector<FieldType> types = ColumnTypes(st);
    const int columns = static_cast<int>(types.size());
    std::vector<RepeatedTexts<QString>> repeated(types.size());
    for (int c = 0; c < columns; ++c) rows->addColumn(QString::fromUtf8(sqlite3_column_name(st, c)), types[std::size_t(c)]);
    while ((maxRows < 0 || rows->rowCount < maxRows) && NextRow(st, done)) {
        for (int c = 0; c < columns; ++c) {
            // A text stays a text in a text column and in one of no type.
            if (types[c] == FieldType::Text || types[c] == FieldType::Unknown) {
                sqlite3_value* v = sqlite3_column_value(st, c);
                if (sqlite3_value_type(v) == SQLITE_TEXT) {
                    rows->cells.push_back(qv::Variant(repeated[std::size_t(c)].text(
                        v, [](const char* bytes, qsizetype length) { return QString::fromUtf8(bytes, length); },
                        [](const QString&) {})));
                    continue;
                }
            }
            rows->cells.push_back(TypedValue(st, c, types[c]));
        }
        ++rows->rowCount;
    }
    rows->deleted.assign(rows->rowCount, false);
    return rows;
}

// ---- the set --------------------------------------------------------------

RecordsetImpl::RecordsetImpl(std::shared_ptr<RecordsetRows> rows)
    : qv::ComObject<Recordset>(DbModule()), m_rows(std::move(rows))
{
    // Starts with the identity view, with the first row current.
    rebuildView(std::nullopt);
}

void* RecordsetImpl::queryInterface(const qv::Guid& iid)
{
    // Answers only IID_Recordset here; any other id gives nullptr.
    if (iid == IID_Recordset) return static_cast<Recordset*>(this);
    return nullptr;
}

void RecordsetImpl::requireOpen() const
{
    if (!m_open) fail(ErrClosed);
}

void RecordsetImpl::requireEditable() const
{
    requireOpen();
    if (!Editable()) fail(ErrNotSupported);
}

ObjectState RecordsetImpl::State() const
{
    return m_open ? ObjectState::Open : ObjectState::Closed;
}

// A pending edit is dropped without being written; a second Close throws ErrClosed.
void RecordsetImpl::Close()
{
    requireOpen();
    m_open = false;
    m_edit = EditMode::None;
    m_view.clear();
}

bool RecordsetImpl::Editable() const
{
    // A set built in memory has no connection and is always editable; a set read from a statement
    // is editable only when opened as Editable.
    return !m_rows->connection || m_rows->kind == RecordsetKind::Editable;
}

QString RecordsetImpl::Source() const
{
    return m_rows->sql;
}

// The identity view counts every row read or added; rebuildView chooses it only while no row is
// deleted.
int RecordsetImpl::count() const
{
    return m_identity ? m_rows->rowCount : static_cast<int>(m_view.size());
}

// Maps a view position to a row index in m_rows; callers check the range first.
int RecordsetImpl::rowAt(int position) const
{
    return m_identity ? position : m_view[std::size_t(position)];
}

// With no filter, no sort and no deletion the view is the identity, and keepRow stays current when
// it is in range. Otherwise the view holds the undeleted rows that pass the filter, stable-sorted
// so that ties keep their read order; keepRow stays current if it is still in the view, and
// otherwise position 0 becomes current.
void RecordsetImpl::rebuildView(std::optional<int> keepRow)
{
    m_onDeleted = false;
    if (!m_filter && m_sort.empty() && m_rows->deletedCount == 0) {
        m_identity = true;
        m_view.clear();
        m_pos = keepRow && *keepRow < m_rows->rowCount ? *keepRow : 0;
        return;
    }
    m_identity = false;
    m_view.clear();
    const auto& rows = *m_rows;
    for (int r = 0; r < rows.rowCount; ++r) {
        if (rows.deleted[std::size_t(r)]) continue;
        if (m_filter && !m_filter->Matches([&](int field) -> const qv::Variant& { return rows.cell(r, field); }))
            continue;
        m_view.push_back(r);
    }
    if (!m_sort.empty()) {
        // Keys are compared in order and the first nonzero comparison decides, reversed for DESC.
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (const auto& [field, descending] : m_sort) {
                const int c = Criteria::CompareValues(rows.cell(a, field), rows.cell(b, field));
                if (c != 0) return descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    m_pos = 0;
    if (keepRow) {
        const auto it = std::find(m_view.begin(), m_view.end(), *keepRow);
        if (it != m_view.end()) m_pos = static_cast<int>(it - m_view.begin());
    }
}

bool RecordsetImpl::BOF() const
{
    requireOpen();
    // An empty set is both BOF and EOF.
    return count() == 0 || m_pos < 0;
}

bool RecordsetImpl::Eof() const
{
    requireOpen();
    return count() == 0 || m_pos >= count();
}

// A move writes a pending edit through Update before moving, so when Update throws, the move
// throws and the cursor stays where it was.
void RecordsetImpl::finishPendingEdit()
{
    if (m_edit != EditMode::None) Update();
}

void RecordsetImpl::MoveFirst()
{
    requireOpen();
    finishPendingEdit();
    m_onDeleted = false;
    m_pos = 0;
}

void RecordsetImpl::MoveLast()
{
    requireOpen();
    finishPendingEdit();
    m_onDeleted = false;
    // On an empty set this gives -1, which is BOF.
    m_pos = count() - 1;
}

void RecordsetImpl::MoveNext()
{
    requireOpen();
    if (Eof()) fail(ErrNoCurrentRow);
    finishPendingEdit();
    if (m_onDeleted) m_onDeleted = false;   // the deleted row's place already holds the next row
    else ++m_pos;
}

void RecordsetImpl::MovePrevious()
{
    requireOpen();
    if (BOF()) fail(ErrNoCurrentRow);
    finishPendingEdit();
    m_onDeleted = false;
    --m_pos;
}

void RecordsetImpl::Move(int rows)
{
    requireOpen();
    // Move(0) returns without writing a pending edit.
    if (rows == 0) return;
    finishPendingEdit();
    // The sum is computed in long long so a huge count cannot overflow, then clamped to -1 or
    // count(): at position 2 of 5 rows, Move(10) ends at 5, which is EOF. After a Delete, a
    // forward move counts from the row that slid into place, so from deleted position 2, Move(1)
    // lands on 2.
    long long target = static_cast<long long>(m_pos) + rows;
    if (m_onDeleted && rows > 0) --target;
    m_onDeleted = false;
    if (target < 0) target = -1;
    if (target > count()) target = count();
    m_pos = static_cast<int>(target);
}

int RecordsetImpl::RecordCount() const
{
    requireOpen();
    return count();
}

int RecordsetImpl::AbsolutePosition() const
{
    requireOpen();
    if (count() == 0) return PositionUnknown;
    if (m_pos < 0) return PositionBOF;
    if (m_pos >= count()) return PositionEOF;
    return m_pos + 1;
}

void RecordsetImpl::SetAbsolutePosition(int position)
{
    requireOpen();
    // The range is checked before the pending edit is written; position 1 maps to view position 0.
    if (position < 1 || position > count()) fail(ErrArgument);
    finishPendingEdit();
    m_onDeleted = false;
    m_pos = position - 1;
}

int RecordsetImpl::PageSize() const
{
    return m_pageSize;
}

void RecordsetImpl::SetPageSize(int rows)
{
    // Has no open check, so it also works on a closed set.
    if (rows < 1) fail(ErrArgument);
    m_pageSize = rows;
}

int RecordsetImpl::PageCount() const
{
    requireOpen();
    // Rounds up: 23 rows in pages of 10 gives 3 pages, and an empty set gives 0.
    return (count() + m_pageSize - 1) / m_pageSize;
}

int RecordsetImpl::AbsolutePage() const
{
    requireOpen();
    if (count() == 0) return PositionUnknown;
    if (m_pos < 0) return PositionBOF;
    if (m_pos >= count()) return PositionEOF;
    // With pages of 10, view position 22 (row 23) is on page 3.
    return m_pos / m_pageSize + 1;
}

void RecordsetImpl::SetAbsolutePage(int page)
{
    requireOpen();
    if (page < 1 || page > PageCount()) fail(ErrArgument);
    finishPendingEdit();
    m_onDeleted = false;
    // Page 3 with pages of 10 makes view position 20, the 21st row, current.
    m_pos = (page - 1) * m_pageSize;
}

qv::Variant RecordsetImpl::Filter() const
{
    // With no filter this reads as a Long 0; otherwise it returns the text exactly as it was set.
    if (!m_filter) return qv::Variant(std::int32_t(0));
    return qv::Variant(m_filterText);
}

void RecordsetImpl::SetFilter(const qv::Variant& criteria)
{
    requireOpen();
    finishPendingEdit();
    // Null, Empty, a numeric 0 and blank text all remove the filter; any other number throws
    // ErrArgument.
    if (criteria.isNull() || criteria.isEmpty()) {
        m_filter.reset();
        m_filterText.clear();
    } else if (criteria.isNumeric()) {
        if (criteria.toDouble() != 0) fail(ErrArgument);
        m_filter.reset();
        m_filterText.clear();
    } else {
        const QString text = criteria.toText();
        if (text.trimmed().isEmpty()) {
            m_filter.reset();
            m_filterText.clear();
        } else {
            // Parse resolves the field names now, so a bad criterion throws before the old filter
            // is replaced. Whatever is set, the view restarts at its first row.
            m_filter = Criteria::Parse(text, [this](const QString& name) { return FieldIndex(name); });
            m_filterText = text;
        }
    }
    rebuildView(std::nullopt);
}

QString RecordsetImpl::Sort() const
{
    return m_sortText;
}

void RecordsetImpl::SetSort(const QString& sort)
{
    requireOpen();
    finishPendingEdit();
    std::vector<std::pair<int, bool>> keys;
    // Each comma-separated key is a name, bracketed or not, optionally followed by ASC or DESC.
    // Anything else throws ErrArgument and an unknown name throws ErrItemNotFound, both before the
    // current sort changes.
    for (const QString& part : sort.split(u',', Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(u' ');
        if (words.isEmpty() || words.first().isEmpty()) continue;
        bool descending = false;
        if (words.size() == 2 && words[1].compare(u"DESC", Qt::CaseInsensitive) == 0) descending = true;
        else if (words.size() == 2 && words[1].compare(u"ASC", Qt::CaseInsensitive) == 0) descending = false;
        else if (words.size() != 1) fail(ErrArgument);
        QString name = words[0];
        if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
        const int field = FieldIndex(name);
        if (field < 0) fail(ErrItemNotFound);
        keys.emplace_back(field, descending);
    }
    // The current row stays current in the new order, unless it was just deleted or the cursor is
    // off either end.
    const std::optional<int> current = m_pos >= 0 && m_pos < count() && !m_onDeleted ? std::optional<int>(rowAt(m_pos)) : std::nullopt;
    m_sort = std::move(keys);
    // A text holding no keys clears the sort and reads back as empty; otherwise the text is kept
    // as given, for Sort and for Requery.
    m_sortText = m_sort.empty() ? QString() : sort;
    rebuildView(current);
}

void RecordsetImpl::Find(const QString& criteria, int skip, SearchDirection direction)
{
    requireOpen();
    finishPendingEdit();
    // Parsed after any pending edit is written, so a bad criterion throws with the position
    // unchanged.
    const Criteria c = Criteria::Parse(criteria, [this](const QString& name) { return FieldIndex(name); });
    const int step = direction == SearchDirection::Forward ? 1 : -1;
    int position = m_pos;
    // The start is clamped into the view, so from EOF of 5 rows a backward search starts at
    // position 4; on an empty set the loop never runs.
    if (position < 0) position = 0;
    if (position >= count()) position = count() - 1;
    // After a delete the deleted row's place holds the next row: the search starts there.
    m_onDeleted = false;
    position += skip * step;
    const auto& rows = *m_rows;
    for (; position >= 0 && position < count(); position += step) {
        const int r = rowAt(position);
        if (c.Matches([&](int field) -> const qv::Variant& { return rows.cell(r, field); })) {
            m_pos = position;
            return;
        }
    }
    m_pos = step > 0 ? count() : -1;
}

// Shares m_rows, so an edit or delete through either copy reaches the other.
qv::ComPtr<Recordset> RecordsetImpl::Clone()
{
    requireOpen();
    return qv::ComPtr<Recordset>::attach(new RecordsetImpl(m_rows));
}

void RecordsetImpl::Requery()
{
    requireOpen();
    // A set built in memory has no statement to read again.
    if (!m_rows->connection) fail(ErrNotSupported);
    // A pending edit is dropped, not written.
    m_edit = EditMode::None;
    auto& connection = *m_rows->connection;
    auto fresh = connection.Read(m_rows->sql, m_rows->params);
    fresh->connection = m_rows->connection;
    fresh->sql = m_rows->sql;
    fresh->params = m_rows->params;
    fresh->kind = m_rows->kind;
    fresh->table = m_rows->table;
    // Only this copy moves to the fresh rows; clones keep the rows they already share.
    m_rows = std::move(fresh);
    // Filter and sort name their fields again in the new rows.
    const auto resolve = [this](const QString& name) { return FieldIndex(name); };
    if (m_filter) m_filter = Criteria::Parse(m_filterText, resolve);
    if (!m_sort.empty()) {
        const QString sort = m_sortText;
        // Clearing first makes SetSort resolve the kept sort text again against the new columns.
        m_sort.clear();
        SetSort(sort);
    }
    rebuildView(std::nullopt);
}

int RecordsetImpl::FieldCount() const
{
    requireOpen();
    return static_cast<int>(m_rows->columns.size());
}

void RecordsetImpl::checkField(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_rows->columns.size())) fail(ErrItemNotFound);
}

QString RecordsetImpl::FieldName(int index) const
{
    requireOpen();
    checkField(index);
    return m_rows->columns[std::size_t(index)].name;
}

FieldType RecordsetImpl::FieldTypeOf(int index) const
{
    requireOpen();
    checkField(index);
    return m_rows->columns[std::size_t(index)].type;
}

int RecordsetImpl::FieldIndex(const QString& name) const
{
    // Also works on a closed set.
    return m_rows->byName.value(name.toLower(), -1);
}

int RecordsetImpl::fieldOrThrow(const QString& name) const
{
    const int index = FieldIndex(name);
    if (index < 0) fail(ErrItemNotFound);
    return index;
}

const qv::Variant& RecordsetImpl::current(int index) const
{
    requireOpen();
    checkField(index);
    // During an edit or an AddNew the buffer answers, so a value set before Update reads back at
    // once.
    if (m_edit != EditMode::None) return m_buffer[std::size_t(index)];
    if (m_onDeleted || m_pos < 0 || m_pos >= count()) fail(ErrNoCurrentRow);
    const int row = rowAt(m_pos);
    // A row another copy deleted is gone for this one too.
    if (m_rows->deleted[std::size_t(row)]) fail(ErrNoCurrentRow);
    return m_rows->cell(row, index);
}

qv::Variant RecordsetImpl::Value(int index) const
{
    return current(index);
}

void RecordsetImpl::RowTexts(std::vector<QString>& texts) const
{
    // FieldCount's open check comes first; a set with no fields gives an empty vector, even off
    // either end.
    const int fields = FieldCount();
    texts.resize(std::size_t(fields));
    if (fields == 0) return;
    (void)current(0);   // the row's checks, once for all its fields
    if (m_edit != EditMode::None) {
        for (int f = 0; f < fields; ++f) texts[std::size_t(f)] = m_buffer[std::size_t(f)].toTextOrEmpty();
        return;
    }
    const int row = rowAt(m_pos);
    for (int f = 0; f < fields; ++f) texts[std::size_t(f)] = m_rows->cell(row, f).toTextOrEmpty();
}

qv::Variant RecordsetImpl::Value(const QString& name) const
{
    requireOpen();
    return Value(fieldOrThrow(name));
}

void RecordsetImpl::SetValue(int index, const qv::Variant& value)
{
    requireEditable();
    checkField(index);
    // The first SetValue on a row copies the whole row into the buffer and starts an Edit; later
    // calls change only their own field.
    if (m_edit == EditMode::None) {
        if (m_onDeleted || m_pos < 0 || m_pos >= count()) fail(ErrNoCurrentRow);
        const int row = rowAt(m_pos);
        m_buffer.clear();
        for (std::size_t f = 0; f < m_rows->columns.size(); ++f) m_buffer.push_back(m_rows->cell(row, int(f)));
        m_changed.assign(m_rows->columns.size(), false);
        m_edit = EditMode::Edit;
    }
    // The value is converted to the field's type right away, and the field is marked so writeRow
    // sends only changed columns.
    m_buffer[std::size_t(index)] = coerce(value, m_rows->columns[std::size_t(index)].type);
    m_changed[std::size_t(index)] = true;
}

void RecordsetImpl::SetValue(const QString& name, const qv::Variant& value)
{
    requireEditable();
    SetValue(fieldOrThrow(name), value);
}

void RecordsetImpl::AddNew()
{
    requireEditable();
    finishPendingEdit();
    // The new row starts all Null with nothing marked changed, so an Update with no SetValue
    // inserts DEFAULT VALUES.
    m_buffer.assign(m_rows->columns.size(), qv::Variant::null());
    m_changed.assign(m_rows->columns.size(), false);
    m_edit = EditMode::Add;
    m_onDeleted = false;
}

void RecordsetImpl::CancelUpdate()
{
    requireOpen();
    // Dropping the buffer leaves the row's stored values as they were.
    m_edit = EditMode::None;
}

// For a set read from a connection the table is written first, and only then are the shared rows
// changed, so a statement that throws leaves the rows as they were and the edit pending.
void RecordsetImpl::writeRow()
{
    auto& rows = *m_rows;
    const auto fields = rows.columns.size();
    if (rows.connection) {
        if (rows.table.isEmpty()) fail(ErrNotSupported);
        auto& connection = *rows.connection;
        QStringList names;
        Params values;
        for (std::size_t f = 0; f < fields; ++f) {
            if (!m_changed[f]) continue;
            names << quoted(rows.columns[f].name);
            values.push_back(m_buffer[f]);
        }
        // The key must be a field named ID, in any letter case; updates and deletes are refused
        // without it.
        const int key = FieldIndex(QStringLiteral("ID"));
        if (m_edit == EditMode::Add) {
            QString sql = QStringLiteral("INSERT INTO ") + quoted(rows.table);
            if (names.isEmpty()) {
                sql += QStringLiteral(" DEFAULT VALUES");
            } else {
                QStringList marks;
                for (qsizetype k = 0; k < names.size(); ++k) marks << QStringLiteral("?");
                sql += QStringLiteral(" (") + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
            }
            connection.Execute(sql, values);
            // Read the new row back: its identity and the defaults the table gave it.
            const Params id{qv::Variant(static_cast<double>(connection.LastInsertId()))};
            auto fresh = connection.Read(QStringLiteral("SELECT * FROM ") + quoted(rows.table)
                                             + QStringLiteral(" WHERE rowid = ?"),
                                         id);
            if (fresh->rowCount == 1) {
                for (std::size_t f = 0; f < fields; ++f) {
                    const int source = fresh->byName.value(rows.columns[f].name.toLower(), -1);
                    if (source >= 0) m_buffer[f] = coerce(fresh->cell(0, source), rows.columns[f].type);
                }
            }
        } else if (!names.isEmpty()) {
            if (key < 0) fail(ErrNotSupported);
            const qv::Variant id = rows.cell(rowAt(m_pos), key);
            QStringList assignments;
            for (const QString& name : names) assignments << name + QStringLiteral("=?");
            values.push_back(id);
            const int changed = connection.Execute(QStringLiteral("UPDATE ") + quoted(rows.table) + QStringLiteral(" SET ")
                                                       + assignments.join(u',') + QStringLiteral(" WHERE ")
                                                       + quoted(rows.columns[std::size_t(key)].name) + QStringLiteral("=?"),
                                                   values);
            // No row had that ID, so nothing was written.
            if (changed == 0) fail(ErrNoCurrentRow);
        }
    }
    // The new row is appended and becomes current, at the end of a filtered or sorted view too,
    // whether or not it passes the filter.
    if (m_edit == EditMode::Add) {
        rows.cells.append(m_buffer.begin(), m_buffer.end());
        rows.deleted.push_back(false);
        ++rows.rowCount;
        if (m_identity) {
            m_pos = rows.rowCount - 1;
        } else {
            m_view.push_back(rows.rowCount - 1);
            m_pos = static_cast<int>(m_view.size()) - 1;
        }
    } else {
        const int row = rowAt(m_pos);
        // The whole buffer is copied back, so unchanged fields keep the values copied when the
        // edit began.
        for (std::size_t f = 0; f < fields; ++f) rows.cell(row, int(f)) = m_buffer[f];
    }
}

void RecordsetImpl::Update()
{
    requireEditable();
    // With no pending edit, nothing happens.
    if (m_edit == EditMode::None) return;
    writeRow();   // on failure the edit stays pending
    m_edit = EditMode::None;
}

void RecordsetImpl::Delete()
{
    requireEditable();
    // During an AddNew, Delete only discards the new row.
    if (m_edit == EditMode::Add) {
        m_edit = EditMode::None;
        return;
    }
    m_edit = EditMode::None;
    if (m_onDeleted || m_pos < 0 || m_pos >= count()) fail(ErrNoCurrentRow);
    auto& rows = *m_rows;
    const int row = rowAt(m_pos);
    if (rows.connection) {
        if (rows.table.isEmpty()) fail(ErrNotSupported);
        const int key = FieldIndex(QStringLiteral("ID"));
        if (key < 0) fail(ErrNotSupported);
        rows.connection->Execute(QStringLiteral("DELETE FROM ") + quoted(rows.table) + QStringLiteral(" WHERE ")
                                     + quoted(rows.columns[std::size_t(key)].name) + QStringLiteral("=?"),
                                 {rows.cell(row, key)});
    }
    // The table row goes first by its ID; then the row is flagged deleted in the shared rows and
    // erased from this view, and its position now holds the next row.
    rows.deleted[std::size_t(row)] = true;
    ++rows.deletedCount;
    // When leaving the identity, the view is rebuilt from the undeleted rows plus the one being
    // deleted, so erasing at m_pos removes exactly that row.
    if (m_identity) {
        m_identity = false;
        m_view.clear();
        for (int r = 0; r < rows.rowCount; ++r)
            if (!rows.deleted[std::size_t(r)] || r == row) m_view.push_back(r);
    }
    m_view.erase(m_view.begin() + m_pos);
    m_onDeleted = true;
}

void RecordsetImpl::AppendField(const QString& name, FieldType type)
{
    requireOpen();
    // Only for a set built in memory, before any row exists and outside an edit, because cells are
    // stored row by row with a fixed number of columns.
    if (m_rows->connection || m_rows->rowCount > 0 || m_edit != EditMode::None) fail(ErrNotSupported);
    m_rows->addColumn(name, type);
}

} // namespace qdb

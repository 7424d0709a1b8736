/*
 * Implements the column layout and the record base over it. A RecordLayout is built once from its
 * column descriptors and works out the save order and the ID column. A RecordBase keeps one value
 * per column, in the same order as the layout's columns. A load puts a record set in m_rs, Refresh
 * counts its rows into m_count, and each successful move calls LoadFields. LoadFields converts
 * every column through its text and records the raw row in m_asRead. Save raises VerifyData,
 * rebuilds the save lists in save order, then adds the row, or edits or deletes it over the row as
 * read.
 */
#include "records/RecordBase.h"

#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"
#include "platform/db/DbError.h"
#include "records/clsDictSQL.h"
#include "records/RowMoves.h"

#include <algorithm>

namespace records {

namespace {

// Leading and trailing blanks of a loaded text.
QString TrimBlanks(const QString& text)
{
    // Only the space character is stripped, not tabs or line breaks: "  ab " gives "ab", and text
    // of nothing but spaces gives the empty text because start meets end.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
    return text.mid(start, end - start);
}

// The text a loaded value is read through. A Boolean column gives its
// number (-1 or 0), so that it reads back through the leading-number rule.
QString TextOf(const qv::Variant& raw)
{
    // "-1" reads back through Val as -1, which is not 0, so a loaded true Boolean still converts
    // to true for any target type.
    if (raw.type() == qv::VarType::Boolean) return raw.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return raw.toTextOrEmpty();
}

// The value kind a save sends with a property of that type.
std::int32_t KindOf(PropType type)
{
    // Currency, Double, Integer and Long all fall to the default, so every number is saved with
    // the WwLong kind.
    switch (type) {
    case PropType::Boolean: return vkStore::WwLogic;
    case PropType::String: return vkStore::WwText;
    default: return vkStore::WwLong;
    }
}

// The value each property holds before any load, so Field works on a fresh object.
qv::Variant Initial(PropType type)
{
    switch (type) {
    case PropType::Boolean: return qv::Variant(false);
    case PropType::Currency: return qv::Variant(qv::Currency());
    case PropType::Double: return qv::Variant(0.0);
    case PropType::Integer: return qv::Variant(std::int16_t(0));
    case PropType::Long: return qv::Variant(std::int32_t(0));
    case PropType::String: return qv::Variant(QString());
    }
    // Reached only by a type value outside the listed enumerators; it gives an empty variant.
    return {};
}

} // namespace

// ---------------------------------------------------------------- layout

RecordLayout::RecordLayout(const char* cls, const char* table, std::initializer_list<ColumnDef> defs)
    : className(QString::fromLatin1(cls)), tableName(QString::fromLatin1(table)), columns(defs)
{
    // saveOrder collects only columns with a save place above 0. idIndex ends on the last column
    // named ID in any case, and stays -1 when there is none.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        if (columns[static_cast<std::size_t>(i)].save > 0) saveOrder.push_back(i);
        if (QString::fromLatin1(columns[static_cast<std::size_t>(i)].column).compare(u"ID", Qt::CaseInsensitive) == 0)
            idIndex = i;
    }
    // Sorts indices by save place: saves 2, 0, 1 on columns 0, 1, 2 give saveOrder {2, 0}.
    std::sort(saveOrder.begin(), saveOrder.end(), [this](int a, int b) {
        return columns[static_cast<std::size_t>(a)].save < columns[static_cast<std::size_t>(b)].save;
    });
}

QString RecordLayout::propertyName(int index) const
{
    const ColumnDef& def = columns[static_cast<std::size_t>(index)];
    return QString::fromLatin1(def.property ? def.property : def.column);
}

// Linear search by column name or property name. When two columns share a name, the earlier column
// wins.
int RecordLayout::indexOf(const QString& name) const
{
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        if (name.compare(QLatin1String(columns[static_cast<std::size_t>(i)].column), Qt::CaseInsensitive) == 0
            || name.compare(propertyName(i), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- base

RecordBase::RecordBase(const RecordLayout& layout) : m_layout(layout)
{
    // m_values runs parallel to layout.columns. Every *At accessor and LoadFields rely on index i
    // meaning the same column in both.
    m_values.reserve(layout.columns.size());
    for (const ColumnDef& def : layout.columns) m_values.push_back(Initial(def.type));
}

RecordBase::~RecordBase() = default;

qv::Variant RecordBase::Field(const QString& name) const
{
    const int i = m_layout.indexOf(name);
    // An unknown name throws ErrItemNotFound rather than returning an empty value.
    if (i < 0) throw qv::ValueError(qdb::ErrItemNotFound, QStringLiteral("对象不支持该属性或方法"));
    return m_values[static_cast<std::size_t>(i)];
}

void RecordBase::SetField(const QString& name, const qv::Variant& value)
{
    const int i = m_layout.indexOf(name);
    if (i < 0) throw qv::ValueError(qdb::ErrItemNotFound, QStringLiteral("对象不支持该属性或方法"));
    m_values[static_cast<std::size_t>(i)] = Converted(m_layout.columns[static_cast<std::size_t>(i)].type, value);
}

// SetField's path: the variant's own conversions. Loads use ConvertThroughText instead.
qv::Variant RecordBase::Converted(PropType type, const qv::Variant& value)
{
    switch (type) {
    case PropType::Boolean: return qv::Variant(value.toBool());
    case PropType::Currency: return qv::Variant(value.toCurrency());
    case PropType::Double: return qv::Variant(value.toDouble());
    case PropType::Integer: return qv::Variant(value.toInteger());
    case PropType::Long: return qv::Variant(value.toLong());
    case PropType::String: return qv::Variant(value.toTextOrEmpty());
    }
    return value;
}

qv::Variant RecordBase::ConvertThroughText(PropType type, const qv::Variant& raw)
{
    const QString text = TextOf(raw);
    switch (type) {
    // The text's leading number decides: "-1" gives true, and "" gives 0 and so false.
    case PropType::Boolean: return qv::Variant(qv::Val(text) != 0.0);
    case PropType::Currency: {
        // An exact decimal text keeps every digit up to the fourth decimal.
        if (const auto exact = qv::Currency::fromText(text.trimmed())) return qv::Variant(*exact);
        return qv::Variant(qv::Currency::fromDouble(qv::Val(text)));
    }
    case PropType::Double: return qv::Variant(qv::Val(text));
    // Val takes the leading number and CInt rounds it: "2.5" gives 2, and a value beyond 16 bits
    // throws.
    case PropType::Integer: return qv::Variant(qv::CInt(qv::Val(text)));
    case PropType::Long: return qv::Variant(qv::CLng(qv::Val(text)));
    case PropType::String: return qv::Variant(TrimBlanks(text));
    }
    return {};
}

qv::Variant RecordBase::LoadValue(int index, const qv::Variant& raw) const
{
    return ConvertThroughText(m_layout.columns[static_cast<std::size_t>(index)].type, raw);
}

QString RecordBase::PlaceLine(const QString& member) const
{
    return QStringLiteral("In: ") + m_layout.className + QLatin1Char('.') + member;
}

QString RecordBase::FixedPlaceLine(const QString& member) const
{
    // Maps a member to its fixed text: "Save(2)" gives "In: cEmployee.Save(2)". The qualified call
    // skips any override, so a class whose PlaceLine forwards here does not loop back into itself.
    if (member == u"GetObjById") return QStringLiteral("In: cAuto.GetAutoById");
    if (member == u"GetObjByCode") return QStringLiteral("In: cAuto.GetAutoByCardNumber");
    if (member == u"GetObjs") return QStringLiteral("In: cObjs.GetObjs");
    if (member.startsWith(u"Save(")) return QStringLiteral("In: cEmployee.") + member;
    return RecordBase::PlaceLine(member);
}

// ---- table access ----

qv::ComPtr<qdb::Recordset> RecordBase::QueryById(std::int32_t id)
{
    // Each call creates its own clsDictSQL for that one query.
    return clsDictSQL().GetDictById(m_layout.tableName, id);
}

qv::ComPtr<qdb::Recordset> RecordBase::QueryByCode(const QString& code)
{
    return clsDictSQL().GetDictByCode(m_layout.tableName, code);
}

qv::ComPtr<qdb::Recordset> RecordBase::QueryAll(const QString& where, const qdb::Params& params)
{
    return clsDictSQL().GetDicts(m_layout.tableName, where, params);
}

std::int32_t RecordBase::AddRow(const FieldLists& lists)
{
    return clsDictSQL().Add(m_layout.tableName, lists.colF, lists.colV, lists.colT);
}

std::int32_t RecordBase::EditRow(std::int32_t id, const FieldLists& lists)
{
    return clsDictSQL().Edit(m_layout.tableName, id, lists.colF, lists.colV, lists.colT);
}

std::int32_t RecordBase::DeleteRow(std::int32_t id)
{
    return clsDictSQL().Delete(m_layout.tableName, id);
}

// ---- loads ----

qdb::Recordset& RecordBase::Rs() const
{
    // A count left from an earlier load can outlive the set (a failed
    // GetObjs, an emptied m_rec): the caller gets error 91, as for any
    // member that needs the set.
    if (!m_rs) RaiseObjectNotSet();
    return *m_rs.get();
}

void RecordBase::StepOffEnds()
{
    RowMoves::StepOffEnds(Rs());
}

bool RecordBase::LoadFields()
{
    // With no rows the set is not touched and the properties keep their values.
    if (m_count <= 0) return false;
    StepOffEnds();
    RowAsRead::Values read;
    read.reserve(m_layout.columns.size());
    for (int i = 0; i < static_cast<int>(m_layout.columns.size()); ++i) {
        const ColumnDef& def = m_layout.columns[static_cast<std::size_t>(i)];
        // loadAs replaces the column name for the read. The same name goes into read, so the row
        // as read is keyed by the name actually asked for.
        const QString name = QLatin1String(def.loadAs ? def.loadAs : def.column);
        const qv::Variant raw = Rs().Value(name);
        m_values[static_cast<std::size_t>(i)] = LoadValue(i, raw);
        // The raw value, not the converted one, is kept for the later compare with the stored row.
        read.emplace_back(name, raw);
    }
    // The row as read, for a later save over it.
    if (m_layout.idIndex >= 0 && !RowTable().isEmpty()) m_asRead.Take(RowTable(), idValue(), std::move(read));
    return true;
}

void RecordBase::LoadCopy(const std::function<qv::ComPtr<qdb::Recordset>()>& query, const char* member)
{
    // The destructor restores the cursor on a normal exit. The catch restores it earlier, so the
    // error box shows with the normal cursor.
    WaitCursor wait;
    qv::ComPtr<qdb::Recordset> result;
    try {
        result = query();
        if (!result) RaiseObjectNotSet();
        // The object keeps only the clone, and reset releases the query's set. If query() throws,
        // m_rs and m_count keep what the earlier load left.
        m_rs = result->Clone();
        result.reset();
        Refresh();
        MoveFirst();
    } catch (...) {
        wait.restore();
        // Closes the query's set only while it is still held (not yet reset) and open.
        if (result && result->State() == qdb::ObjectState::Open) result->Close();
        ReportRecordError(PlaceLine(QString::fromLatin1(member)));
    }
}

void RecordBase::GetObjById(std::int32_t nId)
{
    LoadCopy([&] { return QueryById(nId); }, "GetObjById");
}

void RecordBase::GetObjByCode(const QString& sCode)
{
    LoadCopy([&] { return QueryByCode(sCode); }, "GetObjByCode");
}

void RecordBase::GetObjs(const QString& sSql, const qdb::Params& params)
{
    try {
        // The set itself, not a copy; a failed query leaves the object without one.
        m_rs = QueryAll(sSql, params);
        // m_count is not reset on this path, which is why Rs() checks for the set itself.
        if (!m_rs) RaiseObjectNotSet();
        // Sorting on ID gives the ID order the rows are offered in.
        m_rs->SetSort(QStringLiteral("ID"));
        Refresh();
        MoveFirst();
    } catch (...) {
        ReportRecordError(PlaceLine(QStringLiteral("GetObjs")));
    }
}

// ---- save ----

void RecordBase::AddField(FieldLists& lists, int index) const
{
    const ColumnDef& def = m_layout.columns[static_cast<std::size_t>(index)];
    lists.add(QString::fromLatin1(def.column), m_values[static_cast<std::size_t>(index)], KindOf(def.type));
}

void RecordBase::BuildCols()
{
    // The lists are rebuilt from the current property values on every add and edit.
    m_lists.clear();
    for (int index : m_layout.saveOrder) AddField(m_lists, index);
}

std::int32_t RecordBase::Save(std::int32_t nSaveMode)
{
    // DataIsOK is set before the signal, so a handler vetoes only by clearing it. Directly
    // connected handlers run inside emit, before the check.
    m_dataIsOK = true;
    emit VerifyData();
    if (!m_dataIsOK) return 0;

    WaitCursor wait;
    try {
        // A delete keeps the lists from an earlier save, because it needs only the ID.
        if (nSaveMode != 3) BuildCols();
        // 0 when the layout has no ID column.
        const std::int32_t id = m_layout.idIndex >= 0 ? idValue() : 0;
        std::int32_t result = 0;
        switch (nSaveMode) {
        case 1: {
            const std::int32_t added = AddRow(m_lists);
            result = AddResult(added);
            // The new row as stored is the row as read for the next save.
            if (added > 0 && m_layout.idIndex >= 0 && !RowTable().isEmpty()) m_asRead.TakeStored(RowTable(), added);
            return result;
        }
        case 2:
        case 3: {
            const bool deletes = nSaveMode == 3;
            const auto write = [&] { return deletes ? DeleteRow(id) : EditRow(id, m_lists); };
            // No row held for this ID, as when nothing was loaded or the ID was set by hand:
            // writes with no compare.
            if (!m_asRead.Holds(id)) return write();
            result = m_asRead.WriteOver(write, deletes);
            if (m_asRead.Clash() != RowClash::None && m_sayClash) {
                // Restores the cursor before the clash box.
                wait.restore();
                SayClash(m_asRead);
            }
            return result;
        }
        // An unknown mode writes nothing, but VerifyData has still been raised.
        default: return 0;
        }
    } catch (...) {
        wait.restore();
        // Goes through the virtual PlaceLine, so a class using FixedPlaceLine reports, for
        // example, "In: cEmployee.Save(3)".
        ReportRecordError(PlaceLine(QStringLiteral("Save(") + QString::number(nSaveMode) + QLatin1Char(')')));
        return -1;
    }
}

// ---- the copy of the rows ----

std::int32_t RecordBase::RecordNo()
{
    // An empty set gives 0 without touching the set. The position is read before LoadFields
    // reloads the properties as a side effect.
    if (m_count == 0) return 0;
    StepOffEnds();
    const std::int32_t position = Rs().AbsolutePosition();
    LoadFields();
    return position;
}

qv::Variant RecordBase::Filter() const
{
    return m_rs ? m_rs->Filter() : qv::Variant();
}

void RecordBase::setFilter(const qv::Variant& vValue)
{
    // Ignored without error when there is no set or RowMoves refuses the filter.
    if (!m_rs || !RowMoves::FilterAllowed(*m_rs.get())) return;
    m_rs->SetFilter(vValue);
    // The count is refreshed first, so a filter that leaves no rows makes LoadFields return false
    // and the properties keep their old values.
    Refresh();
    LoadFields();
}

QString RecordBase::SortFields() const
{
    return m_rs ? m_rs->Sort() : QString();
}

void RecordBase::setSortFields(const QString& vValue)
{
    // Changes no properties; they reload only on a later move.
    if (m_rs) m_rs->SetSort(vValue);
}

void RecordBase::FindFirst(const QString& sCompareString)
{
    // An empty set counts as no match without searching. LoadFields then loads whichever row the
    // set is on.
    m_nomatch = m_count == 0 || !RowMoves::FindFirst(Rs(), sCompareString);
    LoadFields();
}

void RecordBase::MoveTo(std::int32_t nRecNo)
{
    if (m_count > 0 && RowMoves::To(Rs(), nRecNo)) LoadFields();
}

void RecordBase::MoveToPage(std::int32_t nPageNo)
{
    // Pages outside 1..PageCount are ignored.
    if (m_count > 0 && nPageNo >= 1 && nPageNo <= Rs().PageCount()) {
        Rs().SetAbsolutePage(nPageNo);
        LoadFields();
    }
}

void RecordBase::MoveFirst()
{
    if (m_count > 0) {
        Rs().MoveFirst();
        LoadFields();
    }
}

void RecordBase::MoveLast()
{
    if (m_count > 0) {
        Rs().MoveLast();
        LoadFields();
    }
}

void RecordBase::MoveNext()
{
    // When RowMoves does not move, the properties stay as they were.
    if (m_count > 0 && RowMoves::Next(Rs())) LoadFields();
}

void RecordBase::MovePrevious()
{
    if (m_count > 0 && RowMoves::Previous(Rs())) LoadFields();
}

void RecordBase::Refresh()
{
    // Within this file, only Refresh sets m_count; every move checks it before touching the set.
    m_count = Rs().RecordCount();
}

void RecordBase::Requery()
{
    // Refreshes before LoadFields, so a set emptied by the requery loads nothing.
    Rs().Requery();
    Refresh();
    LoadFields();
}

} // namespace records

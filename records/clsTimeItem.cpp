/*
 * Backs the older labour-item class. Layout entries give the item table's columns under the
 * class's own property names. setPrice parses text into a currency amount, and TypeName looks up
 * the type's name with a separate query. GetItems loads rows through clsDictSQL, applies
 * m_pageSize and an ID sort, then refreshes and moves to the first row.
 */
#include "records/clsTimeItem.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"
#include "records/clsDictSQL.h"

namespace records {

namespace {

const RecordLayout kLayout("clsTimeItem", "tb_Dict_item", {
    {"Id", PropType::Long, 0, "ID"},
    {"strItemCode", PropType::String, 1, "ItemCode"},
    {"strItemName", PropType::String, 2, "ItemName"},
    {"strAbbr", PropType::String, 3, "Abbr"},
    {"lngTypeID", PropType::Long, 4, "TypeId"},
    {"curPrice", PropType::Currency, 5, "Price"},
    {"dblDiscRati", PropType::Double, 6, "DiscRatio"},
    {"strDesc", PropType::String, 7, "Desc"},
});

} // namespace

clsTimeItem::clsTimeItem() : RecordBase(kLayout) {}

void clsTimeItem::setPrice(const QString& value)
{
    // Blanks are trimmed first, so " 12.5 " parses as 12.5; with no amount the throw comes before
    // setCurAt, so the old price stays.
    const auto amount = qv::Currency::fromText(value.trimmed());
    if (!amount) throw qv::TypeMismatch();
    setCurAt(c_Price, *amount);
}

QString clsTimeItem::TypeName() const
{
    const qv::ComPtr<qdb::Recordset> rows = OpenSet(
        WithValue(QStringLiteral("Select strName FROM tb_Sys_itty Where ID = "), qv::Variant(TypeId()), false));
    if (!rows) RaiseObjectNotSet();
    if (rows->Eof()) return QString();
    return rows->Value(0).toTextOrEmpty();
}

std::int16_t clsTimeItem::PageCount() const
{
    if (!m_rs) RaiseObjectNotSet();
    return qv::CInt(m_rs->PageCount());
}

std::int16_t clsTimeItem::NowPage() const
{
    if (!m_rs) RaiseObjectNotSet();
    return qv::CInt(m_rs->AbsolutePage());
}

void clsTimeItem::GetItems(const QString& sSql, const qdb::Params& params)
{
    try {
        m_rs = clsDictSQL().GetDicts(Layout().tableName, sSql, params);
        if (!m_rs) RaiseObjectNotSet();
        m_rs->SetPageSize(m_pageSize);
        m_rs->SetSort(QStringLiteral("ID"));
        Refresh();
        MoveFirst();
    } catch (...) {
        // Any failure, including a null set or a refused page size, is shown and swallowed, so the
        // caller sees no error. m_rs may then already hold the new set without its sort, refresh
        // or move.
        ShowMessage(ErrorText(CurrentError(), QStringLiteral("In: cItems.GetItems")), 48);
    }
}

QString clsTimeItem::PlaceLine(const QString& member) const
{
    // GetItemByID goes through GetObjById, so its reports carry the name GetItemByID.
    if (member == QLatin1String("GetObjById")) return RecordBase::PlaceLine(QStringLiteral("GetItemByID"));
    return RecordBase::PlaceLine(member);
}

} // namespace records

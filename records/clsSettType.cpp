/*
 * Maps settlement types onto tb_sys_settType and adjusts the base load and save for the taxed
 * flag. LoadValue turns the stored text into a Boolean, and AddField turns it back into "是" or "否"
 * on write. GetDefault loads the default rows through clsDictSQL's query by table and condition,
 * and reports under the load by id's place line.
 */
#include "records/clsSettType.h"

#include "records/clsDictSQL.h"

namespace records {

namespace {

const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");

const RecordLayout kLayout("clsSettType", "tb_sys_settType", {
    {"dblPartRate", PropType::Double, 1},
    {"strIsHavTax", PropType::Boolean, 8, "blnIsHaveTax"},
    {"dblSuppRate", PropType::Double, 2},
    {"dblTaxRate", PropType::Double, 3},
    {"dblTimePric", PropType::Double, 4},
    {"dblTimeRate", PropType::Double, 5},
    {"ID", PropType::Long, 0},
    {"strIsDefault", PropType::String, 6},
    {"strSettName", PropType::String, 7},
});

} // namespace

clsSettType::clsSettType() : RecordBase(kLayout) {}

void clsSettType::GetDefault()
{
    LoadCopy(
        [this] {
            return clsDictSQL().GetDicts(Layout().tableName, QStringLiteral("strIsDefault = ?"), {qv::Variant(Yes)});
        },
        "GetDefault");
}

qv::Variant clsSettType::LoadValue(int index, const qv::Variant& raw) const
{
    // Taxed only on the exact text "是"; Null, empty or any other text is not.
    if (index == c_blnIsHaveTax) return qv::Variant(raw.toTextOrEmpty() == Yes);
    return RecordBase::LoadValue(index, raw);
}

void clsSettType::AddField(FieldLists& lists, int index) const
{
    if (index == c_blnIsHaveTax) {
        // Written as the text "是" or "否" into the strIsHavTax column with the text store kind, in
        // place of the base's Boolean write.
        lists.add(QStringLiteral("strIsHavTax"), qv::Variant(blnIsHaveTax() ? Yes : No), vkStore::WwText);
        return;
    }
    RecordBase::AddField(lists, index);
}

QString clsSettType::PlaceLine(const QString& member) const
{
    // The default types load under the load by id's line.
    return FixedPlaceLine(member == u"GetDefault" ? QStringLiteral("GetObjById") : member);
}

} // namespace records

/*
 * Builds the tb_sys_Tran record on RecordBase from one column layout, whose list order must match
 * enum Column because the accessors index by that enum. The third layout field sets the save
 * position, so strSqlOtheDetail loads at index 26 but is saved at 28, after strSqlWherDetail2 at
 * 27. Where a fourth field is given it is the property name, such as Id exposed as ID.
 * GetTranByType reuses the one-row load: it sets m_byType for the duration of the call, and the
 * QueryById override then runs the category query.
 */
#include "grid/cTran.h"

#include "records/clsDictSQL.h"

namespace grid {

using records::PropType;

namespace {

// Load order is the table's; the save lists follow the third field.
const records::RecordLayout kLayout("cTran", "tb_sys_Tran", {
    {"Id", PropType::Long, 0, "ID"},
    {"strCode", PropType::String, 1, "code"},
    {"strName", PropType::String, 2, "Name"},
    {"intTheType", PropType::Long, 3, "TheType"},
    {"intDirection", PropType::Long, 4, "Direction"},
    {"blnIsRed", PropType::Boolean, 5, "IsRed"},
    {"blnIsAboutTax", PropType::Boolean, 6},
    {"strHeader", PropType::String, 7, "Header"},
    {"strSelf", PropType::String, 8, "SelfPrompt"},
    {"strBudd", PropType::String, 9, "BuddPrompt"},
    {"strLabel1", PropType::String, 10, "label1"},
    {"strLabel2", PropType::String, 11, "Label2"},
    {"strLabel3", PropType::String, 12, "Label3"},
    {"strLabel4", PropType::String, 13, "Label4"},
    {"strLabel5", PropType::String, 14, "Label5"},
    {"blnIsPrtLabel1", PropType::Boolean, 15, "IsPrtLabel1"},
    {"blnIsPrtLabel2", PropType::Boolean, 16, "IsPrtLabel2"},
    {"blnIsPrtLabel3", PropType::Boolean, 17, "IsPrtLabel3"},
    {"blnIsPrtLabel4", PropType::Boolean, 18, "IsPrtLabel4"},
    {"blnIsPrtLabel5", PropType::Boolean, 19, "IsPrtLabel5"},
    {"strDefaValue1", PropType::String, 20, "DefaValue1"},
    {"strDefaValue2", PropType::String, 21, "DefaValue2"},
    {"strDefaValue3", PropType::String, 22, "DefaValue3"},
    {"strDefaValue4", PropType::String, 23, "DefaValue4"},
    {"strDefaValue5", PropType::String, 24, "DefaValue5"},
    {"strSqlFromDetail", PropType::String, 25},
    {"strSqlOtheDetail", PropType::String, 28},
    {"strSqlWherDetail", PropType::String, 26},
    {"strSqlWherDetail2", PropType::String, 27},
    {"intColsFrozDetail", PropType::Integer, 29},
    {"intRowHeightList", PropType::Integer, 30},
    {"strPricFielName", PropType::String, 31},
    {"strPrimTable", PropType::String, 32},
    {"strSubTable", PropType::String, 33},
    {"strCalcSign", PropType::String, 34},
    {"strRemark", PropType::String, 35, "Remark"},
});

} // namespace

cTran::cTran() : RecordBase(kLayout) {}

void cTran::GetTranByType(std::int32_t nTranType)
{
    // The one-row load, over the category's query: the same copy, cursor
    // and report.
    m_byType = nTranType;
    // The id 0 is not used, because QueryById sees m_byType set and asks for the category instead.
    GetObjById(0);
    // Cleared at once, so that a later GetTranById goes back to the plain id query.
    m_byType.reset();
}

qv::ComPtr<qdb::Recordset> cTran::QueryById(std::int32_t id)
{
    // Passes the layout's table name along with the category to the dictionary query.
    if (m_byType) return records::clsDictSQL().GetTranByType(Layout().tableName, *m_byType);
    return RecordBase::QueryById(id);
}

qv::Variant cTran::LoadValue(int index, const qv::Variant& raw) const
{
    // A yes/no column gives its own truth value; a Null is a load error.
    if (Layout().columns[static_cast<std::size_t>(index)].type == PropType::Boolean) return qv::Variant(raw.toBool());
    // Every other column type goes through the base conversion.
    return RecordBase::LoadValue(index, raw);
}

QString cTran::PlaceLine(const QString& member) const
{
    // Only GetObjById is relabelled; any other member keeps the place text that RecordBase builds.
    if (member == QLatin1String("GetObjById")) return QStringLiteral("位置: cTran.GetTranById");
    return RecordBase::PlaceLine(member);
}

} // namespace grid

/*
 * Binds clsWorkMain to tb_Work_Main and sends RecordBase's reads and writes of single rows to a
 * fresh clsWorkMainSQL on each call. The layout below sets both the property types and the Column
 * positions the accessors index by. A save passes the collected field lists, and a delete passes
 * the id as text.
 */
#include "records/clsWorkMain.h"
#include "records/clsWorkMainSQL.h"

namespace records {

namespace {

// The list's order sets the Column positions, and the numbers do not. Two entries carry extra name
// text: curvalue with "curValue", and strBussNo with no fourth value and "strbussno" as a fifth.
// Moving any entry shifts every accessor after it.
const RecordLayout kLayout("clsWorkMain", "tb_Work_Main", {
    {"client_auto_ID", PropType::Long, 1},
    {"client_owner_ID", PropType::Long, 2},
    {"dtmAccept", PropType::String, 3},
    {"dtmFinish", PropType::String, 4},
    {"ID", PropType::Long, 0},
    {"lngMileage", PropType::Long, 5},
    {"strAddress", PropType::String, 6},
    {"strColor", PropType::String, 7},
    {"strCustom", PropType::String, 8},
    {"strEngine", PropType::String, 9},
    {"strRepaType", PropType::String, 10},
    {"strLicense", PropType::String, 11},
    {"strMake", PropType::String, 12},
    {"strModel", PropType::String, 13},
    {"strModeYear", PropType::String, 14},
    {"strPhone", PropType::String, 15},
    {"strRemark", PropType::String, 16},
    {"strAccepter", PropType::String, 17},
    {"strVin", PropType::String, 18},
    {"strWorkNumb", PropType::String, 19},
    {"sys_RepaType_ID", PropType::Long, 20},
    {"sys_user_ID", PropType::Long, 21},
    {"curvalue", PropType::Currency, 22, "curValue"},
    {"intStatus", PropType::Integer, 23},
    {"strLinkMan", PropType::String, 24},
    {"strClieType", PropType::String, 25},
    {"lngClieTypeId", PropType::Long, 26},
    {"strBussNo", PropType::String, 27, nullptr, "strbussno"},
    {"lngModelID", PropType::Long, 28},
    {"lngMakeID", PropType::Long, 29},
    {"lngColorID", PropType::Long, 30},
});

} // namespace

// Every instance is built over the same namespace-level kLayout.
clsWorkMain::clsWorkMain() : RecordBase(kLayout) {}

qv::ComPtr<qdb::Recordset> clsWorkMain::QueryById(std::int32_t id)
{
    // A temporary clsWorkMainSQL serves each call, and nothing is kept between calls.
    return clsWorkMainSQL().GetWorkMainById(id);
}

std::int32_t clsWorkMain::AddRow(const FieldLists& lists)
{
    // The three FieldLists lists go over in the order names, values, third list.
    return clsWorkMainSQL().Add(lists.colF, lists.colV, lists.colT);
}

std::int32_t clsWorkMain::EditRow(std::int32_t id, const FieldLists& lists)
{
    // Same lists as in AddRow, plus the id of the row to change.
    return clsWorkMainSQL().Edit(id, lists.colF, lists.colV, lists.colT);
}

std::int32_t clsWorkMain::DeleteRow(std::int32_t id)
{
    // The delete takes the id as text, so it is formatted first; for example, 15 becomes "15".
    return clsWorkMainSQL().Delete(QString::number(id));
}

} // namespace records

#include "records/clsWorkWkr.h"
#include "records/clsWorkWkrSQL.h"

namespace records {

namespace {

const RecordLayout kLayout("clsWorkWkr", "tb_work_worker", {
    {"ID", PropType::Long, 0},
    {"lngSerial", PropType::Long, 1},
    {"blnIsFini", PropType::Boolean, 2},
    {"dict_worker_ID", PropType::Long, 3},
    {"dtmAssign", PropType::String, 4},
    {"dtmFinish", PropType::String, 5},
    {"strWkrCode", PropType::String, 6},
    {"strWkrName", PropType::String, 7},
    {"work_item_ID", PropType::Long, 8},
    {"dblGetTime", PropType::Double, 9},
    {"lngWorkMainId", PropType::Long, 10, "lngWorkMainID"},
});

} // namespace

clsWorkWkr::clsWorkWkr() : RecordBase(kLayout) {}

qv::ComPtr<qdb::Recordset> clsWorkWkr::QueryById(std::int32_t id)
{
    return clsWorkWkrSQL().GetDictById(Layout().tableName, id);
}

qv::ComPtr<qdb::Recordset> clsWorkWkr::QueryByCode(const QString& code)
{
    return clsWorkWkrSQL().GetDictByCode(Layout().tableName, code);
}

qv::ComPtr<qdb::Recordset> clsWorkWkr::QueryAll(const QString& where, const qdb::Params& params)
{
    return clsWorkWkrSQL().GetDicts(Layout().tableName, where, params);
}

std::int32_t clsWorkWkr::AddRow(const FieldLists& lists)
{
    return clsWorkWkrSQL().Add(Layout().tableName, lists.colF, lists.colV, lists.colT);
}

std::int32_t clsWorkWkr::EditRow(std::int32_t id, const FieldLists& lists)
{
    return clsWorkWkrSQL().Edit(Layout().tableName, id, lists.colF, lists.colV, lists.colT);
}

std::int32_t clsWorkWkr::DeleteRow(std::int32_t id)
{
    return clsWorkWkrSQL().Delete(Layout().tableName, id);
}

} // namespace records

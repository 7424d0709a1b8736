/*
 * Worker assignment record. Save wraps the base save in a savepoint and first checks that each
 * order the row belongs to is in repair or finished. Those orders are the stored one and the new
 * one. Every query and write goes to a fresh clsWorkWkrSQL with the layout's table name.
 */
#include "records/clsWorkWkr.h"
#include "records/clsWorkWkrSQL.h"

#include <vector>

namespace records {

namespace {

// The last entry carries a second spelling of the name as a fourth argument.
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

bool clsWorkWkr::OrderTakesHours(std::int32_t workMainId, RowAsRead& refusal)
{
    // This passes only when that order row's stored intStatus is 20 or 30. Any other status, or a
    // missing order, leaves refusal describing it.
    return refusal.StoredStateIn(QStringLiteral("tb_Work_Main"), workMainId, QStringLiteral("intStatus"),
                                 {InRepair, Finished});
}

std::int32_t clsWorkWkr::Save(std::int32_t nSaveMode)
{
    // Modes outside 1..3 go to the base save with no savepoint and no status check.
    if (nSaveMode < 1 || nSaveMode > 3) return RecordBase::Save(nSaveMode);
    auto& db = Db();
    // The order's state and the write see one state of the file.
    if (db.ExecCommand(QStringLiteral("SAVEPOINT worker_hours")) < 0) return -1;
    std::int32_t result = -1;
    try {
        // The order the stored row belongs to, and the one it is written
        // to; a delete of a row no longer stored changes no hours.
        std::vector<std::int32_t> orders;
        // A delete (mode 3) does not check the object's own order, only the order of the stored
        // row.
        if (nSaveMode != 3) orders.push_back(lngWorkMainID());
        bool allowed = true;
        // An edit or delete reads the row's stored order by ID, and a different order is checked
        // as well. For example, moving a row from order 5 to order 7 needs both orders in state 20
        // or 30. A delete of a row not stored checks nothing.
        if (nSaveMode != 1) {
            const auto rs = db.CreaRS(QStringLiteral("Select lngWorkMainId From tb_work_worker Where ID=?"), 0,
                                      {qv::Variant(ID())});
            // Unreadable, the database object has said why: nothing is written.
            if (!rs) allowed = false;
            else if (!rs->Eof() && (orders.empty() || orders.front() != rs->Value(0).toLong()))
                orders.push_back(rs->Value(0).toLong());
        }
        bool refused = false;
        // The checks stop at the first refusal, so AsRead() describes that order.
        for (const std::int32_t order : orders)
            if (allowed && !refused) refused = !OrderTakesHours(order, AsRead());
        if (allowed && !refused) {
            result = RecordBase::Save(nSaveMode);
        } else if (refused && !AsRead().Failed() && SaysClash()) {
            SayClash(AsRead());
        }
    } catch (...) {
        // The savepoint is closed before the exception goes on to the caller.
        db.ExecCommand(QStringLiteral("RELEASE worker_hours"));
        throw;
    }
    // Outside a bracket the release commits: a commit that failed kept nothing.
    if (db.ExecCommand(QStringLiteral("RELEASE worker_hours")) < 0) result = -1;
    return result;
}

qv::ComPtr<qdb::Recordset> clsWorkWkr::QueryById(std::int32_t id)
{
    // Each table operation creates its own clsWorkWkrSQL and passes tb_work_worker from the
    // layout.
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
    // This answers the rows inserted; AddResult in the header turns that into the object's ID or
    // -1.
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

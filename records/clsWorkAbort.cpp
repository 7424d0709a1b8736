/*
 * Binds clsWorkAbort to tb_Work_Abort and sends RecordBase's reads and writes of single rows to a
 * fresh clsWorkAbortSQL on each call. It also gives save reports their own place line.
 */
#include "records/clsWorkAbort.h"
#include "records/clsWorkAbortSQL.h"

namespace records {

namespace {

// The work_main_ID entry carries a fourth value, "work_Main_ID", the spelling the header's
// accessors use. The Column enum follows this list's order.
const RecordLayout kLayout("clsWorkAbort", "tb_Work_Abort", {
    {"ID", PropType::Long, 0},
    {"intSerial", PropType::Integer, 1},
    {"strAbort", PropType::String, 2},
    {"strCode", PropType::String, 3},
    {"strMaster", PropType::String, 4},
    {"strReason", PropType::String, 5},
    {"strRemark", PropType::String, 6},
    {"work_main_ID", PropType::Long, 7, "work_Main_ID"},
});

} // namespace

clsWorkAbort::clsWorkAbort() : RecordBase(kLayout) {}

qv::ComPtr<qdb::Recordset> clsWorkAbort::QueryById(std::int32_t id)
{
    // A temporary clsWorkAbortSQL serves each call, and no state is kept between calls.
    return clsWorkAbortSQL().GetWorkAbortById(id);
}

std::int32_t clsWorkAbort::AddRow(const FieldLists& lists)
{
    return clsWorkAbortSQL().Add(lists.colF, lists.colV, lists.colT);
}

std::int32_t clsWorkAbort::EditRow(std::int32_t id, const FieldLists& lists)
{
    return clsWorkAbortSQL().Edit(id, lists.colF, lists.colV, lists.colT);
}

std::int32_t clsWorkAbort::DeleteRow(std::int32_t id)
{
    // clsWorkAbortSQL::Delete takes text, so the id is formatted first; for example, 42 becomes
    // "42".
    return clsWorkAbortSQL().Delete(QString::number(id));
}

QString clsWorkAbort::PlaceLine(const QString& member) const
{
    // The save's report spells the class in its own way.
    if (member.startsWith(QStringLiteral("Save("))) return QStringLiteral("In: clsWorkabort.") + member;
    // Only members whose name starts with "Save(" get the class's own prefix; every other member
    // keeps the base's place line.
    return RecordBase::PlaceLine(member);
}

} // namespace records

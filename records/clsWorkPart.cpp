/*
 * Gives the part line its layout over tb_work_part and reads all parts of one order as a plain
 * record set.
 */
#include "records/clsWorkPart.h"

namespace records {

namespace {

// The entries follow the order of the header's Column enum. The third number does not follow that
// order: ID carries 0 but is listed last.
const RecordLayout kLayout("clsWorkPart", "tb_work_part", {
    {"curSum", PropType::Currency, 1},
    {"dblAmount", PropType::Double, 2},
    {"dict_part_ID", PropType::Long, 3},
    {"lngWorkMainID", PropType::Long, 4},
    {"strCode", PropType::String, 5},
    {"strPartName", PropType::String, 6},
    {"ID", PropType::Long, 0},
});

} // namespace

clsWorkPart::clsWorkPart() : RecordBase(kLayout) {}

qv::ComPtr<qdb::Recordset> clsWorkPart::GetObjsByWorkMainID(std::int32_t nWorkMainId)
{
    WaitCursor wait;
    // The set goes straight to the caller, and m_rs and the properties stay untouched.
    return OpenSet(WithValue(QStringLiteral("Select * From tb_work_part Where  lngWorkMainID ="),
                             qv::Variant(nWorkMainId), false));
}

} // namespace records

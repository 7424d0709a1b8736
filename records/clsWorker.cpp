/*
 * Gives clsWorker its layout of eleven properties over tb_dict_worker. Loading, saving and lookups
 * come from RecordBase through this layout.
 */
#include "records/clsWorker.h"

namespace records {

namespace {

const RecordLayout kLayout("clsWorker", "tb_dict_worker", {
    {"dtmCrtDate", PropType::String, 1},
    {"dtmModDate", PropType::String, 2},
    {"ID", PropType::Long, 0},
    {"intAge", PropType::Integer, 3},
    {"lngCrtID", PropType::Long, 4},
    {"lngModID", PropType::Long, 5},
    {"strCode", PropType::String, 6},
    {"strName", PropType::String, 7},
    {"strRemark", PropType::String, 8},
    {"sys_sex_ID", PropType::Long, 9},
    {"sys_workType_ID", PropType::Long, 10},
});

} // namespace

// The class adds no behaviour of its own: it only passes the layout to RecordBase.
clsWorker::clsWorker() : RecordBase(kLayout) {}

} // namespace records

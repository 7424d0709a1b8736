/*
 * Binds clsAbort to tb_dict_abort through one shared layout.
 */
#include "records/clsAbort.h"

namespace records {

namespace {

// Built at static initialisation and shared by every clsAbort; the entries follow the order of the
// Column enum in clsAbort.h.
const RecordLayout kLayout("clsAbort", "tb_dict_abort", {
    {"dtmCrtDate", PropType::String, 1},
    {"dtmModDate", PropType::String, 2},
    {"ID", PropType::Long, 0},
    {"intUsedTime", PropType::Integer, 3},
    {"lngCrtID", PropType::Long, 4},
    {"lngModID", PropType::Long, 5},
    {"strAbort", PropType::String, 6},
    {"strCode", PropType::String, 7},
    {"strRemark", PropType::String, 8},
});

} // namespace

clsAbort::clsAbort() : RecordBase(kLayout) {}

} // namespace records

/*
 * Builds the one layout of the set-up definition table and hands it to the base class for every
 * clsSetup constructed.
 */
#include "records/clsSetup.h"

namespace records {

namespace {

// Entry order sets the Column indices.
const RecordLayout kLayout("clsSetup", "tb_sys_config", {
    {"ID", PropType::Long, 0},
    {"strCanNull", PropType::String, 1},
    {"strCheck", PropType::String, 2},
    {"strColTitle", PropType::String, 3},
    {"strColWidth", PropType::String, 4},
    {"strField", PropType::String, 5},
    {"strTableName", PropType::String, 6},
    {"strTitle", PropType::String, 7},
});

} // namespace

clsSetup::clsSetup() : RecordBase(kLayout) {}

} // namespace records

/*
 * Builds the single dictionary-definition layout and binds every clsSysDict to it on construction.
 */
#include "records/clsSysDict.h"

namespace records {

namespace {

// Entry order fixes the Column enum's indices.
const RecordLayout kLayout("clsSysDict", "tb_sys_dict", {
    {"ID", PropType::Long, 0},
    {"strColTitle", PropType::String, 1},
    {"strColWidth", PropType::String, 2},
    {"strDictTitle", PropType::String, 3},
    {"strSQL", PropType::String, 4},
    {"strTableName", PropType::String, 5},
});

} // namespace

clsSysDict::clsSysDict() : RecordBase(kLayout) {}

} // namespace records

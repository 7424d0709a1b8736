/*
 * Builds the single layout tying clsMake to tb_sys_make; because ID comes first, each layout
 * number equals its list position.
 */
#include "records/clsMake.h"

namespace records {

namespace {

const RecordLayout kLayout("clsMake", "tb_sys_make", {
    {"ID", PropType::Long, 0},
    {"strCode", PropType::String, 1},
    {"strMake", PropType::String, 2},
    {"strRemark", PropType::String, 3},
});

} // namespace

clsMake::clsMake() : RecordBase(kLayout) {}

} // namespace records

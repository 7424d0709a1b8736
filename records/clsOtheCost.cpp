/*
 * Builds the single layout tying clsOtheCost to tb_dict_otheCost, shared by every instance.
 */
#include "records/clsOtheCost.h"

namespace records {

namespace {

// curPrice, first in the list, is numbered 1, while ID, fourth in the list, takes 0.
const RecordLayout kLayout("clsOtheCost", "tb_dict_otheCost", {
    {"curPrice", PropType::Currency, 1},
    {"dtmCrtDate", PropType::String, 2},
    {"dtmModDate", PropType::String, 3},
    {"ID", PropType::Long, 0},
    {"lngCrtID", PropType::Long, 4},
    {"lngModID", PropType::Long, 5},
    {"strCode", PropType::String, 6},
    {"strOtheCost", PropType::String, 7},
    {"strRemark", PropType::String, 8},
});

} // namespace

clsOtheCost::clsOtheCost() : RecordBase(kLayout) {}

} // namespace records

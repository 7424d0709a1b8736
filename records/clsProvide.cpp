/*
 * Builds the one layout shared by all supplier records and hands it to the base class whenever a
 * clsProvide is constructed.
 */
#include "records/clsProvide.h"

namespace records {

namespace {

// Entry order fixes the slot indices used by the Column enum in clsProvide.h.
const RecordLayout kLayout("clsProvide", "tb_dict_provide", {
    {"dtmCrtDate", PropType::String, 1},
    {"dtmModDate", PropType::String, 2},
    {"ID", PropType::Long, 0},
    {"lngCrtID", PropType::Long, 3},
    {"lngModID", PropType::Long, 4},
    {"strAddress", PropType::String, 5},
    {"strCode", PropType::String, 6},
    {"strLinkMan", PropType::String, 7},
    {"strPhone", PropType::String, 8},
    {"strProvide", PropType::String, 9},
    {"strRemark", PropType::String, 10},
});

} // namespace

clsProvide::clsProvide() : RecordBase(kLayout) {}

} // namespace records

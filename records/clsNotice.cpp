/*
 * Builds the single layout tying clsNotice to tb_Work_Notice. Apart from ID and lngAutoID, every
 * column is String, the date included.
 */
#include "records/clsNotice.h"

namespace records {

namespace {

// ID is listed second but numbered 0.
const RecordLayout kLayout("clsNotice", "tb_Work_Notice", {
    {"dtmDate", PropType::String, 1},
    {"ID", PropType::Long, 0},
    {"lngAutoID", PropType::Long, 2},
    {"strAddress", PropType::String, 3},
    {"strContent", PropType::String, 4},
    {"strLicense", PropType::String, 5},
    {"strLinkMan", PropType::String, 6},
    {"strLinkPhone", PropType::String, 7},
    {"strOwner", PropType::String, 8},
    {"strRemark", PropType::String, 9},
});

} // namespace

clsNotice::clsNotice() : RecordBase(kLayout) {}

} // namespace records

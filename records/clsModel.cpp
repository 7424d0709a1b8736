/*
 * Builds the single layout tying clsModel to tb_sys_model and hands it to each instance.
 */
#include "records/clsModel.h"

namespace records {

namespace {

// ID is listed third but takes number 0; the others count from 1 in list order.
const RecordLayout kLayout("clsModel", "tb_sys_model", {
    {"dtmCrtDate", PropType::String, 1},
    {"dtmModDate", PropType::String, 2},
    {"ID", PropType::Long, 0},
    {"lngCrtID", PropType::Long, 3},
    {"lngModID", PropType::Long, 4},
    {"strCode", PropType::String, 5},
    {"strModel", PropType::String, 6},
    {"strRemark", PropType::String, 7},
    {"sys_make_ID", PropType::Long, 8},
});

} // namespace

clsModel::clsModel() : RecordBase(kLayout) {}

} // namespace records

/*
 * Builds the single layout tying clsPart to tb_dict_part: 23 columns of Boolean, Currency, Double,
 * Long and String types.
 */
#include "records/clsPart.h"

namespace records {

namespace {

// ID, tenth in the list, takes number 0, and the others run 1 to 22 in list order. Only the
// sys_Make_ID entry carries a fourth value, a second spelling of its name.
const RecordLayout kLayout("clsPart", "tb_dict_part", {
    {"blnUnitNi", PropType::Boolean, 1},
    {"curPrice", PropType::Currency, 2},
    {"curRefeInPric", PropType::Currency, 3},
    {"curRefeRepaPric", PropType::Currency, 4},
    {"curRefeSalePric", PropType::Currency, 5},
    {"curValuPric", PropType::Currency, 6},
    {"dblRefeDisc", PropType::Double, 7},
    {"dtmCrtDate", PropType::String, 8},
    {"dtmModDate", PropType::String, 9},
    {"ID", PropType::Long, 0},
    {"lngCrtID", PropType::Long, 10},
    {"lngModID", PropType::Long, 11},
    {"strAbbr", PropType::String, 12},
    {"strCode", PropType::String, 13},
    {"strMake", PropType::String, 14},
    {"strModel", PropType::String, 15},
    {"strName", PropType::String, 16},
    {"strProducer", PropType::String, 17},
    {"strRemark", PropType::String, 18},
    {"strUnit", PropType::String, 19},
    {"sys_Make_ID", PropType::Long, 20, "sys_make_ID"},
    {"sys_model_ID", PropType::Long, 21},
    {"sys_partType_ID", PropType::Long, 22},
});

} // namespace

clsPart::clsPart() : RecordBase(kLayout) {}

} // namespace records

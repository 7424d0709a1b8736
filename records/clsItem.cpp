/*
 * Builds the one layout that ties clsItem to tb_dict_item and hands it to the RecordBase of each
 * instance.
 */
#include "records/clsItem.h"

namespace records {

namespace {

// The numbers put ID at 0 and count the others from 1 in list order. Entries after ID therefore
// have the same number as their list position, as curPrice does at 12, while dblAddTime, at
// position 0, is numbered 1.
const RecordLayout kLayout("clsItem", "tb_dict_item", {
    {"dblAddTime", PropType::Double, 1},
    {"dblAssignTime", PropType::Double, 2},
    {"dblBaseTime", PropType::Double, 3},
    {"dtmCrtDate", PropType::String, 4},
    {"dtmModDate", PropType::String, 5},
    {"ID", PropType::Long, 0},
    {"lngCrtID", PropType::Long, 6},
    {"lngModID", PropType::Long, 7},
    {"strCode", PropType::String, 8},
    {"strItem", PropType::String, 9},
    {"strRemark", PropType::String, 10},
    {"sys_itemType_ID", PropType::Long, 11},
    {"curPrice", PropType::Currency, 12},
});

} // namespace

clsItem::clsItem() : RecordBase(kLayout) {}

} // namespace records

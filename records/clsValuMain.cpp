/*
 * Describes the columns of tb_value_main for the RecordBase machinery and builds clsValuMain
 * objects over that description. The class overrides none of RecordBase's members, so loading,
 * saving and lookups run as RecordBase defines them. Each accessor in the header reaches its slot
 * by a Column enum value whose order follows this list.
 */
#include "records/clsValuMain.h"

namespace records {

namespace {

// Each entry gives a property name, its PropType and a number. The Column enum follows the list's
// order, not the number: c_ID is 9 and reaches the tenth entry, whose number is 0. Adding or
// moving an entry means changing the enum in step with it.
const RecordLayout kLayout("clsValuMain", "tb_value_main", {
    {"curOtheFee", PropType::Currency, 1},
    {"curPartFee", PropType::Currency, 2},
    {"curPartManaFee", PropType::Currency, 3},
    {"curSumFee", PropType::Currency, 4},
    {"curSuppFee", PropType::Currency, 5},
    {"curTaxFee", PropType::Currency, 6},
    {"curTimeFee", PropType::Currency, 7},
    {"curTimeManaFee", PropType::Currency, 8},
    {"dtmValueDate", PropType::String, 9},
    {"ID", PropType::Long, 0},
    {"lngMileage", PropType::Long, 10},
    {"lngRepaId", PropType::Long, 11},
    {"strAddress", PropType::String, 12},
    {"strColor", PropType::String, 13},
    {"strCustom", PropType::String, 14},
    {"strCustType", PropType::String, 15},
    {"strEngine", PropType::String, 16},
    {"strLicense", PropType::String, 17},
    {"strMake", PropType::String, 18},
    {"strModel", PropType::String, 19},
    {"strModeYear", PropType::String, 20},
    {"strPhone", PropType::String, 21},
    {"strRemark", PropType::String, 22},
    {"strRepaType", PropType::String, 23},
    {"strSettType", PropType::String, 24},
    {"strUser", PropType::String, 25},
    {"strValuNumb", PropType::String, 26},
    {"strVin", PropType::String, 27},
    {"strLinkMan", PropType::String, 28},
    {"strBussNo", PropType::String, 29},
    {"lngOwnerID", PropType::Long, 30},
    {"lngAutoID", PropType::Long, 31},
    {"lngModelID", PropType::Long, 32},
    {"lngMakeID", PropType::Long, 33},
    {"lngColorID", PropType::Long, 34},
    {"lngCustTypeID", PropType::Long, 35},
    {"lngSettTypeID", PropType::Long, 36},
    {"lngUserID", PropType::Long, 37},
});

} // namespace

// Every instance is built over the same namespace-level kLayout.
clsValuMain::clsValuMain() : RecordBase(kLayout) {}

} // namespace records

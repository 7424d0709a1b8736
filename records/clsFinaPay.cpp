#include "records/clsFinaPay.h"

namespace records {

namespace {

const RecordLayout kLayout("clsFinaPay", "tb_financy_pay", {
    {"curPaySum", PropType::Currency, 1},
    {"dtmPayTime", PropType::String, 2},
    {"ID", PropType::Long, 0},
    {"lngSettID", PropType::Long, 3},
    {"strInvoice", PropType::String, 4},
    {"strPayNumb", PropType::String, 5},
    {"strPayWay", PropType::String, 6},
    {"strUser", PropType::String, 7},
    {"strCustom", PropType::String, 8, nullptr, "strcustom"},
    // The payment kind and the user by ID beside their names.
    {"lngPayWayID", PropType::Long, 9},
    {"lngUserID", PropType::Long, 10},
});

} // namespace

clsFinaPay::clsFinaPay() : RecordBase(kLayout) {}

} // namespace records

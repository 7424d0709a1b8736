/*
 * Binds clsInvoice to tb_sys_Invoice through one file-level layout that every instance shares.
 */
#include "records/clsInvoice.h"

namespace records {

namespace {

// The numbers give ID 0 and the others 1 upward in list order, even though ID is listed second.
const RecordLayout kLayout("clsInvoice", "tb_sys_Invoice", {
    {"dblTaxRate", PropType::Double, 1},
    {"ID", PropType::Long, 0},
    {"strCode", PropType::String, 2},
    {"strName", PropType::String, 3},
    {"strRemark", PropType::String, 4},
});

} // namespace

clsInvoice::clsInvoice() : RecordBase(kLayout) {}

} // namespace records

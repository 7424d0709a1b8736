/*
 * Binds clsCustType to tb_sys_custType through a static layout: three Double discount rates, a
 * Long ID, and the type name and remark as text.
 */
#include "records/clsCustType.h"

namespace records {

namespace {

const RecordLayout kLayout("clsCustType", "tb_sys_custType", {
    {"dblRepaDisc", PropType::Double, 1},
    {"dblSaleDisc", PropType::Double, 2},
    {"dblTimeDisc", PropType::Double, 3},
    {"ID", PropType::Long, 0},
    {"strCustType", PropType::String, 4},
    {"strRemark", PropType::String, 5},
});

} // namespace

clsCustType::clsCustType() : RecordBase(kLayout) {}

} // namespace records

/*
 * Binds clsDepot to tb_sys_Depot through one layout built at static initialisation and shared by
 * every instance.
 */
#include "records/clsDepot.h"

namespace records {

namespace {

// The open period's month and year are 16-bit Integer columns and the default flag is a String,
// matching the accessor types in clsDepot.h.
const RecordLayout kLayout("clsDepot", "tb_sys_Depot", {
    {"dblRepaRate", PropType::Double, 1},
    {"dblSaleRate", PropType::Double, 2},
    {"ID", PropType::Long, 0},
    {"intCurrMont", PropType::Integer, 3},
    {"intCurrYear", PropType::Integer, 4},
    {"lngDefaMax", PropType::Double, 5},
    {"lngDefaMin", PropType::Double, 6},
    {"strCode", PropType::String, 7},
    {"strDepot", PropType::String, 8},
    {"strIsDefault", PropType::String, 9},
    {"strMaster", PropType::String, 10},
    {"strPlace", PropType::String, 11},
    {"strRemark", PropType::String, 12},
});

} // namespace

clsDepot::clsDepot() : RecordBase(kLayout) {}

} // namespace records

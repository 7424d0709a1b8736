/*
 * Binds clsFinaSett to tb_financy_sett through one static layout, and replaces the code lookup
 * with one that runs no query.
 */
#include "records/clsFinaSett.h"

namespace records {

namespace {

// Twelve amounts are Currency, dblTimePric is the one Double, and intItemPayType is a 16-bit
// Integer.
const RecordLayout kLayout("clsFinaSett", "tb_financy_sett", {
    {"curOtheFee", PropType::Currency, 1},
    {"curPartDisc", PropType::Currency, 2},
    {"curPartFee", PropType::Currency, 3},
    {"curPartMana", PropType::Currency, 4},
    {"curSuppFee", PropType::Currency, 5},
    {"curTaxFee", PropType::Currency, 6},
    {"curTimeDisc", PropType::Currency, 7},
    {"curTimeFee", PropType::Currency, 8},
    {"curTimeMana", PropType::Currency, 9},
    {"dblPayed", PropType::Currency, 10},
    {"dblSettSum", PropType::Currency, 11},
    {"dblTimePric", PropType::Double, 12},
    {"dblWillPay", PropType::Currency, 13},
    {"dtmSettTime", PropType::String, 14},
    {"ID", PropType::Long, 0},
    {"strCustom", PropType::String, 15},
    {"strSettNumb", PropType::String, 16},
    {"strSettType", PropType::String, 17},
    {"strUser", PropType::String, 18},
    {"work_Main_ID", PropType::Long, 19},
    {"intItemPayType", PropType::Integer, 20},
    // The settlement type and the user by ID beside their names (0: a
    // sale's settlement, marked 销售结算, names no type).
    {"lngSettTypeID", PropType::Long, 21},
    {"lngUserID", PropType::Long, 22},
});

} // namespace

clsFinaSett::clsFinaSett() : RecordBase(kLayout) {}

// Ignores sCode: it releases the record set and zeroes the count, so the object holds no rows
// while its properties keep their values.
void clsFinaSett::GetObjByCode(const QString&)
{
    m_rs.reset();
    m_count = 0;
}

} // namespace records

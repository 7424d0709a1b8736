#include "stock/modCircSQL.h"

#include "records/modGlobals.h"
#include "shell/modMiniTools.h"

#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

namespace modCircSQL {

namespace {
// What using a record set the database object could not give raises.
[[noreturn]] void ThrowNoRecordset() {
    throw qv::ValueError(91, QStringLiteral("对象变量或 With 块变量未设置"));
}
} // namespace

QString GetDepotCurrMonth(std::int32_t depotId, std::int16_t& year, std::int16_t& month) {
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select intCurrYear,intCurrMont From tb_sys_depot Where Id=?"),
                                     vkStore::WwForwardReadOnly, {qv::Variant(depotId)});
    if (!rs) ThrowNoRecordset();
    if (rs->Eof()) return QString();

    const double storedYear = qv::Val(rs->Value(QStringLiteral("intCurrYear")).toTextOrEmpty());
    if (storedYear == 0) {
        const QDate today = modMiniTools::Today();
        const std::int16_t thisYear = static_cast<std::int16_t>(today.year());
        const std::int16_t thisMonth = static_cast<std::int16_t>(today.month());
        gobjDataAccess->ExecCommand(QStringLiteral("Update  tb_sys_depot set intCurrYear =?,intCurrMont=? Where Id=?"),
                                    vkStore::WwCmdText,
                                    {qv::Variant(thisYear), qv::Variant(thisMonth), qv::Variant(depotId)});
        year = thisYear;
        month = thisMonth;
    } else {
        year = qv::CInt(storedYear);
        month = qv::CInt(qv::Val(rs->Value(QStringLiteral("intCurrMont")).toTextOrEmpty()));
    }
    return QString::number(year) + QStringLiteral("年 ") + QString::number(month) + QStringLiteral(" 月");
}

} // namespace modCircSQL

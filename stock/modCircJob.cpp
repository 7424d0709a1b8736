#include "stock/modCircJob.h"

#include "records/RecordSupport.h"
#include "records/modGlobals.h"

#include "platform/value/ValueRules.h"

std::int16_t gintPrintRows = 0;

namespace modCircJob {

std::int32_t CountPrintRows(std::int16_t n, std::int32_t& pageCount) {
    const std::int32_t perPage = gintPrintRows;
    if (perPage == 0) return 1;
    const std::int32_t whole = n / perPage;
    const std::int32_t rest = n % perPage;
    pageCount = whole + (rest > 0 ? 1 : 0);
    std::int32_t rows = whole * qv::CInt(perPage + 2);
    if (rest > 0) rows += rest + 2;
    if (pageCount != 1) rows += 1;
    return qv::CInt(rows);
}

std::int32_t GetDefaultDepot(QString& name) {
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select ID,strDepot From tb_sys_Depot Where strIsDefault='是' "),
                                     vkStore::WwForwardReadOnly);
    if (!rs || rs->Eof()) return 0;
    name = rs->Value(QStringLiteral("strDepot")).toTextOrEmpty();
    return rs->Value(QStringLiteral("ID")).toLong();
}

bool HasDepot() {
    auto rs = records::OpenSet(records::PlainStatement(QStringLiteral("Select * From tb_sys_Depot  ")));
    return rs && !rs->Eof();
}

} // namespace modCircJob

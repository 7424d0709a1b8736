#include "stock/modCircJob.h"

#include "records/modGlobals.h"

namespace modCircJob {

std::int32_t GetDefaultDepot(QString& name) {
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select ID,strDepot From tb_sys_Depot Where strIsDefault='是' "),
                                     vkStore::WwForwardReadOnly);
    if (!rs || rs->Eof()) return 0;
    name = rs->Value(QStringLiteral("strDepot")).toTextOrEmpty();
    return rs->Value(QStringLiteral("ID")).toLong();
}

} // namespace modCircJob

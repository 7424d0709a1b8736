// The readers of the system parameter row that modCommon offers beside the
// message path.

#include "common/modCommon.h"
#include "records/RecordSupport.h"
#include "records/clsSysMain.h"

namespace modCommon {

namespace {
// The first field of the first row of a statement; errors reach the caller.
qv::Variant FirstValue(const QString& sql) {
    const auto rs = records::Db().CreaRS(sql, vkStore::WwForwardReadOnly);
    if (!rs) records::RaiseObjectNotSet();
    return rs->Value(0);
}
} // namespace

std::int32_t GetQueryMode() {
    // The table holds one row; the statement has no condition.
    return FirstValue(QStringLiteral("Select IntModeQuer From tb_sys_Main ")).toLong();
}

std::int32_t GetPaperIndex(std::int32_t kind) {
    records::clsSysMain sys;
    sys.GetObjById(1);
    if (kind == 0) return sys.lngBillIndex();
    if (kind == 1) return sys.lngReportIndex();
    return 0;
}

std::int16_t GetPrintRows() {
    return FirstValue(QStringLiteral("Select intPrintRows from tb_sys_main ")).toInteger();
}

} // namespace modCommon

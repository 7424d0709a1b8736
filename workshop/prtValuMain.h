#pragma once
// The printed estimate (业务估价单 or 维修结算单): the workshop's letterhead,
// the estimate's client and vehicle data, one detail list of three sections
// (labour, parts, other costs) and the fee summary with the total in
// capitals.

#include "platform/report/ReportLayout.h"

namespace workshop {

qrep::ReportLayout prtValuMain();

} // namespace workshop

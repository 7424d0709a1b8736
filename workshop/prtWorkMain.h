#pragma once
// The printed repair order (任务委托书): the workshop's letterhead, the
// order's client and vehicle data, its labour lines, the damage and fuel
// boxes, two signature boxes and the workshop's terms.

#include "platform/report/ReportLayout.h"

namespace workshop {

qrep::ReportLayout prtWorkMain();

} // namespace workshop

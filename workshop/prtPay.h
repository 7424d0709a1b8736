#pragma once
// The payment receipt (收款收据) as a banded layout: the title and the
// receipt's date and number in the page header, the framed receipt lines in
// the detail band, which prints once for the one row of the system
// parameters that is its data source. The labels named here are filled by
// the payment window before each print.

#include "platform/report/ReportLayout.h"

namespace workshop {

qrep::ReportLayout prtPay();

} // namespace workshop

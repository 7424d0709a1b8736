#pragma once
// The printed settlement sheet (维修结算单) as a banded layout: the
// workshop's letterhead, the settlement number and the framed order table
// in the report header; one framed detail row per record of a seven-column
// text record set (col1 … col7) that carries the labour, parts and
// other-cost blocks with their titles, headers and totals; and in the
// report footer the fees, discount, tax, settled amount, the amount in
// capitals and the remark. The labels named here are filled by the
// settlement window before each print.

#include "platform/report/ReportLayout.h"

namespace workshop {

qrep::ReportLayout prtWorkSett();

} // namespace workshop

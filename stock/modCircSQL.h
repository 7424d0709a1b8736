#pragma once
// Stock routines shared by the stock windows, posting and numbering.
// No handling of their own: a failure reaches the caller as a thrown
// qv::ValueError.

#include <QDate>
#include <QString>
#include <cstdint>

namespace modCircSQL {

// The depot's open accounting year and month into year and month, and the
// text "2024年 5 月". A depot whose open year is still 0 or empty is given
// today's year and month first (written to its row). A depot without a row
// gives the empty text and leaves year and month as they were.
QString GetDepotCurrMonth(std::int32_t depotId, std::int16_t& year, std::int16_t& month);

} // namespace modCircSQL

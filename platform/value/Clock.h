#pragma once
// The moment as the program sees it: the system clock, unless a test has
// fixed it. What the program shows or prints as "now" (today's date, the
// date and time a report was printed) reads it here, so a test pins what
// would otherwise change from one run, or one print, to the next.

#include <QDateTime>
#include <optional>

namespace qv {

QDateTime Now();
// Fixes the clock at a moment; std::nullopt goes back to the system clock.
void FixNow(std::optional<QDateTime> moment);

} // namespace qv

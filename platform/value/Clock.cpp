/*
 * Returns the system's current moment, or the moment FixNow last stored until it is cleared.
 */
#include "platform/value/Clock.h"

namespace qv {

namespace {
std::optional<QDateTime> g_fixed;
}

QDateTime Now() { return g_fixed.value_or(QDateTime::currentDateTime()); }

void FixNow(std::optional<QDateTime> moment) { g_fixed = std::move(moment); }

} // namespace qv

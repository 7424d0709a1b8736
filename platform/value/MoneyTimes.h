#pragma once
// Money times a plain number (a rate, a count of hours), rounded once.

#include "platform/value/Currency.h"

namespace qv {

// The amount times the factor, rounded once at the given decimals (0..4) by
// the mode: the exact product, not one already rounded to four decimals
// (1.57 × 0.035 = 0.05495 is 0.05 at two decimals, not 0.06 by way of
// 0.0550). The factor is taken at 15 significant digits, as
// Currency::fromDouble takes a double. Throws OverflowError.
Currency MoneyTimes(Currency amount, double factor, int decimals, Currency::Rounding mode);

// The share of an amount that part of a whole quantity carries (what q of
// n pieces were charged), amount × part / whole rounded once to the cent,
// half away from zero. The quantities are taken to four decimals, as they
// are stored, and the quotient is worked in whole units: a share on a half
// cent rounds as the sheet shows it, not as a double of part / whole falls.
// A whole of 0 carries nothing.
Currency MoneyShare(Currency amount, double part, double whole);

} // namespace qv

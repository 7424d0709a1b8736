#include "platform/value/MoneyTimes.h"

#include "platform/value/Decimal.h"
#include "platform/value/ValueError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace qv {

namespace {

__extension__ typedef __int128 Wide;

constexpr Wide MaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr Wide MinRaw = std::numeric_limits<std::int64_t>::min();

Wide Power10(long long n) {
    Wide p = 1;
    for (long long i = 0; i < n; ++i) p *= 10;
    return p;
}

} // namespace

Currency MoneyTimes(Currency amount, double factor, int decimals, Currency::Rounding mode)
{
    if (!std::isfinite(factor)) throw OverflowError();
    decimals = std::clamp(decimals, 0, 4);
    const detail::Decimal d = detail::Decimal::fromDouble(factor, 15);
    if (d.isZero() || amount.isZero()) return Currency();
    // At most 15 digits: their product with the amount fits 128 bits.
    Wide product = static_cast<Wide>(amount.raw()) * std::stoll(d.digits);
    if (d.negative) product = -product;
    // product × 10^exponent is the result in ten-thousandths; wanted is
    // the result in units of the last decimal kept.
    const long long shift = static_cast<long long>(d.exponent) + decimals - 4;
    Wide units = 0;
    if (shift >= 0) {
        // A result that fits 64 bits has a product that does; a scale of at
        // most 10^19 then keeps the multiplication within 128 bits.
        if (shift > 19 || product > MaxRaw || product < MinRaw) throw OverflowError();
        units = product * Power10(shift);
    } else if (shift >= -36) {
        const Wide den = Power10(-shift);
        units = product / den;
        const Wide rest = product % den;
        const Wide twice = 2 * (rest < 0 ? -rest : rest);
        const bool away = twice > den || (twice == den && (mode == Currency::Rounding::HalfAwayFromZero || units % 2 != 0));
        if (rest != 0 && away) units += product < 0 ? -1 : 1;
    }
    // Beyond 10^36 the product (below 10^35) is less than half a unit: 0.
    const Wide unit = Power10(4 - decimals);
    if (units > MaxRaw / unit || units < MinRaw / unit) throw OverflowError();
    return Currency::fromRaw(static_cast<std::int64_t>(units * unit));
}

Currency MoneyShare(Currency amount, double part, double whole)
{
    const Wide wholeUnits = std::llround(whole * 10000);
    if (wholeUnits == 0) return Currency();
    const Wide exact = static_cast<Wide>(amount.raw()) * std::llround(part * 10000);
    // In cents: the quotient by whole × 100, rounded half away from zero.
    const Wide den = wholeUnits * 100;
    Wide cents = exact / den;
    const Wide rest = exact % den;
    if (2 * (rest < 0 ? -rest : rest) >= (den < 0 ? -den : den)) cents += (exact < 0) == (den < 0) ? 1 : -1;
    if (cents > MaxRaw / 100 || cents < MinRaw / 100) throw OverflowError();
    return Currency::fromRaw(static_cast<std::int64_t>(cents * 100));
}

} // namespace qv

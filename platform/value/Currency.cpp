/*
 * Keeps money as a 64-bit count of ten-thousandths and does all its arithmetic on those counts.
 * Each operation widens to a 128-bit integer, rounds through divideRounded wherever it divides,
 * and returns through checked, which throws OverflowError when the result leaves the 64-bit range.
 * Text and doubles are read through the exact Decimal type, so rounding happens on decimal digits.
 */
#include "platform/value/Currency.h"

#include "platform/value/Decimal.h"
#include "platform/value/ValueError.h"

#include <cmath>
#include <limits>

namespace qv {

namespace {

// A 128-bit integer holds any product of two 64-bit values, so products and scaled dividends are
// formed before the range test.
__extension__ typedef __int128 Wide;

constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinRaw = std::numeric_limits<std::int64_t>::min();

// num / den rounded to a whole number by the mode (den != 0).
Wide divideRounded(Wide num, Wide den, Currency::Rounding mode)
{
    // C++ division truncates toward zero, and the remainder takes num's sign: -7 / 2 gives q -3
    // and r -1, a tie that half to even moves to -4 because -3 is odd.
    Wide q = num / den;
    const Wide r = num % den;
    if (r == 0) return q;
    const Wide absR = r < 0 ? -r : r;
    const Wide absDen = den < 0 ? -den : den;
    const bool negative = (num < 0) != (den < 0);
    bool away = false;
    if (2 * absR > absDen)
        away = true;
    else if (2 * absR == absDen)
        away = mode == Currency::Rounding::HalfAwayFromZero || (q % 2 != 0);
    if (away) q += negative ? -1 : 1;
    return q;
}

Currency checked(Wide raw)
{
    if (raw > MaxRaw || raw < MinRaw) throw OverflowError();
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

} // namespace

Currency Currency::fromInt(std::int64_t whole)
{
    return checked(static_cast<Wide>(whole) * Scale);
}

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value)) throw OverflowError();
    // The double is read at 15 significant digits first: 0.1 + 0.2 is 0.3
    // to the shop, not 0.30000000000000004.
    const auto raw = detail::Decimal::fromDouble(value, 15).toRaw(Rounding::HalfEven);
    if (!raw) throw OverflowError();
    return fromRaw(*raw);
}

std::optional<Currency> Currency::fromText(QStringView text)
{
    const auto scan = detail::ReadWholeNumber(text);
    if (!scan) return std::nullopt;
    // &H and &O literals hold at most 32 bits, so scaling them cannot overflow.
    if (scan->isInteger) {
        if (scan->integerOverflow) return std::nullopt;
        return fromRaw(scan->integer * Scale);
    }
    // Unlike fromDouble, text that is out of range gives an empty optional rather than an
    // exception.
    const auto raw = scan->decimal.toRaw(Rounding::HalfEven);
    if (!raw) return std::nullopt;
    return fromRaw(*raw);
}

QString Currency::toText() const
{
    // Written backwards into one buffer: every amount a list reads comes
    // here.
    const bool negative = m_raw < 0;
    // The negation is done in unsigned arithmetic, so the smallest 64-bit value also gets its
    // magnitude.
    const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(m_raw)
                                                  : static_cast<unsigned long long>(m_raw);
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    unsigned long long fraction = magnitude % Scale;
    if (fraction != 0) {
        // Trailing zeros of the four decimals are skipped before any digit is written: raw 125000
        // leaves fraction 5 as one digit and prints "12.5", and raw 1 prints "0.0001".
        int digits = 4;
        for (; fraction % 10 == 0; fraction /= 10) --digits;
        for (; digits > 0; --digits, fraction /= 10) *--at = static_cast<char>('0' + fraction % 10);
        *--at = '.';
    }
    unsigned long long whole = magnitude / Scale;
    do {
        *--at = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative) *--at = '-';
    return QString::fromLatin1(at, end - at);
}

Currency Currency::rounded(int decimals, Rounding mode) const
{
    // Four or more decimals change nothing, and a negative count rounds to whole units. At two
    // decimals unit is 100: 1.2350 rounds half to even to 1.24, and 1.2345 rounds to 1.23.
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    return checked(divideRounded(m_raw, unit, mode) * unit);
}

Currency Currency::operator+(Currency o) const
{
    return checked(static_cast<Wide>(m_raw) + o.m_raw);
}

Currency Currency::operator-(Currency o) const
{
    return checked(static_cast<Wide>(m_raw) - o.m_raw);
}

Currency Currency::operator*(std::int64_t factor) const
{
    return checked(static_cast<Wide>(m_raw) * factor);
}

Currency Currency::operator*(Currency o) const
{
    // Both factors carry four decimals; the product of the raw values
    // carries eight and is brought back to four.
    const Wide product = static_cast<Wide>(m_raw) * o.m_raw;
    // For 1.5 × 2.5: 15000 × 25000 = 375000000, and dividing by 10000 gives 37500, which is 3.75.
    return checked(divideRounded(product, Scale, Rounding::HalfEven));
}

Currency Currency::operator/(Currency o) const
{
    if (o.m_raw == 0) throw DivisionByZero();
    // The dividend is scaled by 10000 first so that the quotient keeps four decimals: 1 / 3 gives
    // 100000000 / 30000, which rounds to 3333, that is 0.3333.
    return checked(divideRounded(static_cast<Wide>(m_raw) * Scale, o.m_raw, Rounding::HalfEven));
}

Currency Currency::operator/(std::int64_t divisor) const
{
    if (divisor == 0) throw DivisionByZero();
    return checked(divideRounded(m_raw, divisor, Rounding::HalfEven));
}

} // namespace qv

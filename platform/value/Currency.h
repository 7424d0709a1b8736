#pragma once
// Money as the system keeps it: a 64-bit count of ten-thousandths.
// Money arithmetic never goes through binary floating point; where a
// double has to become money (a leading number read from a cell, say)
// fromDouble rounds it once, at the fourth decimal, half to even.

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace qv {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    enum class Rounding {
        HalfEven,          // banker's rounding, as integer and currency conversions do
        HalfAwayFromZero,  // as the display formats "0.00" and "0.0000" do
    };

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }
    static Currency fromInt(std::int64_t whole);             // throws OverflowError
    // The double is taken at 15 significant digits (0.1 + 0.2 is 0.3), then
    // rounded half to even at 4 decimals; throws OverflowError.
    static Currency fromDouble(double value);
    // Exact decimal text ("12.5", "-0.0001", " 3 "); more than four decimals
    // are rounded half to even. Empty optional when the text is no number.
    static std::optional<Currency> fromText(QStringView text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }
    // General text form: no trailing zeros, "." decimal point ("12.5", "0", "-3.25").
    QString toText() const;

    Currency rounded(int decimals, Rounding mode) const;    // decimals 0..4

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency operator+(Currency o) const;                    // throws OverflowError
    Currency operator-(Currency o) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency operator*(std::int64_t factor) const;           // exact; throws OverflowError
    // Product of two amounts (price × quantity in currency), rounded half to even at 4 decimals.
    Currency operator*(Currency o) const;
    // Quotient rounded half to even at 4 decimals; throws DivisionByZero.
    Currency operator/(Currency o) const;
    Currency operator/(std::int64_t divisor) const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

private:
    std::int64_t m_raw = 0;
};

} // namespace qv

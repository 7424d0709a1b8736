/*
 * Checks the fixed-point money type, whose raw() is a signed 64-bit count of ten-thousandths, so
 * 12.5 is raw 125000. Values come in through fromText, fromDouble, fromInt and fromRaw and go out
 * through toText. Sums and products are exact and are checked for overflow. MoneyTimes and
 * MoneyShare scale an amount by doubles and round the exact result only once. Failure shows as an
 * empty optional from fromText, or as OverflowError or DivisionByZero thrown.
 */
#include "platform/value/Currency.h"
#include "platform/value/MoneyTimes.h"
#include "platform/value/ValueError.h"

#include "tests/value/Printers.h"

#include <gtest/gtest.h>

#include <limits>

using qv::Currency;
using Rounding = qv::Currency::Rounding;

namespace {

// An empty raw means fromText must reject the text, not that it reads as zero.
struct TextCase {
    const char* text;
    std::optional<std::int64_t> raw;
};

TEST(Currency, FromTextIsExactAndRoundsTheFifthDecimalHalfToEven)
{
    // A half of the last unit goes to the even neighbour: 0.00005 is half of raw 1 and gives 0,
    // 0.00015 gives 2, and 0.00025 also gives 2. Exponents and &H hex are read, blanks are allowed
    // only around the number, and one past the int64 maximum is rejected rather than thrown.
    const TextCase cases[] = {
        {"12.5", 125000},
        {"-0.0001", -1},
        {" 3 ", 30000},
        {"0.00005", 0},
        {"0.00015", 2},
        {"0.00025", 2},
        {"-0.00015", -2},
        {"1.23456", 12346},
        {"1e2", 1000000},
        {"&H10", 160000},
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
        {"922337203685477.5808", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12.5元", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto value = Currency::fromText(QString::fromUtf8(c.text));
        // ASSERT rather than EXPECT, so an unexpected empty optional stops the test before it is
        // dereferenced below.
        ASSERT_EQ(value.has_value(), c.raw.has_value()) << c.text;
        if (value) {
            EXPECT_EQ(value->raw(), *c.raw) << c.text;
        }
    }
}

TEST(Currency, FromDoubleReadsFifteenDigitsThenRoundsHalfToEven)
{
    // 0.1 + 0.2 is stored as 0.30000000000000004, but read to 15 significant digits it is 0.3, so
    // the result is raw 3000. Likewise 2.5 * 10.003 reads as 25.0075 and 105 * 0.17 as 17.85.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).raw(), 3000);
    EXPECT_EQ(Currency::fromDouble(2.5 * 10.003).raw(), 250075);  // a stock line's amount
    EXPECT_EQ(Currency::fromDouble(0.08 * 0.05).raw(), 40);
    EXPECT_EQ(Currency::fromDouble(0.00005).raw(), 0);
    EXPECT_EQ(Currency::fromDouble(0.00015).raw(), 2);
    EXPECT_EQ(Currency::fromDouble(-0.00015).raw(), -2);
    EXPECT_EQ(Currency::fromDouble(105 * 0.17).raw(), 178500);
    // A value beyond the range and NaN both throw OverflowError; neither is clamped.
    EXPECT_THROW(Currency::fromDouble(1e300), qv::OverflowError);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), qv::OverflowError);
}

TEST(Currency, TextFormHasNoTrailingZeros)
{
    // Trailing zeros are dropped and a whole value loses its point: raw 100000 is "10" and raw 0
    // is "0".
    EXPECT_EQ(Currency::fromRaw(125000).toText(), "12.5");
    EXPECT_EQ(Currency::fromRaw(100000).toText(), "10");
    EXPECT_EQ(Currency::fromRaw(0).toText(), "0");
    EXPECT_EQ(Currency::fromRaw(-32500).toText(), "-3.25");
    EXPECT_EQ(Currency::fromRaw(1).toText(), "0.0001");
    EXPECT_EQ(Currency::fromRaw(-500).toText(), "-0.05");
    EXPECT_EQ(Currency::fromRaw(12340089).toText(), "1234.0089");
    // The most negative raw value has no positive counterpart in int64, yet it still prints in
    // full.
    EXPECT_EQ(Currency::fromRaw(std::numeric_limits<std::int64_t>::min()).toText(), "-922337203685477.5808");
}

TEST(Currency, ArithmeticIsExactAndChecksOverflow)
{
    const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    const Currency cent = Currency::fromRaw(100);

    // Ten times a tenth is exactly one, unlike in binary floating point.
    Currency sum;
    // Ten additions of raw 1000 (0.1) give exactly raw 10000, which equals fromInt(1).
    for (int i = 0; i < 10; ++i) sum += Currency::fromRaw(1000);
    EXPECT_EQ(sum, Currency::fromInt(1));

    EXPECT_EQ((Currency::fromRaw(125000) * 3).raw(), 375000);
    EXPECT_THROW(max + cent, qv::OverflowError);
    EXPECT_THROW(min - cent, qv::OverflowError);
    EXPECT_THROW(max * 2, qv::OverflowError);
    // fromInt scales by 10000, so max / 1000 times 10000 exceeds int64 and throws.
    EXPECT_THROW(Currency::fromInt(std::numeric_limits<std::int64_t>::max() / 1000), qv::OverflowError);
    EXPECT_EQ(Currency::fromInt(-7).raw(), -70000);
}

TEST(Currency, ProductsAndQuotientsRoundHalfToEvenAtFourDecimals)
{
    const Currency half = Currency::fromRaw(5000);
    // raw 1 is 0.0001 and half is 0.5, so the product is 0.00005, half a unit, which goes to the
    // even 0. Raw 3 gives 0.00015, which goes to 2.
    EXPECT_EQ((Currency::fromRaw(1) * half).raw(), 0);     // 0.00005
    EXPECT_EQ((Currency::fromRaw(3) * half).raw(), 2);     // 0.00015
    EXPECT_EQ((Currency::fromRaw(-3) * half).raw(), -2);
    EXPECT_EQ((Currency::fromInt(100) * Currency::fromRaw(500)).raw(), 50000);  // 100 x 0.05

    // 10 / 3 is 3.33333… and gives raw 33333. 2 / 3 is 0.666666… and rounds up to 6667. Dividing
    // by an integer also rounds half to even: raw 5 / 2 = 2.5 gives 2, and raw 7 / 2 = 3.5 gives
    // 4.
    EXPECT_EQ((Currency::fromInt(10) / Currency::fromInt(3)).raw(), 33333);
    EXPECT_EQ((Currency::fromInt(2) / Currency::fromInt(3)).raw(), 6667);
    EXPECT_EQ((Currency::fromInt(-2) / Currency::fromInt(3)).raw(), -6667);
    EXPECT_EQ((Currency::fromRaw(5) / 2).raw(), 2);
    EXPECT_EQ((Currency::fromRaw(7) / 2).raw(), 4);
    // A zero divisor throws DivisionByZero, whether it is a Currency or an int64.
    EXPECT_THROW(Currency::fromInt(1) / Currency(), qv::DivisionByZero);
    EXPECT_THROW(Currency::fromInt(1) / std::int64_t{0}, qv::DivisionByZero);
}

TEST(Currency, RoundedByTheNamedRule)
{
    const Currency a = Currency::fromRaw(26650);   // 2.665
    const Currency b = Currency::fromRaw(26750);   // 2.675
    // Rounding 2.665 to two decimals half to even keeps 2.66 (26600), while 2.675 goes up to 2.68.
    // Rounding half away from zero turns 2.665 into 2.67, and its negative into -2.67.
    EXPECT_EQ(a.rounded(2, Rounding::HalfEven).raw(), 26600);
    EXPECT_EQ(b.rounded(2, Rounding::HalfEven).raw(), 26800);
    EXPECT_EQ(a.rounded(2, Rounding::HalfAwayFromZero).raw(), 26700);
    EXPECT_EQ((-a).rounded(2, Rounding::HalfAwayFromZero).raw(), -26700);
    EXPECT_EQ(Currency::fromRaw(25000).rounded(0, Rounding::HalfEven).raw(), 20000);
    // 2.6651 is past the half, so it goes up to 2.67 under either rule. Rounding to four decimals
    // leaves a value unchanged.
    EXPECT_EQ(Currency::fromRaw(26651).rounded(2, Rounding::HalfEven).raw(), 26700);
    EXPECT_EQ(a.rounded(4, Rounding::HalfEven), a);
}

// Money times a rate or a count of hours is rounded once, from the exact
// product: never by way of four decimals, never by binary error.
TEST(Currency, TimesAPlainNumberRoundsTheExactProductOnce)
{
    // Each case is an amount in raw units, a double factor, the decimals to round to, the rule to
    // use, and the expected raw result.
    const struct {
        std::int64_t raw;
        double factor;
        int decimals;
        Rounding mode;
        std::int64_t expected;
    } cases[] = {
        {15700, 0.035, 2, Rounding::HalfAwayFromZero, 500},        // 0.05495, not 0.06 by way of 0.0550
        {201000, 0.05, 2, Rounding::HalfAwayFromZero, 10100},      // 1.005 exactly: a half cent up
        {458625, 1.5, 2, Rounding::HalfAwayFromZero, 687900},      // 68.79375
        {458625, 2.6, 2, Rounding::HalfAwayFromZero, 1192400},     // 119.2425
        {-100500, 0.05, 2, Rounding::HalfAwayFromZero, -5000},     // -0.5025
        {10000, 0.00005, 4, Rounding::HalfEven, 0},                // 0.00005: to the even 0.0000
        {30000, 0.00005, 4, Rounding::HalfEven, 2},                // 0.00015: to the even 0.0002
        {10000, 1e-300, 2, Rounding::HalfAwayFromZero, 0},
        {12345, 0, 2, Rounding::HalfAwayFromZero, 0},
    };
    // The first case is 1.57 * 0.035 = 0.05495, which gives 0.05 (raw 500). Rounding it first to
    // four decimals would have made 0.0550, which then rounds to 0.06.
    for (const auto& c : cases)
        EXPECT_EQ(qv::MoneyTimes(Currency::fromRaw(c.raw), c.factor, c.decimals, c.mode).raw(), c.expected)
            << c.raw << " x " << c.factor;
    const Currency most = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    // Doubling the largest amount and multiplying by 1e300 both throw OverflowError.
    EXPECT_THROW(qv::MoneyTimes(most, 2, 2, Rounding::HalfAwayFromZero), qv::OverflowError);
    EXPECT_THROW(qv::MoneyTimes(Currency::fromInt(1), 1e300, 2, Rounding::HalfAwayFromZero), qv::OverflowError);
}

// In these cases MoneyShare gives amount * part / whole rounded to the cent, with halves going
// away from zero. For example, 0.045 * 1 / 3 = 0.015 gives 0.02 (raw 200), and a whole of zero
// gives zero instead of throwing.
TEST(Currency, AShareOfAnAmountRoundsTheExactQuotientOnce)
{
    const struct {
        std::int64_t raw;
        double part, whole;
        std::int64_t expected;
    } cases[] = {
        {450, 1, 3, 200},          // 0.015 exactly: a half cent up (1/3 as a double gives 0.01499…)
        {-450, 1, 3, -200},        // and away from zero below it
        {1000000, 1, 3, 333300},   // 33.3333…
        {1000000, 2, 3, 666700},   // 66.6666…
        {124625, 3, 3, 124600},    // the whole share, to the cent
        {124625, 0.5, 2, 31200},   // 3.115625: quantities to four decimals
        {124625, 1, 0, 0},         // a whole of nothing carries nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::MoneyShare(Currency::fromRaw(c.raw), c.part, c.whole).raw(), c.expected)
            << c.raw << " x " << c.part << " / " << c.whole;
}

} // namespace

/*
 * Checks the rules for reading a number from the start of a text, converting doubles to 16- and
 * 32-bit integers and to money, and writing numbers, money, quantities and dates as text. It also
 * checks how many bytes a text takes in the Chinese code page. Reading stops at the first
 * character that cannot continue a number, and a value out of range throws OverflowError. Integer
 * conversion rounds halves to even, while the display formats round halves away from zero.
 */
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include "tests/value/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ValCase {
    const char* text;
    double value;
};

TEST(Val, ReadsTheLeadingNumber)
{
    // Space, tab and LF are skipped even inside the number, but CR ends it. D is accepted as an
    // exponent, just like E. Up to four hex digits are a signed 16-bit value, so &HFFFF is -1 and
    // &H8000 is -32768, while five digits give 65536. Eight digits are read as signed 32-bit, so
    // &HFFFFFFFF is -1.
    const ValCase cases[] = {
        {"12.5元", 12.5},
        {"1,234", 1},
        {"", 0},
        {"abc", 0},
        {"  -  1 2 . 5x", -12.5},
        {"\t\n3", 3},
        {"5\r6", 5},        // a carriage return is no blank
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"+7", 7},
        {"1.2.3", 1.2},
        {"1e3", 1000},
        {"2D2", 200},
        {"-.5E+1", -5},
        {"1E-2", 0.01},
        {"1E", 1},
        {"1e+x", 1},
        {"&H10", 16},
        {"&hff", 255},
        {"&HFFFF", -1},     // four hex digits are a 16-bit value
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&H 1 0", 16},
        {"&HG", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(qv::Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Val, OutOfRangeIsAnOverflow)
{
    // An exponent too large for a double and more than eight hex digits both overflow. An exponent
    // too small quietly gives 0.
    EXPECT_THROW(qv::Val(u"1E400"), qv::OverflowError);
    EXPECT_THROW(qv::Val(u"&H100000000"), qv::OverflowError);
    EXPECT_EQ(qv::Val(u"1E-400"), 0.0);
}

// The shortcut must give exactly what the trip through the double gives.
TEST(Val, ToCurrencyAsTheDoubleRoundsIt)
{
    const char* texts[] = {
        "12.5元", "0.00005", "0.00015", "-0.00025", "1.23456789012345", "1.000050000000001", "0.1234567890123456789",
        "  -  1 2 . 34565x", "&H10", "1E-20", "2.5E3", "922337203685477", "", "abc", "-0", "99999999999.99995",
    };
    for (const char* text : texts) {
        const QString t = QString::fromUtf8(text);
        // For each text, the direct conversion must equal reading a double with Val and then
        // converting it with fromDouble.
        EXPECT_EQ(qv::ValToCurrency(t), qv::Currency::fromDouble(qv::Val(t))) << text;
    }
    EXPECT_THROW(qv::ValToCurrency(u"1E400"), qv::OverflowError);
    // 1E15 is beyond money's range of about 9.22E14. 922337203685477.5807 read to 15 digits
    // becomes 922337203685478, one past the largest whole amount.
    EXPECT_THROW(qv::ValToCurrency(u"1E15"), qv::OverflowError);
    EXPECT_THROW(qv::ValToCurrency(u"922337203685477.5807"), qv::OverflowError);   // 15 digits round it up
}

TEST(FitsMoney, TheEdgesOfMoneysRange)
{
    // The limit is ±922337203685477 in whole units, so one more fails. NaN and infinity also fail.
    const std::pair<double, bool> cases[] = {
        {922337203685477.0, true}, {-922337203685477.0, true}, {922337203685478.0, false}, {-922337203685478.0, false},
        {999999999999999.0, false}, {1e30, false}, {0.0, true}, {std::nan(""), false}, {HUGE_VAL, false},
    };
    for (const auto& [value, fits] : cases) EXPECT_EQ(qv::FitsMoney(value), fits) << value;
    const std::pair<const char*, bool> texts[] = {
        {"922337203685477", true}, {"999999999999999", false}, {"1e30", false}, {"1E400", false}, {"-1e30x", false},
        {"8x", true}, {"", true},
    };
    // ValFitsMoney reads the text with Val first, so "8x" is 8 and "" is 0, and both fit. "1E400"
    // gives false here instead of throwing.
    for (const auto& [text, fits] : texts) EXPECT_EQ(qv::ValFitsMoney(QString::fromUtf8(text)), fits) << text;
}

TEST(FormatGeneral, FifteenSignificantDigitsWithoutTrailingZeros)
{
    // Plain digits are used from 0.0001 up to just below 1E+15, and E notation outside that, with
    // an exponent of at least two digits. 999999999999999.9 rounded to 15 digits carries over to
    // 1E+15.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {12.5, "12.5"},
        {-3.25, "-3.25"},
        {100.0, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1.5 + 0.5, "2"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {-1.5e20, "-1.5E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.25e-7, "1.25E-07"},
        {1e-300, "1E-300"},
        {999999999999999.9, "1E+15"},
        // Fifteen digits read back as they are; sixteen or seventeen are
        // rounded, and so is a subnormal value's shorter reading.
        {0.123456789012345, "0.123456789012345"},
        {0.1 + 0.7, "0.8"},
        {1234567.8912345678, "1234567.89123457"},
        {5e-324, "4.94065645841247E-324"},
        {6.8706950314551215e-310, "6.87069503145512E-310"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(qv::FormatGeneral(value), text) << text;
}

TEST(IntegerConversion, HalvesGoToTheEvenNeighbour)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0.
    const std::pair<double, int> cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(qv::CInt(value), expected) << value;
        EXPECT_EQ(qv::CLng(value), expected) << value;
    }
    // -32768.5 rounds to the even -32768, which is still in range.
    EXPECT_EQ(qv::CInt(32767.4), 32767);
    EXPECT_EQ(qv::CInt(-32768.5), -32768);
    EXPECT_EQ(qv::CLng(2147483646.5), 2147483646);
    EXPECT_EQ(qv::CLng(-2147483648.5), -2147483648LL);
}

TEST(IntegerConversion, OutOfRangeIsAnOverflow)
{
    // 32767.5 rounds to 32768, which is beyond 16 bits. NaN and infinity throw as well.
    EXPECT_THROW(qv::CInt(32767.5), qv::OverflowError);
    EXPECT_THROW(qv::CInt(-32769), qv::OverflowError);
    EXPECT_THROW(qv::CLng(2147483647.5), qv::OverflowError);
    EXPECT_THROW(qv::CLng(-2147483649.0), qv::OverflowError);
    EXPECT_THROW(qv::CLng(std::numeric_limits<double>::quiet_NaN()), qv::OverflowError);
    EXPECT_THROW(qv::CInt(std::numeric_limits<double>::infinity()), qv::OverflowError);
}

TEST(DisplayFormat, HalvesGoAwayFromZeroOnTheDecimalValue)
{
    // Rounding works on the value as a decimal, so 2.675 gives 2.68 even though the double lies
    // just below it. 25.0075 gives 25.01, -0.001 gives "0.00" with no minus sign, and 1e20 is
    // written out in full.
    const std::pair<double, const char*> money[] = {
        {2.5 * 10.003, "25.01"},    // a stock line: 2.5 at 10.003 is 25.0075
        {100 * 0.05, "5.00"},
        {0.08 * 0.05, "0.00"},
        {105 * 0.17, "17.85"},
        {10.0 / 3, "3.33"},
        {2.675, "2.68"},
        {-2.675, "-2.68"},
        {1.005, "1.01"},
        {0.125, "0.13"},
        {0.0, "0.00"},
        {-0.001, "0.00"},
        {1234567.891, "1234567.89"},
        {1e20, "100000000000000000000.00"},
    };
    for (const auto& [value, text] : money) EXPECT_EQ(qv::FormatMoney(value), text) << text;

    // Quantities get four decimals, with halves going away from zero: 1.00005 gives 1.0001 and
    // -1.00005 gives -1.0001.
    const std::pair<double, const char*> quantity[] = {
        {5.0, "5.0000"}, {120.0 / 20, "6.0000"}, {1.00005, "1.0001"}, {-1.00005, "-1.0001"}, {2.0 / 3, "0.6667"},
    };
    for (const auto& [value, text] : quantity) EXPECT_EQ(qv::FormatQuantity(value), text) << text;

    // FormatFixed rounds 2.5 away from zero to 3, where CInt gives 2.
    EXPECT_EQ(qv::FormatFixed(2.5, 0), "3");
    EXPECT_EQ(qv::FormatFixed(0.05, 1), "0.1");
}

TEST(DisplayFormat, CurrencyMoneyText)
{
    // Raw 1680 is 0.168, which gives 0.17, and raw -1250 is -0.125, which gives -0.13. Raw -49 is
    // -0.0049, which rounds to "0.00" with no sign.
    EXPECT_EQ(qv::FormatMoney(qv::Currency::fromRaw(1680)), "0.17");
    EXPECT_EQ(qv::FormatMoney(qv::Currency::fromRaw(-1250)), "-0.13");
    EXPECT_EQ(qv::FormatMoney(qv::Currency::fromRaw(-49)), "0.00");
    EXPECT_EQ(qv::FormatMoney(qv::Currency::fromRaw(1228500)), "122.85");
    EXPECT_EQ(qv::FormatMoney(qv::Currency()), "0.00");
    EXPECT_EQ(qv::FormatMoney(qv::Currency::fromRaw(std::numeric_limits<std::int64_t>::min())), "-922337203685477.58");
}

// A settlement's sum: four-decimal terms added as money, rounded once at the end.
TEST(DisplayFormat, SettlementFiguresRoundOnceAtTheEnd)
{
    using qv::Currency;
    {
        // Each fee is 0.08 * 0.05 = 0.004, raw 40, which shows as "0.00" on its own. The sum is
        // 800 + 800 + 40 + 40 = raw 1680, or 0.168, which shows as 0.17.
        const Currency labour = *Currency::fromText(u"0.08");
        const Currency parts = *Currency::fromText(u"0.08");
        const Currency labourFee = Currency::fromDouble(labour.toDouble() * 0.05);
        const Currency partsFee = Currency::fromDouble(parts.toDouble() * 0.05);
        EXPECT_EQ(qv::FormatMoney(labour.toDouble() * 0.05), "0.00");
        const Currency sum = labour + parts + labourFee + partsFee;
        EXPECT_EQ(sum.raw(), 1680);
        EXPECT_EQ(qv::FormatMoney(sum), "0.17");
    }
    {
        // 100 plus a fee of 5 is 105, which is written as "105.00" and read back. 105 * 0.17 =
        // 17.85, and 105 + 17.85 shows as 122.85.
        const Currency labour = Currency::fromInt(100);
        const Currency fee = Currency::fromDouble(labour.toDouble() * 0.05);
        const Currency sum = *Currency::fromText(qv::FormatMoney(labour + fee));
        EXPECT_EQ(qv::FormatMoney(fee), "5.00");
        EXPECT_EQ(qv::FormatMoney(sum.toDouble() * 0.17), "17.85");
        EXPECT_EQ(qv::FormatMoney(sum + Currency::fromDouble(sum.toDouble() * 0.17)), "122.85");
    }
    // A part row of quantity 3 and amount 10.00: the unit price read back from "0.00".
    const auto unit = qv::Currency::fromText(qv::FormatMoney(10.0 / 3));
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->toText(), "3.33");
}

TEST(DateText, WritesDateAndDateTime)
{
    // MakeDateTime gives a UTC value, and without a time it stands at midnight.
    const QDateTime t = qv::MakeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(qv::DateText(t), "2024-03-05");
    EXPECT_EQ(qv::DateText(QDate(2008, 3, 5)), "2008-03-05");
    EXPECT_EQ(qv::DateTimeText(t), "2024-03-05 14:07:09");
    EXPECT_EQ(qv::DateTimeText(qv::MakeDateTime(QDate(2024, 3, 5))), "2024-03-05 00:00:00");
    EXPECT_EQ(t.timeSpec(), Qt::UTC);
    EXPECT_EQ(qv::DateText(QDate()), "");
    // Across the calendar's range, as the locale's own pattern writes them.
    // A value shows its time unless it is exactly midnight, in any zone.
    const QTime times[] = {QTime(0, 0), QTime(0, 0, 0, 500), QTime(9, 5, 3), QTime(23, 59, 59, 999)};
    // The dates run from year 1 to 10000, plus the year -1. For both the UTC form and local time,
    // DateText and DateTimeText must match Qt's own pattern output. DateValueText omits the time
    // only at exactly midnight, so 00:00:00.500 still shows its time.
    for (const QDate& d : {QDate(1, 1, 1), QDate(99, 12, 31), QDate(999, 2, 3), QDate(1600, 2, 29), QDate(1899, 12, 30),
                           QDate(1969, 12, 31), QDate(1970, 1, 1), QDate(2000, 3, 1), QDate(2024, 2, 29), QDate(2100, 3, 1),
                           QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-1, 6, 15)}) {
        const QString date = d.toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(qv::DateText(d), date);
        for (const QTime& time : times) {
            for (const QDateTime& at : {qv::MakeDateTime(d, time), QDateTime(d, time, Qt::LocalTime)}) {
                const QString whole = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                EXPECT_EQ(qv::DateText(at), at.toString(QStringLiteral("yyyy-MM-dd"))) << qPrintable(whole);
                EXPECT_EQ(qv::DateTimeText(at), whole);
                EXPECT_EQ(qv::DateValueText(at), time == QTime(0, 0) ? at.toString(QStringLiteral("yyyy-MM-dd")) : whole);
            }
        }
    }
}

TEST(DateText, ParsesTheSystemDateForms)
{
    // Dash or slash separators, one-digit month and day, blanks around the text, and a time with
    // or without seconds are all accepted. Every result is UTC.
    const std::pair<const char*, QDateTime> good[] = {
        {"2024-03-05", qv::MakeDateTime(QDate(2024, 3, 5))},
        {"2024-3-5", qv::MakeDateTime(QDate(2024, 3, 5))},
        {" 2024/03/05 ", qv::MakeDateTime(QDate(2024, 3, 5))},
        {"2024-03-05 14:07:09", qv::MakeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
        {"2024/3/5 9:05", qv::MakeDateTime(QDate(2024, 3, 5), QTime(9, 5))},
        {"2024-02-29 23:59:59", qv::MakeDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
    };
    for (const auto& [text, value] : good) {
        const auto parsed = qv::ParseDate(QString::fromUtf8(text));
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, value) << text;
        EXPECT_EQ(parsed->timeSpec(), Qt::UTC) << text;
    }
    // Rejected texts include: a February 29 in a non-leap year, month 13, hour 24, mixed
    // separators, day-first order, trailing text, and an hour without minutes.
    for (const char* text : {"", "abc", "2023-02-29", "2024-13-01", "2024-03-05 24:00", "2024-03/05", "05/03/2024",
                             "2024-03-05x", "2024-03-05 14"})
        EXPECT_FALSE(qv::ParseDate(QString::fromUtf8(text))) << text;
}

TEST(AnsiLength, CountsBytesOfTheChineseCodePage)
{
    // An ASCII character is one byte and a Chinese character is two, so "配件入库 1" is 4 * 2 + 1 + 1
    // = 10. A character the code page lacks counts once, as "?", while a surrogate pair counts
    // two, one for each half.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"确定", 4},
        {"&abcd", 5},
        {"a确b", 4},
        {"配件入库 1", 10},
        {"，", 2},          // full-width comma is double-byte
        {"€", 1},
        {"한", 1},           // not in the code page: written as "?"
        {"\xF0\x9F\x98\x80", 2},  // outside the code page: each half counts one
    };
    for (const auto& [text, length] : cases) EXPECT_EQ(qv::AnsiLength(QString::fromUtf8(text)), length) << text;
}

} // namespace

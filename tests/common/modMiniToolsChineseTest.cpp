/*
 * Checks modMiniTools text helpers against worked values. PinyinInitials maps each first-level GBK
 * character to one letter, keeps single-byte characters, writes other GBK characters as the hex
 * digits of their code, and passes characters with no GBK code unchanged. ToHexDigits, DivMod and
 * AmountInCapitals are checked alongside it. A MessageBoxScript answers any message the code
 * shows.
 */
#include "common/modMiniTools.h"

#include "tests/support/MessageBoxScript.h"

#include "platform/value/ValueError.h"

#include <gtest/gtest.h>

namespace {

// PinyinInitials empties its argument, so the helper passes it a copy.
QString Initials(const QString& text) {
    QString copy = text;
    return modMiniTools::PinyinInitials(copy);
}

// fromText returns an optional, and the dereference assumes every case text parses.
qv::Currency Money(const char* text) { return *qv::Currency::fromText(QString::fromUtf8(text)); }

TEST(PinyinInitials, WorkedValues) {
    const struct {
        const char* text;
        const char* initials;
    } cases[] = {
        {"汽车", "QC"},
        {"配件", "PJ"},
        {"机油滤清器", "JYLQQ"},
        {"蓄电池", "XDC"},
        {"奥迪A6", "ADA6"},
        {"Abc 12", "Abc 12"},
        {"", ""},
        {"，", "A3AC"},          // full-width comma: a symbol, not a first-level character
        {"匕首", "D8B0S"},       // 匕 is a second-level character outside the table
        {"汽车-配件", "QC-PJ"},  // mixed text keeps the single-byte characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(Initials(QString::fromUtf8(c.text)), QString::fromUtf8(c.initials)) << c.text;
}

TEST(PinyinInitials, RangeBoundsAreInclusive) {
    // The characters at the bounds of the table, with their GBK codes.
    const struct {
        const char* character;
        const char* initial;
    } cases[] = {
        {"啊", "A"},    // B0A1
        {"澳", "A"},    // B0C4
        {"芭", "B"},    // B0C5
        {"迅", "X"},    // D1B8
        {"压", "Y"},    // D1B9
        {"座", "Z"},    // D7F9
        {"亍", "D8A1"}, // first second-level character
    };
    for (const auto& c : cases)
        EXPECT_EQ(Initials(QString::fromUtf8(c.character)), QString::fromLatin1(c.initial)) << c.character;
}

TEST(PinyinInitials, ConsumesItsArgumentAndPassesUnencodableCharacters) {
    QString text = QStringLiteral("汽车");
    modMiniTools::PinyinInitials(text);
    // The argument is consumed: it is empty after the call.
    EXPECT_TRUE(text.isEmpty());
    // No GBK code at all (an emoji): the character passes unchanged.
    EXPECT_EQ(Initials(QStringLiteral("车😀")), QStringLiteral("C😀"));
}

TEST(ToHexDigits, DigitsAndDivisorZero) {
    std::int16_t value = 0xD7;
    std::int16_t base = 16;
    // ToHexDigits consumes value as well, leaving 0; a value of 0 gives "0", not an empty string.
    EXPECT_EQ(modMiniTools::ToHexDigits(value, base), QStringLiteral("D7"));
    EXPECT_EQ(value, 0);
    value = 0;
    EXPECT_EQ(modMiniTools::ToHexDigits(value, base), QStringLiteral("0"));

    qv::test::MessageBoxScript script;
    std::int16_t dividend = 7, divisor = 0, quotient = 3, remainder = 4;
    // With a zero divisor, quotient and remainder keep their old values and exactly one message of
    // style 0 is shown.
    modMiniTools::DivMod(dividend, divisor, quotient, remainder);
    EXPECT_EQ(quotient, 3);
    EXPECT_EQ(remainder, 4);
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message, QStringLiteral("非法除数"));
    EXPECT_EQ(script.calls()[0].style, 0);
}

// Digits past the second decimal are dropped, so 12.345 is written as 12.34 and 0.009 as 0. From
// 10000000000.00 upward the result is empty, which makes 9999999999.99 the largest amount written
// out.
TEST(AmountInCapitals, WorkedValues) {
    const struct {
        const char* amount;
        const char* text;
    } cases[] = {
        {"0", "零分整"},
        {"0.50", "伍角零分整"},
        {"1.00", "壹元零角零分整"},
        {"12.345", "壹拾贰元叁角肆分整"},
        {"0.009", "零分整"},
        {"100.00", "壹佰零拾零元零角零分整"},
        {"123.45", "壹佰贰拾叁元肆角伍分整"},
        {"10000.00", "壹万零仟零佰零拾零元零角零分整"},
        {"1234567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分整"},
        {"100000000.00", "壹亿零仟零佰零拾零万零仟零佰零拾零元零角零分整"},
        {"9999999999.99", "玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分整"},
        {"10000000000.00", ""},
        {"922337203685477.5807", ""},   // the largest amount Currency holds
    };
    for (const auto& c : cases)
        EXPECT_EQ(modMiniTools::AmountInCapitals(Money(c.amount)), QString::fromUtf8(c.text)) << c.amount;
}

TEST(AmountInCapitals, NegativeAmountIsRefused) {
    try {
        modMiniTools::AmountInCapitals(Money("-0.01"));
        FAIL() << "a negative amount was written";
    } catch (const qv::ValueError& e) {
        // A negative amount throws error 5.
        EXPECT_EQ(e.number(), 5);
    }
}

} // namespace

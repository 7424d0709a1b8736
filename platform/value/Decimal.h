#pragma once
// Exact decimal numbers for the value rules (internal to qvalue): the
// digits of a number and a power of ten, so that rounding at a decimal
// place happens on the decimal value the user sees, never on a binary
// double.

#include "platform/value/Currency.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>

namespace qv::detail {

struct Decimal {
    bool negative = false;
    std::string digits;   // significant digits, no leading zeros; empty for zero
    int exponent = 0;     // value = digits * 10^exponent

    bool isZero() const { return digits.empty(); }

    // A finite double at the given number of significant digits
    // (correctly rounded from the binary value).
    static Decimal fromDouble(double value, int significant);
    // Builds from sign, digit text (may hold leading zeros) and exponent.
    static Decimal make(bool negative, std::string digits, long long exponent);

    // The value times 10^decimals, rounded to a whole number by the mode;
    // the magnitude as digit text ("0" for zero). The sign is `negative`.
    std::string scaledMagnitude(int decimals, Currency::Rounding mode) const;
    // Fixed-point text with exactly `decimals` places (none when 0); a
    // result that rounds to zero carries no minus sign.
    QString fixedText(int decimals, Currency::Rounding mode) const;
    // The general number form: no trailing zeros, exponent form outside
    // 1E-4 <= |x| < 1E15.
    QString generalText() const;
    // The nearest double; +-infinity when out of range.
    double toDouble() const;
    // The value in ten-thousandths, rounded by the mode; empty when it does
    // not fit 64 bits.
    std::optional<std::int64_t> toRaw(Currency::Rounding mode) const;
};

// Result of reading a number at the start of a text.
struct NumberScan {
    bool found = false;          // at least one digit was read
    qsizetype end = 0;           // index after the last character that was read
    bool isInteger = false;      // &H / &O literal: the value is in `integer`
    std::int64_t integer = 0;
    bool integerOverflow = false;
    Decimal decimal;             // otherwise the decimal that was read
};

// Reads sign, digits, one decimal point and an E/D exponent, or an &H/&O
// literal, from the start of the text (no blanks are skipped).
NumberScan ScanNumber(QStringView text);

// A whole text that is one number (blanks around it allowed), as the
// conversions of the variant read it. Empty when the text is no number.
std::optional<NumberScan> ReadWholeNumber(QStringView text);

// A double in the general format with the given number of significant digits.
QString GeneralText(double value, int significant);

} // namespace qv::detail

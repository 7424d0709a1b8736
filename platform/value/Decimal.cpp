#include "platform/value/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qv::detail {

namespace {

// Exponents beyond this are out of every range we convert to; clamping
// keeps the digit arithmetic bounded for texts such as "1E999999999".
constexpr long long ExponentClamp = 100000;

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// The value of one digit in base 8 or 16, -1 when the character is none.
int digitValue(QChar c, int base)
{
    // Letters are read for either base; the final comparison turns 8 and 9 into -1 for octal.
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9') value = u - u'0';
    else if (u >= u'a' && u <= u'f') value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F') value = u - u'A' + 10;
    return value < base ? value : -1;
}

// Adds one to a digit text in place.
void increment(std::string& digits)
{
    // The carry runs from the last digit: "129" becomes "130".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // This is reached only when every digit was 9 and has turned to 0, so "99" becomes "100".
    digits.insert(digits.begin(), '1');
}

} // namespace

Decimal Decimal::make(bool negative, std::string digits, long long exponent)
{
    // Dropping leading zeros leaves the value alone, and each trailing zero moved into the
    // exponent keeps it too: ("01200", -3) becomes ("12", -1), that is 1.2.
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    Decimal d;
    // Empty or all-zero digits give the default positive zero, so -0 and 0 are the same Decimal.
    if (digits.empty()) return d;
    // Clamping comes after the trailing-zero shift, so the stored exponent always fits an int.
    if (exponent > ExponentClamp) exponent = ExponentClamp;
    if (exponent < -ExponentClamp) exponent = -ExponentClamp;
    d.negative = negative;
    d.digits = std::move(digits);
    d.exponent = static_cast<int>(exponent);
    return d;
}

Decimal Decimal::fromDouble(double value, int significant)
{
    // Zero, NaN and the infinities all come back as zero, so callers that must tell them apart
    // test first, as GeneralText does.
    if (!std::isfinite(value) || value == 0.0) return {};
    char buf[64];
    char* const end = buf + sizeof buf;
    // "-d.ddde+XX": first the shortest text that reads back as the value.
    // With no more digits than asked for (at most 15) it is the value
    // rounded to them, a normal double lying within half a step of 15
    // significant digits of it: the slower rounding conversion is needed
    // only for a longer one (or a subnormal value, of fewer bits).
    auto res = std::to_chars(buf, end, value, std::chars_format::scientific);
    const auto countDigits = [&] {
        int count = 0;
        for (const char* p = buf; p < res.ptr && *p != 'e'; ++p) count += *p >= '0' && *p <= '9';
        return count;
    };
    // The value 0.30000000000000004 prints with 17 digits, so at 15 it is printed again as
    // 3.00000000000000e-01.
    if (significant > 15 || std::fabs(value) < std::numeric_limits<double>::min() || countDigits() > significant)
        res = std::to_chars(buf, end, value, std::chars_format::scientific, significant - 1);
    const char* p = buf;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    std::string digits;
    // Skipping the point leaves the mantissa digits; the value is those digits times ten to the
    // printed exponent minus their count plus one.
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    long long exponent = 0;
    if (p < res.ptr) {
        ++p;
        // std::from_chars accepts a leading '-' for a signed type but not a '+', so the '+' is
        // stepped over.
        if (*p == '+') ++p;
        std::from_chars(p, res.ptr, exponent);
    }
    // For 3.00000000000000e-01 this gives 15 digits at exponent -15, and make strips them to ("3",
    // -1).
    return make(negative, digits, exponent - static_cast<long long>(digits.size()) + 1);
}

std::string Decimal::scaledMagnitude(int decimals, Currency::Rounding mode) const
{
    if (isZero()) return "0";
    const long long shift = static_cast<long long>(exponent) + decimals;
    // When nothing is cut, zeros are appended: 1.25, that is ("125", -2), at four decimals has
    // shift 2 and gives "12500".
    if (shift >= 0) return digits + std::string(static_cast<std::size_t>(shift), '0');

    const auto length = static_cast<long long>(digits.size());
    const long long cut = -shift;
    // Every digit is dropped and the leading one lies at least two places below the unit, so the
    // value is under one half and rounds to 0 in both modes.
    if (cut > length) return "0";  // what is dropped is below one tenth of a unit

    std::string kept = digits.substr(0, static_cast<std::size_t>(length - cut));
    const char first = digits[static_cast<std::size_t>(length - cut)];
    // Digits carry no trailing zeros, so anything after the first dropped
    // digit is non-zero.
    const bool moreAfter = cut > 1;
    bool up = false;
    // For 1.25 at one decimal, kept is "12" and a lone '5' is dropped: half to even leaves 1.2,
    // and half away from zero gives 1.3.
    if (first > '5' || (first == '5' && moreAfter)) {
        up = true;
    } else if (first == '5') {
        if (mode == Currency::Rounding::HalfAwayFromZero)
            up = true;
        else
            up = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    }
    if (kept.empty()) kept = "0";
    if (up) increment(kept);
    return kept;
}

QString Decimal::fixedText(int decimals, Currency::Rounding mode) const
{
    // A negative count of places is read as zero.
    if (decimals < 0) decimals = 0;
    std::string mag = scaledMagnitude(decimals, mode);
    // Zero is judged before padding, so a negative value that rounds away entirely, such as -0.001
    // at two decimals, prints "0.00" with no sign.
    const bool zero = mag.find_first_not_of('0') == std::string::npos;
    // Padding leaves one digit before the point: "5" at two decimals becomes "005" and then
    // "0.05".
    if (mag.size() < static_cast<std::size_t>(decimals) + 1)
        mag.insert(0, static_cast<std::size_t>(decimals) + 1 - mag.size(), '0');
    if (decimals > 0) mag.insert(mag.size() - static_cast<std::size_t>(decimals), 1, '.');
    if (negative && !zero) mag.insert(0, 1, '-');
    return QString::fromLatin1(mag.data(), static_cast<qsizetype>(mag.size()));
}

QString Decimal::generalText() const
{
    if (isZero()) return QStringLiteral("0");
    const auto length = static_cast<long long>(digits.size());
    // sci is the power of ten of the leading digit: 1234.5 is ("12345", -1), so sci is 3 and the
    // plain form is used.
    const long long sci = exponent + length - 1;
    std::string out;
    if (negative) out += '-';
    if (sci >= -4 && sci <= 14) {
        if (exponent >= 0) {
            out += digits;
            out.append(static_cast<std::size_t>(exponent), '0');
        } else {
            const long long intLength = length + exponent;
            // intLength counts the digits before the point, and zero or less means the value is
            // below 1: 0.00012 is ("12", -5), has intLength -3 and prints "0.", three zeros, then
            // "12".
            if (intLength > 0) {
                out += digits.substr(0, static_cast<std::size_t>(intLength));
                out += '.';
                out += digits.substr(static_cast<std::size_t>(intLength));
            } else {
                out += "0.";
                out.append(static_cast<std::size_t>(-intLength), '0');
                out += digits;
            }
        }
    } else {
        // The exponent form puts one digit before the point and pads the exponent to two digits:
        // ("15", 14) prints 1.5E+15, and 0.00001 prints 1E-05.
        out += digits[0];
        if (length > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += sci < 0 ? '-' : '+';
        std::string e = std::to_string(sci < 0 ? -sci : sci);
        if (e.size() < 2) e.insert(0, 1, '0');
        out += e;
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

double Decimal::toDouble() const
{
    if (isZero()) return 0.0;
    // The exact decimal text is handed to std::from_chars, which rounds it to the nearest double
    // in one step.
    const std::string text = digits + 'e' + std::to_string(exponent);
    double value = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // On out of range, std::from_chars leaves value untouched, so overflow is set to infinity and
    // underflow to zero here.
    if (res.ec == std::errc::result_out_of_range)
        value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

std::optional<std::int64_t> Decimal::toRaw(Currency::Rounding mode) const
{
    if (isZero()) return 0;
    // 2^63 has 19 digits; anything longer is out of range before rounding.
    if (static_cast<long long>(exponent) + 4 + static_cast<long long>(digits.size()) > 20) return std::nullopt;
    // The length test just above keeps exponents near the clamp from building a string thousands
    // of zeros long; the exact range checks follow.
    const std::string mag = scaledMagnitude(4, mode);
    if (mag.size() > 19) return std::nullopt;
    // A negative value may reach 2^63, one more than the positive limit, so the smallest 64-bit
    // value converts, and the unsigned negation produces it without signed overflow.
    const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u);
    unsigned long long value = 0;
    const auto res = std::from_chars(mag.data(), mag.data() + mag.size(), value);
    // from_chars fails beyond 64 bits, and values between the signed limit and 2^64 are caught by
    // the comparison.
    if (res.ec != std::errc() || value > limit) return std::nullopt;
    if (negative) return static_cast<std::int64_t>(0 - value);
    return static_cast<std::int64_t>(value);
}

NumberScan ScanNumber(QStringView text)
{
    NumberScan scan;
    const qsizetype n = text.size();
    qsizetype i = 0;

    // An ampersand followed by H or O starts an integer literal; any other letter after it means
    // no number.
    if (n >= 2 && text[0] == u'&') {
        const char16_t kind = text[1].toUpper().unicode();
        const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base == 0) return scan;
        i = 2;
        unsigned long long value = 0;
        bool overflow = false;
        for (; i < n; ++i) {
            const int digit = digitValue(text[i], base);
            if (digit < 0) break;
            value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
            // Once past 32 bits, the value is pinned at 2^32, so further digits times 16 stay well
            // inside 64 bits and only the overflow flag matters.
            if (value > 0xFFFFFFFFull) {
                overflow = true;
                value = 0xFFFFFFFFull + 1;  // keeps the sum bounded
            }
            scan.found = true;
        }
        // "&H" with no digit reads as no number. A value that fits 16 bits takes the 16-bit
        // reading: &HFFFF is -1, &H10000 is 65536, and &HFFFFFFFF is -1.
        if (!scan.found) return scan;
        scan.end = i;
        scan.isInteger = true;
        // Literals that fit 16 bits are 16-bit, else 32-bit, in two's complement.
        if (overflow)
            scan.integerOverflow = true;
        else if (value <= 0xFFFF)
            scan.integer = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
        else
            scan.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return scan;
    }

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::string digits;
    long long exponent = 0;
    bool point = false;
    int mantissaDigits = 0;
    // Each digit after the point lowers the exponent, so "12.50" gives digits "1250" at exponent
    // -2; a second point ends the number.
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            digits += static_cast<char>(text[i].unicode());
            ++mantissaDigits;
            if (point) --exponent;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point on its own is no number.
    if (mantissaDigits == 0) return scan;
    scan.found = true;
    scan.end = i;

    // E or D starts an exponent only when a digit follows its optional sign; otherwise end stays
    // after the mantissa, so "1E" leaves the E unread.
    if (i < n) {
        const char16_t e = text[i].toUpper().unicode();
        if (e == u'E' || e == u'D') {
            qsizetype j = i + 1;
            bool expNegative = false;
            if (j < n && (text[j] == u'+' || text[j] == u'-')) {
                expNegative = text[j] == u'-';
                ++j;
            }
            // The exponent is capped at ExponentClamp as it is read, so a long run of digits
            // cannot overflow.
            long long value = 0;
            const qsizetype start = j;
            for (; j < n && isDigit(text[j]); ++j)
                value = std::min(value * 10 + (text[j].unicode() - u'0'), ExponentClamp);
            if (j > start) {
                exponent += expNegative ? -value : value;
                scan.end = j;
            }
        }
    }
    // make strips the zeros, so the leading zeros of "0.001" do not count as significant digits.
    scan.decimal = Decimal::make(negative, std::move(digits), exponent);
    return scan;
}

std::optional<NumberScan> ReadWholeNumber(QStringView text)
{
    // Blanks are trimmed, and then the scan must take every character: " 3 " reads, while "3x" and
    // an empty text do not.
    text = text.trimmed();
    NumberScan scan = ScanNumber(text);
    if (!scan.found || scan.end != text.size()) return std::nullopt;
    return scan;
}

QString GeneralText(double value, int significant)
{
    // NaN and the infinities have no digits, so they get words here before fromDouble, which would
    // turn them into 0.
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    return Decimal::fromDouble(value, significant).generalText();
}

} // namespace qv::detail

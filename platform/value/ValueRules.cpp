/*
 * Applies the value rules between text, doubles, Currency, 16- and 32-bit integers and dates. Val
 * reads text to a double, and ValToCurrency keeps a short decimal's digits exact. Fixed-decimal
 * text rounds half away from zero, while CInt and CLng round half to even and throw OverflowError
 * out of range. Dates are written digit by digit, and AnsiLength counts code-page bytes through
 * one iconv converter per thread.
 */
#include "platform/value/ValueRules.h"

#include "platform/value/Decimal.h"
#include "platform/value/ValueError.h"

#include <QRegularExpression>

#include <cmath>
#include <iconv.h>

namespace qv {

double Val(QStringView text)
{
    // Blanks, tabs and line feeds do not count wherever they stand.
    QString packed;
    packed.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') packed += c;

    const detail::NumberScan scan = detail::ScanNumber(packed);
    if (!scan.found) return 0.0;
    if (scan.isInteger) {
        // An integer the scan flags as overflowing throws instead of being rounded into a double.
        if (scan.integerOverflow) throw OverflowError();
        return static_cast<double>(scan.integer);
    }
    const double value = scan.decimal.toDouble();
    if (std::isinf(value)) throw OverflowError();
    return value;
}

Currency ValToCurrency(QStringView text)
{
    QString packed;
    QStringView number = text;
    if (text.contains(u' ') || text.contains(u'\t') || text.contains(u'\n')) {
        packed.reserve(text.size());
        for (QChar c : text)
            if (c != u' ' && c != u'\t' && c != u'\n') packed += c;
        number = packed;
    }
    const detail::NumberScan scan = detail::ScanNumber(number);
    // No number, an integer or more than 15 digits go through Val and a double, as
    // Currency::fromDouble takes it. Shorter decimals go straight to Currency's raw count, rounded
    // half to even, with no binary step.
    if (!scan.found || scan.isInteger || scan.decimal.digits.size() > 15) return Currency::fromDouble(Val(number));
    const auto raw = scan.decimal.toRaw(Currency::Rounding::HalfEven);
    if (!raw) throw OverflowError();
    return Currency::fromRaw(*raw);
}

bool FitsMoney(double value)
{
    // Only OverflowError means it does not fit; any other exception from fromDouble reaches the
    // caller.
    try {
        Currency::fromDouble(value);
        return true;
    } catch (const OverflowError&) {
        return false;
    }
}

bool ValFitsMoney(QStringView text)
{
    try {
        // Val's own overflow also counts as not fitting.
        return FitsMoney(Val(text));
    } catch (const OverflowError&) {
        return false;
    }
}

QString FormatGeneral(double value)
{
    return detail::GeneralText(value, 15);
}

namespace {

// Round half to even on the binary value; halves of a double are exact,
// so no decimal step is needed here.
double roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    // Only an exact half reaches the last step: 2.5 has floor 2, even, giving 2; 3.5 gives 4; -2.5
    // has floor -3, odd (fmod -1), giving -2.
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
}

} // namespace

std::int16_t CInt(double value)
{
    if (!std::isfinite(value)) throw OverflowError();
    const double r = roundHalfEven(value);
    // The range test is on the rounded value: 32767.4 gives 32767, but 32767.5 rounds to 32768 and
    // throws; NaN and infinities throw before rounding.
    if (r < -32768.0 || r > 32767.0) throw OverflowError();
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double value)
{
    if (!std::isfinite(value)) throw OverflowError();
    const double r = roundHalfEven(value);
    if (r < -2147483648.0 || r > 2147483647.0) throw OverflowError();
    return static_cast<std::int32_t>(r);
}

QString FormatMoney(Currency value)
{
    return FormatFixed(value, 2);
}

QString FormatFixed(Currency value, int decimals)
{
    // The raw count is in ten-thousandths, so raw 12345 becomes digits "12345" at exponent -4
    // (1.2345) and shows "1.23" at 2 decimals. The magnitude is negated as unsigned, so the most
    // negative raw has no signed overflow.
    const detail::Decimal d = detail::Decimal::make(value.raw() < 0,
                                                    std::to_string(value.raw() < 0 ? 0ull - static_cast<unsigned long long>(value.raw())
                                                                                   : static_cast<unsigned long long>(value.raw())),
                                                    -4);
    return d.fixedText(decimals, Currency::Rounding::HalfAwayFromZero);
}

QString FormatPrice(Currency value)
{
    const std::int64_t raw = value.raw();
    // At least two decimals, more only as the raw count needs them: raw 12300 shows "1.23", 12340
    // "1.234", 12345 "1.2345". A negative raw's remainder is zero on the same values.
    const int decimals = raw % 100 == 0 ? 2 : raw % 10 == 0 ? 3 : 4;
    return FormatFixed(value, decimals);
}

QString FormatMoney(double value)
{
    return FormatFixed(value, 2);
}

QString FormatQuantity(double value)
{
    return FormatFixed(value, 4);
}

QString FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value)) return FormatGeneral(value);
    // Finite values are taken at 15 significant digits before rounding half away from zero, so a
    // double stored just below 0.285 reads as 0.285 and shows 0.29.
    return detail::Decimal::fromDouble(value, 15).fixedText(decimals, Currency::Rounding::HalfAwayFromZero);
}

namespace {

// Every date and time a list shows goes through here, so the digits are
// written directly rather than through the locale's pattern engine (many
// times slower). Years outside 1..9999 keep that engine's own form.
void PutDigits(QChar* at, int value, int width)
{
    // Writes exactly width digits from the right, zero-padded (7 at width 2 is "07"); the value
    // must be non-negative and fit the width.
    for (int i = width - 1; i >= 0; --i) {
        at[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
}

struct DayParts {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, ms = 0;
    bool midnight() const { return hour == 0 && minute == 0 && second == 0 && ms == 0; }
};

constexpr qint64 MsPerDay = 86400000;

// The parts of a value, false where the four-digit form does not hold. The
// system's values are UTC: those are split from their milliseconds
// (days to the proleptic Gregorian calendar, as QDate counts them).
bool SplitDateTime(const QDateTime& value, DayParts& parts)
{
    if (value.timeSpec() == Qt::UTC) {
        const qint64 ms = value.toMSecsSinceEpoch();
        // Division truncates toward zero, so a negative remainder moves into the day before: ms -1
        // gives days -1 and rest 86399999.
        qint64 days = ms / MsPerDay, rest = ms % MsPerDay;
        if (rest < 0) {
            rest += MsPerDay;
            --days;
        }
        days += 719468;   // from 1970-01-01 to 0000-03-01
        // Floor division into 400-year eras of 146097 days, so ofEra stays in 0..146096 for days
        // before year 0 as well.
        const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
        const qint64 ofEra = days - era * 146097;
        // For ms 0: days 719468, era 4, ofEra 135080, yearOfEra (135080 - 92 + 3 - 0) / 365 = 369,
        // ofYear 306, shifted 10, so day 1, month 1 and year 369 + 1600 + 1 = 1970.
        const qint64 yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
        const qint64 ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const qint64 shifted = (5 * ofYear + 2) / 153;   // months from March
        parts.day = int(ofYear - (153 * shifted + 2) / 5 + 1);
        parts.month = int(shifted < 10 ? shifted + 3 : shifted - 9);
        // A year counted from March ends in February, so January and February belong to the next
        // calendar year.
        const qint64 year = yearOfEra + era * 400 + (parts.month <= 2 ? 1 : 0);
        if (year < 1 || year > 9999) return false;
        parts.year = int(year);
        const int seconds = int(rest / 1000);
        parts.hour = seconds / 3600;
        parts.minute = seconds / 60 % 60;
        parts.second = seconds % 60;
        parts.ms = int(rest % 1000);
        return true;
    }
    value.date().getDate(&parts.year, &parts.month, &parts.day);
    const QTime time = value.time();
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    parts.ms = time.msec();
    return parts.year >= 1 && parts.year <= 9999;
}

void PutPartsText(QChar* at, const DayParts& parts, bool withTime)
{
    PutDigits(at, parts.year, 4);
    at[4] = u'-';
    PutDigits(at + 5, parts.month, 2);
    at[7] = u'-';
    PutDigits(at + 8, parts.day, 2);
    if (withTime) {
        at[10] = u' ';
        PutDigits(at + 11, parts.hour, 2);
        at[13] = u':';
        PutDigits(at + 14, parts.minute, 2);
        at[16] = u':';
        PutDigits(at + 17, parts.second, 2);
    }
}

QString PartsText(const DayParts& parts, bool withTime)
{
    QString out(withTime ? 19 : 10, Qt::Uninitialized);
    PutPartsText(out.data(), parts, withTime);
    return out;
}

const QString DatePattern = QStringLiteral("yyyy-MM-dd");
const QString DateTimePattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

QString DateText(const QDateTime& value)
{
    if (!value.isValid()) return {};
    DayParts parts;
    return SplitDateTime(value, parts) ? PartsText(parts, false) : value.toString(DatePattern);
}

QString DateText(const QDate& value)
{
    if (!value.isValid()) return {};
    DayParts parts;
    value.getDate(&parts.year, &parts.month, &parts.day);
    if (parts.year < 1 || parts.year > 9999) return value.toString(DatePattern);
    return PartsText(parts, false);
}

QString DateTimeText(const QDateTime& value)
{
    if (!value.isValid()) return {};
    DayParts parts;
    return SplitDateTime(value, parts) ? PartsText(parts, true) : value.toString(DateTimePattern);
}

QString DateValueText(int year, int month, int day, int hour, int minute, int second)
{
    QString out(DateValueTextLength(hour, minute, second), Qt::Uninitialized);
    PutDateValueText(out.data(), year, month, day, hour, minute, second);
    return out;
}

qsizetype DateValueTextLength(int hour, int minute, int second)
{
    // PutDateValueText leaves ms at 0, so its midnight test matches this one and a buffer sized
    // here fits exactly what it writes.
    return hour == 0 && minute == 0 && second == 0 ? 10 : 19;
}

void PutDateValueText(QChar* out, int year, int month, int day, int hour, int minute, int second)
{
    DayParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    PutPartsText(out, parts, !parts.midnight());
}

QString DateValueText(const QDateTime& value)
{
    if (!value.isValid()) return {};
    DayParts parts;
    if (SplitDateTime(value, parts)) return PartsText(parts, !parts.midnight());
    return value.toString(value.time() == QTime(0, 0) ? DatePattern : DateTimePattern);
}

std::optional<QDateTime> ParseDate(QStringView text)
{
    // Year, month and day share one separator through the backreference \2, either '-' or '/'. A
    // time needs hour and minute, seconds are optional, and blanks around the whole are allowed.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})([-/])(\d{1,2})\2(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.capturedView(1).toInt(), match.capturedView(3).toInt(), match.capturedView(4).toInt());
    // Fields such as month 13 or hour 24 pass the pattern but fail QDate or QTime validity, and
    // give none.
    if (!date.isValid()) return std::nullopt;
    QTime time(0, 0);
    if (match.hasCaptured(5)) {
        const int second = match.hasCaptured(7) ? match.capturedView(7).toInt() : 0;
        time = QTime(match.capturedView(5).toInt(), match.capturedView(6).toInt(), second);
        if (!time.isValid()) return std::nullopt;
    }
    return MakeDateTime(date, time);
}

QDateTime MakeDateTime(const QDate& date, const QTime& time)
{
    // UTC, so DateText and the other writers take SplitDateTime's millisecond path.
    return QDateTime(date, time, Qt::UTC);
}

namespace {

// One converter per thread: iconv descriptors keep state and are not
// safe to share.
class AnsiEncoder {
public:
    AnsiEncoder()
    {
        // Falls back to the GBK name when iconv does not know CP936. If both fail, valid() is
        // false and every unit counts one byte.
        m_cd = iconv_open("CP936", "UTF-16LE");
        if (m_cd == reinterpret_cast<iconv_t>(-1)) m_cd = iconv_open("GBK", "UTF-16LE");
    }
    ~AnsiEncoder()
    {
        if (valid()) iconv_close(m_cd);
    }
    AnsiEncoder(const AnsiEncoder&) = delete;
    AnsiEncoder& operator=(const AnsiEncoder&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Bytes the code page writes for one UTF-16 unit; 1 when it has none
    // (written as "?"), which is also what half of a surrogate pair gets.
    int bytesOf(QChar ch)
    {
        const char16_t u = ch.unicode();
        if (u < 0x80 || ch.isSurrogate() || !valid()) return 1;
        char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = sizeof in;
        std::size_t outLeft = sizeof out;
        // Resets the converter's shift state so an earlier failed call cannot affect this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        const std::size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (rc == static_cast<std::size_t>(-1)) return 1;
        const int written = static_cast<int>(sizeof out - outLeft);
        return written > 0 ? written : 1;
    }

private:
    iconv_t m_cd;
};

} // namespace

int AnsiLength(QStringView text)
{
    // Built on each thread's first call and closed when that thread ends; a surrogate pair counts
    // 2, one for each unit.
    thread_local AnsiEncoder encoder;
    int length = 0;
    for (QChar ch : text) length += encoder.bytesOf(ch);
    return length;
}

} // namespace qv

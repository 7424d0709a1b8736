/*
 * Implements the dialect's SQL functions and its date collation as SQLite callbacks. Each function
 * body reads its arguments through argument, textArgument or dateArgument, which turn engine
 * values into qv::Variant, QString or QDateTime, and writes its result through resultText,
 * resultDouble or resultDate. Most bodies are registered wrapped in guarded, which turns a Null
 * argument into a Null result and a thrown error into the statement's error. Date text is read by
 * ParseDateText, first at the fixed places of the stored form and then in a looser form, and the
 * collation ranks texts with that same reading. RegisterAccessFunctions must run on a connection
 * before any statement there uses these names.
 */
#include "platform/db/AccessFunctions.h"

#include "platform/db/ColumnTypes.h"

#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"
#include "platform/value/Variant.h"

#include <sqlite3.h>

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <limits>

namespace qdb {

namespace {

// ---- reading and writing engine values -------------------------------

qv::Variant argument(sqlite3_value* v)
{
    // Integers that fit in 32 bits become int32 Variants; text and any other type fall to the
    // default branch and are read as UTF-8 text.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const auto i = sqlite3_value_int64(v);
        // Larger integers become doubles, so 3000000000 arrives as the double 3e9 rather than
        // being cut to 32 bits.
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
            return qv::Variant(static_cast<std::int32_t>(i));
        return qv::Variant(static_cast<double>(i));
    }
    case SQLITE_FLOAT: return qv::Variant(sqlite3_value_double(v));
    case SQLITE_NULL: return qv::Variant::null();
    default:
        return qv::Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                             sqlite3_value_bytes(v)));
    }
}

QString textArgument(sqlite3_value* v)
{
    // The text is taken with its byte count, so text holding a zero byte is not cut short there.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because utf8 is destroyed
    // when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, const QDateTime& value)
{
    resultText(ctx, qv::DateValueText(value));
}

void resultDouble(sqlite3_context* ctx, double value)
{
    // Whole numbers come back as integers, as the Access engine shows them.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(ctx, value);
}

QDateTime dateArgument(sqlite3_value* v)
{
    // Text is tried first with the fast parser; any other type, or text it rejects, goes through
    // the Variant's own date conversion.
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        DateParts parts;
        if (ParseDateText(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), parts))
            return parts.toDateTime();
    }
    return argument(v).toDate();
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

using Body = void (*)(sqlite3_context*, int, sqlite3_value**);

// Every function: a Null argument gives Null unless the function handles
// Null itself; a value error becomes the statement's error.
template <Body body, bool nullPropagates>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // nullPropagates is a template constant, so a body registered with false receives its Null
    // arguments and must handle them itself.
    if (nullPropagates && anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    try {
        body(ctx, argc, argv);
    } catch (const qv::ValueError& e) {
        // The description is passed with its byte length, so the message keeps non-ASCII text
        // intact.
        const QByteArray text = e.description().toUtf8();
        sqlite3_result_error(ctx, text.constData(), text.size());
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- the functions ------------------------------------------------------

void fnIIf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A Null condition counts as false and selects the third argument. IIf is registered with
    // nullPropagates false, so a Null in the branch that is not chosen does not turn the result
    // into Null.
    const bool condition = sqlite3_value_type(argv[0]) != SQLITE_NULL && argument(argv[0]).toBool();
    sqlite3_result_value(ctx, condition ? argv[1] : argv[2]);
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // With no second argument, Null becomes empty text. Nz is registered without guarded because
    // it must see the Null itself.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1) sqlite3_result_value(ctx, argv[1]);
    else sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// A rule of the schema refusing a write: a trigger calls it with words of
// its own making (naming the record, which RAISE's fixed text cannot), and
// the statement fails as a trigger's RAISE(ABORT, ...) does.
void fnRefuse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // A Null message gives an empty error text rather than a null pointer.
    sqlite3_result_error(ctx, text ? text : "", -1);
    // This call must come after sqlite3_result_error, which sets a generic error code; the later
    // call replaces that code with the trigger-constraint code.
    sqlite3_result_error_code(ctx, SQLITE_CONSTRAINT_TRIGGER);
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? 1 : 0);
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The result is always a double, even for whole numbers, because it is not passed through
    // resultDouble.
    sqlite3_result_double(ctx, qv::Val(textArgument(argv[0])));
}

void fnYear(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int(ctx, dateArgument(argv[0]).date().year()); }
void fnMonth(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int(ctx, dateArgument(argv[0]).date().month()); }
void fnDay(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int(ctx, dateArgument(argv[0]).date().day()); }

void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The interval is matched after trimming and lower-casing, so ' YYYY' and 'yyyy' both select
    // the year.
    const QString interval = textArgument(argv[0]).trimmed().toLower();
    const QDateTime when = dateArgument(argv[1]);
    const QDate date = when.date();
    int part;
    // 'm' is the month and 'n' the minute. For the quarter, month 5 gives (5-1)/3+1 = 2. Qt
    // numbers Monday 1 to Sunday 7, so 'w' maps Sunday 7 to 1 and Saturday 6 to 7. Any other
    // interval throws, and guarded turns that into the statement's error.
    if (interval == u"yyyy") part = date.year();
    else if (interval == u"q") part = (date.month() - 1) / 3 + 1;
    else if (interval == u"m") part = date.month();
    else if (interval == u"y") part = date.dayOfYear();
    else if (interval == u"d") part = date.day();
    else if (interval == u"w") part = date.dayOfWeek() % 7 + 1;   // Sunday is 1
    else if (interval == u"ww") part = WeekOfYear(date);
    else if (interval == u"h") part = when.time().hour();
    else if (interval == u"n") part = when.time().minute();
    else if (interval == u"s") part = when.time().second();
    else throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数"));
    sqlite3_result_int(ctx, part);
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto count = sqlite3_value_int64(argv[1]);
    // Only a negative count is refused; a count beyond the length returns the whole text, as
    // QString::left does.
    if (count < 0) throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数"));
    resultText(ctx, textArgument(argv[0]).left(count));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto count = sqlite3_value_int64(argv[1]);
    if (count < 0) throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数"));
    resultText(ctx, textArgument(argv[0]).right(count));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto start = sqlite3_value_int64(argv[1]);
    // Start is 1-based, so start-1 below is QString's 0-based position; a start past the end
    // yields empty text.
    if (start < 1) throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数"));
    const QString text = textArgument(argv[0]);
    if (argc > 2) {
        const auto length = sqlite3_value_int64(argv[2]);
        if (length < 0) throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数"));
        resultText(ctx, text.mid(start - 1, length));
    } else {
        resultText(ctx, text.mid(start - 1));
    }
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The length is counted in UTF-16 code units of the text form, so a character outside the
    // Basic Multilingual Plane counts as 2.
    sqlite3_result_int64(ctx, argument(argv[0]).toText().size());
}

QString trimBlanks(const QString& text, bool left, bool right)
{
    qsizetype from = 0, to = text.size();
    // Only U+0020 blanks are removed, unlike QString::trimmed: for "  a\t " both trims give "a\t".
    if (left) while (from < to && text[from] == u' ') ++from;
    if (right) while (to > from && text[to - 1] == u' ') --to;
    return text.mid(from, to - from);
}

void fnTrim(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, trimBlanks(argument(argv[0]).toText(), true, true)); }
void fnLTrim(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, trimBlanks(argument(argv[0]).toText(), true, false)); }
void fnRTrim(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, trimBlanks(argument(argv[0]).toText(), false, true)); }
void fnUCase(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, argument(argv[0]).toText().toUpper()); }
void fnLCase(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, argument(argv[0]).toText().toLower()); }

void fnInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    qint64 start = 1;
    int first = 0;
    // In the three-argument form the start position comes first, so the text and the sought string
    // shift by one place.
    if (argc == 3) {
        start = sqlite3_value_int64(argv[0]);
        if (start < 1) throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数"));
        first = 1;
    }
    const QString text = argument(argv[first]).toText();
    const QString sought = argument(argv[first + 1]).toText();
    // A start past the end returns 0 without searching.
    if (start > text.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // The search ignores case, and indexOf's -1 for "not found" becomes 0. For example, InStr(2,
    // 'abcabc', 'B') searches from index 1, finds it there and returns 2.
    sqlite3_result_int64(ctx, text.indexOf(sought, start - 1, Qt::CaseInsensitive) + 1);
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, argument(argv[0]).toText()); }
void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_double(ctx, argument(argv[0]).toDouble()); }
void fnCLng(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int64(ctx, argument(argv[0]).toLong()); }
void fnCInt(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int64(ctx, argument(argv[0]).toInteger()); }
// The currency value goes through resultDouble, so whole amounts come back as integers.
void fnCCur(sqlite3_context* ctx, int, sqlite3_value** argv) { resultDouble(ctx, argument(argv[0]).toCurrency().toDouble()); }
void fnCDate(sqlite3_context* ctx, int, sqlite3_value** argv) { resultDate(ctx, dateArgument(argv[0])); }

void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // floor rounds toward minus infinity, so Int(-2.5) gives -3, returned as an integer.
    resultDouble(ctx, std::floor(argument(argv[0]).toDouble()));
}

void fnAbs(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // sqlite3_value_numeric_type applies numeric affinity, so text such as '-5' also takes the
    // integer path.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) {
        const auto i = sqlite3_value_int64(argv[0]);
        // The smallest int64 has no positive counterpart, so it falls through to the double path.
        if (i != std::numeric_limits<sqlite3_int64>::min()) {
            sqlite3_result_int64(ctx, i < 0 ? -i : i);
            return;
        }
    }
    resultDouble(ctx, std::fabs(argument(argv[0]).toDouble()));
}

// Round halves to the even neighbour, as the Access engine's Round does.
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const double value = argument(argv[0]).toDouble();
    const int decimals = argc > 1 ? static_cast<int>(sqlite3_value_int64(argv[1])) : 0;
    // Only 0 to 15 decimals are accepted; this bounds the scale at 10^15.
    if (decimals < 0 || decimals > 15) throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数"));
    const double scale = std::pow(10.0, decimals);
    // Under the default rounding mode nearbyint sends halves to the even neighbour, so 2.5 gives 2
    // and 3.5 gives 4. With one decimal, 1.25 scales to 12.5, rounds to 12 and gives 1.2.
    const double rounded = std::nearbyint(value * scale) / scale;
    // With no decimals the result goes through resultDouble and may come back as an integer; with
    // decimals it stays a double.
    if (decimals == 0) resultDouble(ctx, rounded);
    else sqlite3_result_double(ctx, rounded);
}

void fnDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, qv::DateText(QDate::currentDate()));
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, qv::DateTimeText(qv::MakeDateTime(QDate::currentDate(), QTime::currentTime())));
}

// Format with the patterns the program writes: date patterns (yyyy, yy,
// mm, m, dd, d, hh, h, nn, n, ss, s with any separators) and number
// patterns of 0, #, "," and ".".
QString formatDate(const QDateTime& when, const QString& pattern)
{
    QString out;
    const QDate date = when.date();
    const QTime time = when.time();
    for (qsizetype i = 0; i < pattern.size();) {
        // A run of the same letter is matched without regard to case, so "MM" and "mm" read alike.
        // 'm' always means the month, because minutes are 'n'.
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c) ++run;
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        // One or two 'y' give the two-digit year and three or more the full year. Single 'm', 'd',
        // 'h', 'n' and 's' are unpadded, so month 3 gives "3" under m and "03" under mm.
        if (c == u'y') out += run >= 3 ? QString::number(date.year()) : two(date.year() % 100);
        else if (c == u'm') out += run >= 2 ? two(date.month()) : QString::number(date.month());
        else if (c == u'd') out += run >= 2 ? two(date.day()) : QString::number(date.day());
        else if (c == u'h') out += run >= 2 ? two(time.hour()) : QString::number(time.hour());
        else if (c == u'n') out += run >= 2 ? two(time.minute()) : QString::number(time.minute());
        else if (c == u's') out += run >= 2 ? two(time.second()) : QString::number(time.second());
        else out += QString(run, pattern[i]);
        i += run;
    }
    return out;
}

QString formatNumber(double value, const QString& pattern)
{
    const auto point = pattern.indexOf(u'.');
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    // '0' and '#' after the point both count as decimal places; only the '0' count is kept as
    // required digits below.
    const int decimals = static_cast<int>(fraction.count(u'0') + fraction.count(u'#'));
    const int minWhole = static_cast<int>(whole.count(u'0'));
    // The sign is stripped here and restored at the end, so the digit and comma handling below
    // works on the magnitude only.
    QString text = qv::FormatFixed(value, decimals);
    const bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    auto dot = text.indexOf(u'.');
    QString integer = dot < 0 ? text : text.left(dot);
    QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    // Optional decimals (#) drop their trailing zeros.
    const int required = static_cast<int>(fraction.count(u'0'));
    while (frac.size() > required && frac.endsWith(u'0')) frac.chop(1);
    // With no '0' before the point, a zero whole part disappears, so 0.5 under "#.##" gives ".5".
    if (integer == u"0" && minWhole == 0) integer.clear();
    while (integer.size() < minWhole) integer.prepend(u'0');
    if (whole.contains(u',')) {
        // Commas go in every three digits counted from the right: "1234567" becomes "1234,567" and
        // then "1,234,567". Under "#,##0.0#", a fixed text "1234.50" keeps one required decimal
        // and ends as "1,234.5".
        for (auto k = integer.size() - 3; k > 0; k -= 3) integer.insert(k, u',');
    }
    QString out = integer;
    if (!frac.isEmpty()) out += u'.' + frac;
    // The minus sign returns only if a non-zero digit is left, so -0.001 under "0.00" gives
    // "0.00".
    if (negative && out.contains(QRegularExpression(QStringLiteral("[1-9]")))) out.prepend(u'-');
    return out;
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const qv::Variant value = argument(argv[0]);
    const QString pattern = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? textArgument(argv[1]) : QString();
    // A missing or Null pattern, or an empty one, yields the value's plain text form.
    if (pattern.isEmpty()) {
        resultText(ctx, value.toText());
        return;
    }
    static const QRegularExpression dateLetters(QStringLiteral("[ydhnsmYDHNSM]"));
    // Any of these letters marks a date pattern, so a number pattern must be made only of 0, #,
    // ',' and '.'.
    if (pattern.contains(dateLetters)) {
        if (value.type() == qv::VarType::String) {
            DateParts parts;
            // Text that does not read as a date is returned unchanged rather than raising an
            // error.
            if (!ParseDateText(value.toText(), parts)) {
                resultText(ctx, value.toText());
                return;
            }
            resultText(ctx, formatDate(parts.toDateTime(), pattern));
        } else {
            resultText(ctx, formatDate(value.toDate(), pattern));
        }
        return;
    }
    double number;
    if (value.type() == qv::VarType::String) {
        bool ok = false;
        // Text must parse as a number in full after trimming; otherwise it is returned unchanged.
        number = value.toText().trimmed().toDouble(&ok);
        if (!ok) {
            resultText(ctx, value.toText());
            return;
        }
    } else {
        number = value.toDouble();
    }
    resultText(ctx, formatNumber(number, pattern));
}

// ---- the date collation -------------------------------------------------

int collateDates(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    // SQLite passes the raw bytes with their lengths; these texts are not zero-terminated.
    return CompareDateTexts(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

// One registration entry. The same name with different argument counts, such as Mid with 2 and 3,
// is registered as separate overloads that SQLite chooses by argument count.
struct Function {
    const char* name;
    int args;
    bool deterministic;
    Body body;
};

} // namespace

namespace {

// Days from 1970-01-01 to a valid proleptic Gregorian date (the civil-from-
// days inverse of H. Hinnant's algorithm); negative before 1970.
std::int64_t DaysFromCivil(int y, int m, int d)
{
    // The year is counted from March, so the leap day falls at its end. As a trace, the first of
    // January 1970 gives y 1969, era 4, yoe 369, doy 306 and doe 135080; then 4*146097 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t(era) * 146097 + doe - 719468;
}

} // namespace

QDateTime DateParts::toDateTime() const
{
    // The same wall-clock reading as qv::MakeDateTime, built from its
    // milliseconds: a record set copy turns every stored date into one.
    const std::int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    // The fields are read as UTC, so the result carries no time-zone shift of the wall-clock
    // reading.
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::UTC);
}

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A valid date of the calendar the value rules use (no year 0).
bool ValidDate(int y, int m, int d)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years below 1 are refused. February has 29 days in a year divisible by 4 but not by 100, or
    // divisible by 400.
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    return d <= days[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
}

// The form the program writes, "YYYY-MM-DD" or "YYYY-MM-DD hh:mm:ss",
// read at fixed places; false for any other text (the general reading
// below then decides).
bool ParseCanonicalDate(const char* s, int length, DateParts& p)
{
    // The length and separators are checked before any digit is read, so shorter text never
    // indexes past its end.
    if (length != 10 && length != 19) return false;
    if (s[4] != '-' || s[7] != '-') return false;
    if (length == 19 && (s[10] != ' ' || s[13] != ':' || s[16] != ':')) return false;
    // Every stored date passes here: the digits are read in one pass.
    static constexpr int places[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    // The array starts at zero, so a date-only text leaves the hour, minute and second at 0.
    unsigned digit[14] = {};
    const int count = length == 19 ? 14 : 8;
    for (int k = 0; k < count; ++k) {
        // Subtraction in unsigned arithmetic makes a character below '0' wrap to a large value, so
        // the single > 9 check rejects non-digits on both sides.
        digit[k] = static_cast<unsigned char>(s[places[k]]) - unsigned('0');
        if (digit[k] > 9) return false;
    }
    p.year = int(digit[0] * 1000 + digit[1] * 100 + digit[2] * 10 + digit[3]);
    p.month = int(digit[4] * 10 + digit[5]);
    p.day = int(digit[6] * 10 + digit[7]);
    p.hour = int(digit[8] * 10 + digit[9]);
    p.minute = int(digit[10] * 10 + digit[11]);
    p.second = int(digit[12] * 10 + digit[13]);
    return true;
}

} // namespace

bool ParseDateText(const char* s, int length, DateParts& p)
{
    // Text in the stored form is not re-read by the general parser: out-of-range fields, such as
    // month 13, make it false here.
    if (ParseCanonicalDate(s, length, p))
        return p.hour <= 23 && p.minute <= 59 && p.second <= 59 && ValidDate(p.year, p.month, p.day);
    int i = 0;
    while (i < length && s[i] == ' ') ++i;
    while (length > i && s[length - 1] == ' ') --length;
    auto number = [&](int maxDigits, int& out) {
        int digits = 0;
        out = 0;
        while (i < length && digits < maxDigits && s[i] >= '0' && s[i] <= '9') {
            out = out * 10 + (s[i] - '0');
            ++i;
            ++digits;
        }
        return digits > 0;
    };
    const int yearStart = i;
    // The year must be exactly four digits; month, day and time fields take one or two.
    if (!number(4, p.year) || i - yearStart != 4) return false;
    if (i >= length || (s[i] != '-' && s[i] != '/')) return false;
    const char separator = s[i++];
    // The separator between month and day must match the one after the year, so a mix of '-' and
    // '/' is refused.
    if (!number(2, p.month) || i >= length || s[i] != separator) return false;
    ++i;
    if (!number(2, p.day)) return false;
    p.hour = p.minute = p.second = 0;
    if (i < length) {
        // A time must follow blanks or 'T'; hours and minutes are required and seconds are
        // optional. Any text left after the time makes the whole text fail.
        if (s[i] != ' ' && s[i] != 'T') return false;
        while (i < length && (s[i] == ' ' || s[i] == 'T')) ++i;
        if (!number(2, p.hour) || i >= length || s[i] != ':') return false;
        ++i;
        if (!number(2, p.minute)) return false;
        if (i < length) {
            if (s[i] != ':') return false;
            ++i;
            if (!number(2, p.second)) return false;
        }
        if (i != length) return false;
    }
    if (p.hour > 23 || p.minute > 59 || p.second > 59) return false;
    return ValidDate(p.year, p.month, p.day);
}

bool ParseDateText(const QString& text, DateParts& parts)
{
    const QByteArray utf8 = text.toUtf8();
    return ParseDateText(utf8.constData(), static_cast<int>(utf8.size()), parts);
}

int CompareDateTexts(const char* a, int lengthA, const char* b, int lengthB)
{
    auto blank = [](const char* s, int n) {
        for (int i = 0; i < n; ++i)
            if (s[i] != ' ') return false;
        return true;
    };
    auto rank = [&](const char* s, int n, DateParts& parts) {
        // Rank 0 covers empty or all-blank text, rank 1 a readable date and rank 2 anything else;
        // a lower rank sorts first.
        if (blank(s, n)) return 0;
        return ParseDateText(s, n, parts) ? 1 : 2;
    };
    DateParts pa, pb;
    const int ra = rank(a, lengthA, pa);
    const int rb = rank(b, lengthB, pb);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 0) return 0;
    if (ra == 1) {
        // key packs the fields as decimal pairs below the year, so numeric order is time order,
        // and a date alone, with zero time, equals its midnight.
        const auto ka = pa.key(), kb = pb.key();
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    const int common = lengthA < lengthB ? lengthA : lengthB;
    for (int i = 0; i < common; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        // Only ASCII letters are folded to lower case; other bytes compare by their value.
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one sorts first.
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

int WeekOfYear(const QDate& date)
{
    const QDate first(date.year(), 1, 1);
    // If the first of January is a Wednesday, offset is 3; the fifth day, a Sunday, gives
    // (4+3)/7+1 = 2, starting week 2.
    const int offset = first.dayOfWeek() % 7;   // Sunday 0 .. Saturday 6
    return (date.dayOfYear() - 1 + offset) / 7 + 1;
}

bool RegisterAccessFunctions(sqlite3* db)
{
    // Nz, AccIsNull and Refuse are registered unwrapped so they see Null themselves. Date, Now and
    // Refuse are marked non-deterministic, so SQLite will not treat their results as constant.
    static const Function functions[] = {
        {"IIf", 3, true, &guarded<&fnIIf, false>},
        {"Nz", 1, true, &fnNz},
        {"Nz", 2, true, &fnNz},
        {"AccIsNull", 1, true, &fnIsNull},
        {"Val", 1, true, &guarded<&fnVal, true>},
        {"Year", 1, true, &guarded<&fnYear, true>},
        {"Month", 1, true, &guarded<&fnMonth, true>},
        {"Day", 1, true, &guarded<&fnDay, true>},
        {"DatePart", 2, true, &guarded<&fnDatePart, true>},
        {"AccLeft", 2, true, &guarded<&fnLeft, true>},
        {"AccRight", 2, true, &guarded<&fnRight, true>},
        {"Mid", 2, true, &guarded<&fnMid, true>},
        {"Mid", 3, true, &guarded<&fnMid, true>},
        {"Len", 1, true, &guarded<&fnLen, true>},
        {"Trim", 1, true, &guarded<&fnTrim, true>},
        {"LTrim", 1, true, &guarded<&fnLTrim, true>},
        {"RTrim", 1, true, &guarded<&fnRTrim, true>},
        {"UCase", 1, true, &guarded<&fnUCase, true>},
        {"LCase", 1, true, &guarded<&fnLCase, true>},
        {"InStr", 2, true, &guarded<&fnInStr, true>},
        {"InStr", 3, true, &guarded<&fnInStr, true>},
        {"CStr", 1, true, &guarded<&fnCStr, true>},
        {"CDbl", 1, true, &guarded<&fnCDbl, true>},
        {"CLng", 1, true, &guarded<&fnCLng, true>},
        {"CInt", 1, true, &guarded<&fnCInt, true>},
        {"CCur", 1, true, &guarded<&fnCCur, true>},
        {"CDate", 1, true, &guarded<&fnCDate, true>},
        {"Int", 1, true, &guarded<&fnInt, true>},
        {"Abs", 1, true, &guarded<&fnAbs, true>},
        {"Round", 1, true, &guarded<&fnRound, true>},
        {"Round", 2, true, &guarded<&fnRound, true>},
        {"Format", 1, true, &guarded<&fnFormat, true>},
        {"Format", 2, true, &guarded<&fnFormat, true>},
        {"Date", 0, false, &guarded<&fnDate, false>},
        {"Now", 0, false, &guarded<&fnNow, false>},
        {"Refuse", 1, false, &fnRefuse},
    };
    for (const auto& f : functions) {
        // SQLITE_UTF8 makes SQLite hand text arguments over as UTF-8, which is what the fromUtf8
        // readings above expect.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // Registration stops at the first refusal and returns false; the entries after it and the
        // collation are then not registered.
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.body, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    }
    return sqlite3_create_collation_v2(db, DateCollation, SQLITE_UTF8, nullptr, &collateDates, nullptr)
        == SQLITE_OK;
}

} // namespace qdb

#include "platform/value/Variant.h"

#include "platform/value/Decimal.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <cmath>
#include <limits>

namespace qv {

namespace {

// Dates as numbers count days from 30 December 1899, the time of day as
// the fraction; before that day the whole part is negative and the
// fraction still adds the time.
const QDate DateZero(1899, 12, 30);
// Milliseconds in a day: the divisor that turns a time of day into the serial's fraction.
constexpr double MsecsPerDay = 86400000.0;

// Example: 29 December 1899 06:00 is one day before DateZero with a quarter-day fraction, giving
// -1.25; the fraction is subtracted there so that the magnitude still grows with the time of day.
double dateToSerial(const QDateTime& value)
{
    const double days = static_cast<double>(DateZero.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / MsecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime serialToDate(double serial)
{
    // Beyond year 9999 or before year 100 no date exists.
    if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0) throw OverflowError();
    const double whole = std::trunc(serial);
    // The fraction is taken as a magnitude, so serialToDate undoes dateToSerial: -1.25 gives back
    // 29 December 1899 06:00.
    const double fraction = std::fabs(serial - whole);
    auto msecs = static_cast<qint64>(std::llround(fraction * MsecsPerDay));
    qint64 days = static_cast<qint64>(whole);
    // A fraction that rounds to a whole day (for example 0.9999999999) becomes midnight of the
    // next day outward from DateZero: one day later for a positive serial, one earlier for a
    // negative one.
    if (msecs >= static_cast<qint64>(MsecsPerDay)) {
        msecs -= static_cast<qint64>(MsecsPerDay);
        days += serial < 0 ? -1 : 1;
    }
    return MakeDateTime(DateZero.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

// A text converted as one number (CDbl-like): decimal or &H/&O literal.
detail::NumberScan readNumberText(const QString& text)
{
    const auto scan = detail::ReadWholeNumber(text);
    // Text that is not one whole number throws TypeMismatch; an integer literal too large for the
    // scan throws OverflowError.
    if (!scan) throw TypeMismatch();
    if (scan->isInteger && scan->integerOverflow) throw OverflowError();
    return *scan;
}

double scanToDouble(const detail::NumberScan& scan)
{
    if (scan.isInteger) return static_cast<double>(scan.integer);
    // A decimal beyond the double range turns into infinity here and is refused as an overflow.
    const double value = scan.decimal.toDouble();
    if (std::isinf(value)) throw OverflowError();
    return value;
}

} // namespace

VarType Variant::type() const
{
    // The cases follow the order of m_v's alternatives in Variant.h. Boolean is alternative index
    // 10 but VarType 11, so it falls to default; adding an alternative means changing both lists.
    switch (m_v.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Integer;
    case 3: return VarType::Long;
    case 4: return VarType::Single;
    case 5: return VarType::Double;
    case 6: return VarType::Currency;
    case 7: return VarType::Date;
    case 8: return VarType::String;
    case 9: return VarType::Object;
    default: return VarType::Boolean;
    }
}

bool Variant::isNumeric() const
{
    switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

double Variant::toDouble() const
{
    switch (type()) {
    case VarType::Empty: return 0.0;
    case VarType::Null: throw InvalidUseOfNull();
    case VarType::Integer: return std::get<std::int16_t>(m_v);
    case VarType::Long: return std::get<std::int32_t>(m_v);
    case VarType::Single: return static_cast<double>(std::get<float>(m_v));
    case VarType::Double: return std::get<double>(m_v);
    case VarType::Currency: return std::get<Currency>(m_v).toDouble();
    // A date becomes its day serial, for example 31 December 1899 at noon gives 1.5.
    case VarType::Date: return dateToSerial(std::get<QDateTime>(m_v));
    case VarType::String: return scanToDouble(readNumberText(std::get<QString>(m_v)));
    // True converts to -1, the automation value of VariantTrue.
    case VarType::Boolean: return std::get<BoolBox>(m_v).v ? -1.0 : 0.0;
    case VarType::Object: break;
    }
    throw TypeMismatch();
}

std::int16_t Variant::toInteger() const
{
    switch (type()) {
    case VarType::Integer: return std::get<std::int16_t>(m_v);
    case VarType::Currency: {
        // Rounded exactly on the decimal value: 2.5 gives 2 and 3.5 gives 4, with no double in
        // between; the division below is then exact.
        const Currency whole = std::get<Currency>(m_v).rounded(0, Currency::Rounding::HalfEven);
        const std::int64_t value = whole.raw() / Currency::Scale;
        if (value < -32768 || value > 32767) throw OverflowError();
        return static_cast<std::int16_t>(value);
    }
    default: return CInt(toDouble());
    }
}

std::int32_t Variant::toLong() const
{
    switch (type()) {
    case VarType::Integer: return std::get<std::int16_t>(m_v);
    case VarType::Long: return std::get<std::int32_t>(m_v);
    case VarType::Currency: {
        const Currency whole = std::get<Currency>(m_v).rounded(0, Currency::Rounding::HalfEven);
        const std::int64_t value = whole.raw() / Currency::Scale;
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            throw OverflowError();
        return static_cast<std::int32_t>(value);
    }
    default: return CLng(toDouble());
    }
}

float Variant::toSingle() const
{
    if (type() == VarType::Single) return std::get<float>(m_v);
    const double value = toDouble();
    // Magnitudes above the largest float throw rather than becoming infinity.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) throw OverflowError();
    return static_cast<float>(value);
}

Currency Variant::toCurrency() const
{
    switch (type()) {
    case VarType::Empty: return {};
    case VarType::Null: throw InvalidUseOfNull();
    case VarType::Integer: return Currency::fromInt(std::get<std::int16_t>(m_v));
    case VarType::Long: return Currency::fromInt(std::get<std::int32_t>(m_v));
    case VarType::Currency: return std::get<Currency>(m_v);
    case VarType::Boolean: return Currency::fromInt(std::get<BoolBox>(m_v).v ? -1 : 0);
    case VarType::String: {
        // Exact: "0.15" is fifteen hundredths, not the nearest double.
        const detail::NumberScan scan = readNumberText(std::get<QString>(m_v));
        // An integer text becomes whole money. A decimal text is rounded half to even at
        // Currency's four places, and toRaw gives nothing when the value is beyond Currency's
        // range.
        if (scan.isInteger) return Currency::fromInt(scan.integer);
        const auto raw = scan.decimal.toRaw(Currency::Rounding::HalfEven);
        if (!raw) throw OverflowError();
        return Currency::fromRaw(*raw);
    }
    case VarType::Single: {
        // A single holds about seven digits; reading more would show its binary noise.
        const float value = std::get<float>(m_v);
        if (!std::isfinite(value)) throw OverflowError();
        // Example: 0.1f widens to 0.100000001490116…; at seven significant digits that is
        // 0.1000000, so the money is exactly 0.1.
        const auto raw = detail::Decimal::fromDouble(static_cast<double>(value), 7).toRaw(Currency::Rounding::HalfEven);
        if (!raw) throw OverflowError();
        return Currency::fromRaw(*raw);
    }
    default: return Currency::fromDouble(toDouble());
    }
}

bool Variant::toBool() const
{
    switch (type()) {
    case VarType::Empty: return false;
    case VarType::Null: throw InvalidUseOfNull();
    case VarType::Boolean: return std::get<BoolBox>(m_v).v;
    case VarType::Currency: return !std::get<Currency>(m_v).isZero();
    case VarType::String: {
        // The text is trimmed first, so " true " is True and " 0.0 " is a zero number text giving
        // false; any other text throws TypeMismatch.
        const QString text = std::get<QString>(m_v).trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0) return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0) return false;
        const detail::NumberScan scan = readNumberText(text);
        return scan.isInteger ? scan.integer != 0 : !scan.decimal.isZero();
    }
    // Integer, Long, Single, Double and Date compare their double with zero, so a Date of 30
    // December 1899 at midnight is false.
    default: return toDouble() != 0.0;
    }
}

QDateTime Variant::toDate() const
{
    switch (type()) {
    case VarType::Date: return std::get<QDateTime>(m_v);
    case VarType::Null: throw InvalidUseOfNull();
    case VarType::String: {
        const auto date = ParseDate(std::get<QString>(m_v));
        if (!date) throw TypeMismatch();
        return *date;
    }
    case VarType::Object: throw TypeMismatch();
    // Numbers and Empty are read as day serials, so Empty gives 30 December 1899 00:00 and True
    // (-1) gives 29 December 1899.
    default: return serialToDate(toDouble());
    }
}

QString Variant::toText() const
{
    switch (type()) {
    case VarType::Empty: return QString();
    case VarType::Null: throw InvalidUseOfNull();
    case VarType::Integer: return QString::number(std::get<std::int16_t>(m_v));
    case VarType::Long: return QString::number(std::get<std::int32_t>(m_v));
    // A Single is written at seven significant digits, about as much as a float holds.
    case VarType::Single: return detail::GeneralText(static_cast<double>(std::get<float>(m_v)), 7);
    case VarType::Double: return FormatGeneral(std::get<double>(m_v));
    case VarType::Currency: return std::get<Currency>(m_v).toText();
    case VarType::Date: return DateValueText(std::get<QDateTime>(m_v));
    case VarType::String: return std::get<QString>(m_v);
    case VarType::Boolean: return std::get<BoolBox>(m_v).v ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Object: break;
    }
    throw TypeMismatch();
}

ComPtr<IUnknown> Variant::toObject() const
{
    // Any other content gives an empty pointer rather than throwing.
    if (const auto* object = std::get_if<ComPtr<IUnknown>>(&m_v)) return *object;
    return {};
}

bool operator==(const Variant& a, const Variant& b)
{
    const VarType ta = a.type();
    const VarType tb = b.type();
    // Boolean counts as numeric here, so True equals an Integer -1.
    if (a.isNumeric() && b.isNumeric()) {
        const bool binary = ta == VarType::Single || ta == VarType::Double || tb == VarType::Single || tb == VarType::Double;
        // Whole numbers and currency compare exactly; with a binary
        // floating-point operand both are compared as doubles.
        if (binary) return a.toDouble() == b.toDouble();
        // Exact path: Integer 1 equals Currency 1.0000.
        return a.toCurrency() == b.toCurrency();
    }
    // Different non-numeric types never match: the text "1" does not equal Integer 1, and Empty
    // equals neither Null nor Integer 0.
    if (ta != tb) return false;
    switch (ta) {
    case VarType::Empty:
    case VarType::Null: return true;
    case VarType::Date: return std::get<QDateTime>(a.m_v) == std::get<QDateTime>(b.m_v);
    case VarType::String: return std::get<QString>(a.m_v) == std::get<QString>(b.m_v);
    case VarType::Object: return std::get<ComPtr<IUnknown>>(a.m_v) == std::get<ComPtr<IUnknown>>(b.m_v);
    default: return false;
    }
}

} // namespace qv

#pragma once
// The variant that crosses every automation interface and every record
// set: empty, null, 16- and 32-bit integers, single, double, currency,
// date, text, Boolean and object. Conversions follow the rules the whole
// system relies on (ValueRules.h): text to number by the leading-number
// rule only where a caller asks for Val; toInteger/toLong round halves
// to even and throw OverflowError out of range; a Null converted to a
// number or text throws InvalidUseOfNull; an Empty converts to 0 / "".

#include "platform/value/Currency.h"
#include "platform/value/Unknown.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

namespace qv {

enum class VarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,   // 16-bit
    Long = 3,      // 32-bit
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
};

// Booleans that cross an automation interface are 16-bit: True is -1.
inline constexpr std::int16_t VariantTrue = -1;
inline constexpr std::int16_t VariantFalse = 0;

struct NullTag {};

class Variant {
public:
    Variant() = default;                             // Empty
    Variant(NullTag) : m_v(NullTag{}) {}
    static Variant null() { return Variant(NullTag{}); }
    Variant(std::int16_t v) : m_v(v) {}
    Variant(std::int32_t v) : m_v(v) {}
    Variant(float v) : m_v(v) {}
    Variant(double v) : m_v(v) {}
    Variant(Currency v) : m_v(v) {}
    // Dates are naive local date-times; they are held with Qt::UTC time
    // spec so that no daylight-saving gap moves them. A date-time in any
    // other spec keeps its wall-clock date and time.
    Variant(const QDateTime& v) : m_v(v.timeSpec() == Qt::UTC ? v : QDateTime(v.date(), v.time(), Qt::UTC)) {}
    Variant(const QDate& d) : m_v(QDateTime(d, QTime(0, 0), Qt::UTC)) {}
    Variant(const QString& v) : m_v(v) {}
    Variant(const char* v) : m_v(QString::fromUtf8(v)) {}
    Variant(bool v) : m_v(BoolBox{v}) {}
    Variant(ComPtr<IUnknown> v) : m_v(std::move(v)) {}

    VarType type() const;
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isNumeric() const;   // Integer, Long, Single, Double, Currency, Boolean

    // Conversions. Text is read as a whole number text (like CDbl), not
    // by the leading-number rule; a text that is no number throws TypeMismatch.
    std::int16_t toInteger() const;   // half to even, OverflowError outside -32768..32767
    std::int32_t toLong() const;      // half to even, OverflowError outside 32-bit
    float toSingle() const;
    double toDouble() const;
    Currency toCurrency() const;
    bool toBool() const;              // number != 0; text "True"/"False" or a number text
    std::int16_t toVariantBool() const { return toBool() ? VariantTrue : VariantFalse; }
    QDateTime toDate() const;         // text read with qv::ParseDate; TypeMismatch otherwise
    QString toText() const;           // numbers in the general format, dates "YYYY-MM-DD[ hh:mm:ss]", Booleans "True"/"False"
    ComPtr<IUnknown> toObject() const; // null when the variant holds no object

    // Null-safe text: a Null or Empty gives "" (what the record classes do with "" & value).
    QString toTextOrEmpty() const { return isNull() ? QString() : toText(); }

    // Equality by value: numbers compare as numbers across types, text
    // compares exactly, Empty equals Empty; a Null equals only a Null.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct BoolBox { bool v; friend bool operator==(BoolBox, BoolBox) = default; };
    std::variant<std::monostate, NullTag, std::int16_t, std::int32_t, float, double, Currency, QDateTime, QString,
                 ComPtr<IUnknown>, BoolBox>
        m_v;

    friend class VariantAccess;
};

} // namespace qv

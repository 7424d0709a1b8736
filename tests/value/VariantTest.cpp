/*
 * Tests for qv::Variant: the type each constructor yields, conversion to text, double and Long,
 * the error numbers of failed conversions, Boolean and currency rules, date serial numbers, value
 * equality, and holding a counted object reference. The table-driven tests stream each case's name
 * into every expectation, so a failure names its row.
 */
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"
#include "platform/value/Variant.h"

#include "tests/value/Printers.h"

#include <gtest/gtest.h>

#include <functional>

using qv::Currency;
using qv::Variant;

namespace {

// Shared by several tests: March5 is midnight and March5Afternoon is the same day with a time, so
// they compare unequal as dates.
const QDateTime March5 = qv::MakeDateTime(QDate(2024, 3, 5));
const QDateTime March5Afternoon = qv::MakeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));

TEST(Variant, TypesOfTheHeldValues)
{
    EXPECT_EQ(Variant().type(), qv::VarType::Empty);
    EXPECT_EQ(Variant::null().type(), qv::VarType::Null);
    EXPECT_EQ(Variant(std::int16_t{1}).type(), qv::VarType::Integer);
    // A plain int literal gives Long, while an explicit int16_t gives Integer.
    EXPECT_EQ(Variant(1).type(), qv::VarType::Long);
    EXPECT_EQ(Variant(1.0f).type(), qv::VarType::Single);
    EXPECT_EQ(Variant(1.0).type(), qv::VarType::Double);
    EXPECT_EQ(Variant(Currency()).type(), qv::VarType::Currency);
    EXPECT_EQ(Variant(QDate(2024, 3, 5)).type(), qv::VarType::Date);
    EXPECT_EQ(Variant("x").type(), qv::VarType::String);
    EXPECT_EQ(Variant(true).type(), qv::VarType::Boolean);
    // Boolean counts as numeric, but numeric-looking text does not.
    EXPECT_TRUE(Variant(true).isNumeric());
    EXPECT_FALSE(Variant("1").isNumeric());
}

// One conversion each: the variant, what it becomes as text, as a double and as a Long.
struct ConversionCase {
    const char* name;
    Variant value;
    QString text;
    double number;
    std::int32_t whole;
};

TEST(Variant, Conversions)
{
    // The expected Longs round halves to the even neighbour: 2.5 gives 2, currency 3.5 gives 4,
    // text -3.5 gives -4, and 1.5 gives 2. Currency raw 35000 reads as 3.5, so raw units are
    // ten-thousandths. Dates count days from 1899-12-30: 1899-12-31 at noon is 1 day plus 0.5.
    // Text of 0.1+0.2 is "0.3", not every binary digit.
    const ConversionCase cases[] = {
        {"empty", Variant(), "", 0, 0},
        {"integer", Variant(std::int16_t{-5}), "-5", -5, -5},
        {"long", Variant(70000), "70000", 70000, 70000},
        {"double half", Variant(2.5), "2.5", 2.5, 2},
        {"double sum", Variant(0.1 + 0.2), "0.3", 0.1 + 0.2, 0},
        {"small double", Variant(1.5e-5), "1.5E-05", 1.5e-5, 0},
        {"single", Variant(0.1f), "0.1", static_cast<double>(0.1f), 0},
        {"currency", Variant(Currency::fromRaw(35000)), "3.5", 3.5, 4},
        {"true", Variant(true), "True", -1, -1},
        {"false", Variant(false), "False", 0, 0},
        {"number text", Variant(" 12.5 "), " 12.5 ", 12.5, 12},
        {"half text", Variant("-3.5"), "-3.5", -3.5, -4},
        {"hex text", Variant("&H10"), "&H10", 16, 16},
        {"date", Variant(March5), "2024-03-05", 45356, 45356},
        {"date and time", Variant(QDateTime(qv::MakeDateTime(QDate(1899, 12, 31), QTime(12, 0)))), "1899-12-31 12:00:00", 1.5, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toText(), c.text) << c.name;
        EXPECT_EQ(c.value.toDouble(), c.number) << c.name;
        EXPECT_EQ(c.value.toLong(), c.whole) << c.name;
    }
    EXPECT_EQ(Variant(March5Afternoon).toText(), "2024-03-05 14:07:09");
}

TEST(Variant, ConversionErrors)
{
    struct ErrorCase {
        const char* name;
        std::function<void()> call;
        int number;
    };
    // Grouped by expected number: null operands give 94, unparseable text gives 13, and
    // out-of-range results give 6. 32767.5 rounds to 32768, one past the Integer maximum. Text
    // with a trailing non-number fails instead of taking its leading number.
    const ErrorCase cases[] = {
        {"null to number", [] { (void)Variant::null().toDouble(); }, 94},
        {"null to text", [] { (void)Variant::null().toText(); }, 94},
        {"null to Boolean", [] { (void)Variant::null().toBool(); }, 94},
        {"null to currency", [] { (void)Variant::null().toCurrency(); }, 94},
        {"leading number only", [] { (void)Variant("12.5元").toDouble(); }, 13},
        {"word to long", [] { (void)Variant("abc").toLong(); }, 13},
        {"empty text to long", [] { (void)Variant("").toLong(); }, 13},
        {"word to Boolean", [] { (void)Variant("abc").toBool(); }, 13},
        {"word to date", [] { (void)Variant("abc").toDate(); }, 13},
        {"word to currency", [] { (void)Variant("abc").toCurrency(); }, 13},
        {"integer overflow", [] { (void)Variant(32767.5).toInteger(); }, 6},
        {"long overflow", [] { (void)Variant(3e9).toLong(); }, 6},
        {"currency to integer overflow", [] { (void)Variant(Currency::fromInt(40000)).toInteger(); }, 6},
        {"single overflow", [] { (void)Variant(1e300).toSingle(); }, 6},
    };
    for (const auto& c : cases) {
        // A call that returns adds a failure. Only ValueError is caught, so any other exception
        // fails the test outright.
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const qv::ValueError& e) {
            EXPECT_EQ(e.number(), c.number) << c.name;
        }
    }
    // The counterpart of "null to text": this call gives an empty string where toText throws.
    EXPECT_EQ(Variant::null().toTextOrEmpty(), "");
}

TEST(Variant, BooleansAndCurrency)
{
    EXPECT_TRUE(Variant("True").toBool());
    // Surrounding spaces and letter case are ignored, and numeric text is true when nonzero.
    EXPECT_FALSE(Variant(" false ").toBool());
    EXPECT_TRUE(Variant("2").toBool());
    EXPECT_FALSE(Variant("0.0").toBool());
    EXPECT_FALSE(Variant(0.0).toBool());
    EXPECT_TRUE(Variant(Currency::fromRaw(1)).toBool());
    EXPECT_EQ(Variant(7).toVariantBool(), qv::VariantTrue);
    EXPECT_EQ(Variant().toVariantBool(), qv::VariantFalse);

    // Raw 1500 for 0.15 at 10000 per unit. 0.00025 is 2.5 raw units and halves to even, giving 2.
    // The single 0.1f still yields exactly 1000.
    EXPECT_EQ(Variant("0.15").toCurrency().raw(), 1500);       // exact, not the nearest double
    EXPECT_EQ(Variant("0.00025").toCurrency().raw(), 2);
    EXPECT_EQ(Variant(0.1 + 0.2).toCurrency().raw(), 3000);
    EXPECT_EQ(Variant(0.1f).toCurrency().raw(), 1000);
    EXPECT_EQ(Variant(true).toCurrency().raw(), -10000);
    // 25000 raw is 2.5, which rounds to 2. -25001 is just past -2.5, so it goes to -3.
    EXPECT_EQ(Variant(Currency::fromRaw(25000)).toInteger(), 2);
    EXPECT_EQ(Variant(Currency::fromRaw(-25001)).toInteger(), -3);
}

TEST(Variant, Dates)
{
    EXPECT_EQ(Variant("2024-03-05 14:07:09").toDate(), March5Afternoon);
    EXPECT_EQ(Variant(45356.5).toDate(), qv::MakeDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    EXPECT_EQ(Variant(-1.25).toDate(), qv::MakeDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(Variant(qv::MakeDateTime(QDate(1899, 12, 29), QTime(6, 0))).toDouble(), -1.25);
    EXPECT_EQ(Variant(March5Afternoon).toDate(), March5Afternoon);
    // A local date-time keeps its wall-clock reading.
    const Variant local(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime));
    EXPECT_EQ(local.toDate(), March5Afternoon);
    EXPECT_TRUE(local == Variant(March5Afternoon));
    // 1e10 days lies beyond the date range.
    EXPECT_THROW((void)Variant(1e10).toDate(), qv::OverflowError);
}

// Counts references without ever deleting. refs starts at 1, standing for the reference handed to
// attach, and QueryInterface always refuses.
class Dummy : public qv::IUnknown {
public:
    qv::HRESULT QueryInterface(const qv::Guid&, void** object) override
    {
        *object = nullptr;
        return qv::E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    std::uint32_t refs = 1;
};

TEST(Variant, EqualityByValue)
{
    // Numbers compare by value across types, but text never equals a number and Empty never equals
    // 0. A single 0.1f differs from the double 0.1 because its stored value differs.
    const std::tuple<const char*, Variant, Variant, bool> cases[] = {
        {"integer and long", Variant(std::int16_t{5}), Variant(5), true},
        {"long and double", Variant(5), Variant(5.0), true},
        {"currency and long", Variant(Currency::fromInt(5)), Variant(5), true},
        {"currency and double", Variant(Currency::fromRaw(25000)), Variant(2.5), true},
        {"true and -1", Variant(true), Variant(std::int16_t{-1}), true},
        {"different numbers", Variant(5), Variant(6), false},
        {"text and number", Variant("5"), Variant(5), false},
        {"text exact", Variant("a"), Variant("A"), false},
        {"same text", Variant("确定"), Variant(QString::fromUtf8("确定")), true},
        {"empty", Variant(), Variant(), true},
        {"empty and zero", Variant(), Variant(0), false},
        {"null", Variant::null(), Variant::null(), true},
        {"null and empty", Variant::null(), Variant(), false},
        {"single and double", Variant(0.1f), Variant(0.1), false},
        {"dates", Variant(QDate(2024, 3, 5)), Variant(March5), true},
        {"date and time", Variant(March5), Variant(March5Afternoon), false},
    };
    for (const auto& [name, a, b, equal] : cases) {
        EXPECT_EQ(a == b, equal) << name;
        // Both orders are checked so equality stays symmetric.
        EXPECT_EQ(b == a, equal) << name;
    }
}

TEST(Variant, HoldsAnObjectReference)
{
    Dummy object;
    {
        // refs must fall from 1 to 0 once v leaves scope. The attached reference is released once,
        // and the copy made for the comparison gives back what it took.
        const Variant v(qv::ComPtr<qv::IUnknown>::attach(&object));
        EXPECT_EQ(v.type(), qv::VarType::Object);
        EXPECT_EQ(v.toObject().get(), &object);
        EXPECT_TRUE(v == Variant(v));
        EXPECT_THROW((void)v.toText(), qv::TypeMismatch);
        // A non-object converts to an empty pointer rather than throwing.
        EXPECT_FALSE(Variant(1).toObject());
    }
    EXPECT_EQ(object.refs, 0u);
}

} // namespace

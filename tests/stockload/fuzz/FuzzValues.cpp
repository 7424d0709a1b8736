// A fuzz target: the bytes (as UTF-8) as a clerk's price and date: the
// amount a cell's text is read as, and a date's text.

#include "platform/value/Currency.h"
#include "platform/value/NumberText.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const QString plain = qv::PlainAmount(text);
        if (const auto amount = qv::Currency::fromText(plain)) (void)qv::FormatMoney(*amount);
        bool number = false;
        const double value = plain.toDouble(&number);
        if (number && qv::FitsMoney(value)) (void)qv::Currency::fromDouble(value);
        (void)qv::ValToCurrency(text);
        (void)qv::Val(text);
        (void)qv::ParseDate(text);
    } catch (const qv::ValueError&) {
        // Refused as a clerk's value (an overflow): what the readers are for.
    }
    return 0;
}

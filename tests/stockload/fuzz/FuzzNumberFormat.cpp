// A fuzz target: a number format code (the bytes after the first nine, as
// UTF-8) showing the number of the first eight and a text, in either epoch
// (the ninth byte's lowest bit).

#include "tools/stockload/NumberFormat.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const bool date1904 = data[8] & 1;
    const QString code = QString::fromUtf8(reinterpret_cast<const char*>(data + 9), static_cast<qsizetype>(size - 9));
    (void)stockload::ShowNumber(value, code, date1904);
    (void)stockload::ShowNumber(static_cast<double>(static_cast<std::int16_t>(data[0] | data[1] << 8)) / 4, code, date1904);
    (void)stockload::ShowText(QStringLiteral("ABC"), code);
    (void)stockload::NumberFormatOf(data[0], data[1] & 1 ? code : QString());
    return 0;
}

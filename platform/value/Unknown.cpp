/*
 * Converts a Guid between its sixteen stored bytes and the braced hexadecimal text. parse and
 * toString walk the same two tables, the group sizes and whether each group's bytes are reversed,
 * so each undoes the other: a first group written 00112233 is stored as bytes 33 22 11 00. Parsing
 * takes either letter case, and writing gives upper case.
 */
#include "platform/value/Unknown.h"

namespace qv {

// Layout of the text form: 4-2-2 bytes are stored little-endian in the
// binary form, the last 8 bytes in text order.
namespace {
constexpr int GroupBytes[] = {4, 2, 2, 2, 6};
constexpr bool GroupSwapped[] = {true, true, true, false, false};

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}
} // namespace

// {00000000-0000-0000-C000-000000000046}, constant-initialised so that
// other libraries' static objects can use it.
const Guid IID_IUnknown{{0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

Guid Guid::parse(QStringView text)
{
    text = text.trimmed();
    if (text.size() == 38) {
        if (text.front() != u'{' || text.back() != u'}') return {};
        text = text.mid(1, 36);
    }
    // Only the 38-character braced form or the bare 36-character form gets past here; a wrong
    // length, brace, dash or hex digit yields a default Guid.
    if (text.size() != 36) return {};

    Guid g;
    int pos = 0;
    int byte = 0;
    for (int group = 0; group < 5; ++group) {
        if (group > 0) {
            // The length check fixes every position (8+4+4+4+12 digits and four dashes make 36),
            // so indexing needs no bounds test.
            if (text[pos] != u'-') return {};
            ++pos;
        }
        const int n = GroupBytes[group];
        for (int i = 0; i < n; ++i) {
            const int hi = hexValue(text[pos]);
            const int lo = hexValue(text[pos + 1]);
            if (hi < 0 || lo < 0) return {};
            pos += 2;
            // A reversed group fills from its last byte backwards: in the 4-byte first group,
            // digit pair i lands at byte 3 - i.
            const int target = GroupSwapped[group] ? byte + n - 1 - i : byte + i;
            g.bytes[static_cast<std::size_t>(target)] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        byte += n;
    }
    return g;
}

QString Guid::toString() const
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(38);
    out += u'{';
    int byte = 0;
    for (int group = 0; group < 5; ++group) {
        if (group > 0) out += u'-';
        const int n = GroupBytes[group];
        for (int i = 0; i < n; ++i) {
            const int source = GroupSwapped[group] ? byte + n - 1 - i : byte + i;
            const std::uint8_t b = bytes[static_cast<std::size_t>(source)];
            out += QLatin1Char(digits[b >> 4]);
            out += QLatin1Char(digits[b & 0xF]);
        }
        byte += n;
    }
    out += u'}';
    return out;
}

bool Guid::isNull() const
{
    for (auto b : bytes)
        if (b != 0) return false;
    return true;
}

} // namespace qv

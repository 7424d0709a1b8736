#include "platform/db/TextBlock.h"

#include <algorithm>
#include <functional>

namespace qdb {

namespace {

// Well-formed UTF-8 into out (room for as many characters as bytes); false
// for anything QString::fromUtf8 replaces or treats apart (a byte order
// mark in front), which goes to it.
bool DecodeUtf8(const unsigned char* in, qsizetype length, char16_t* out, qsizetype& written)
{
    if (length >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) return false;
    const unsigned char* const end = in + length;
    char16_t* at = out;
    auto follows = [&](qsizetype n) {
        if (end - in <= n) return false;
        for (qsizetype i = 1; i <= n; ++i)
            if ((in[i] & 0xC0) != 0x80) return false;
        return true;
    };
    while (in < end) {
        const unsigned lead = *in;
        if (lead < 0x80) {
            *at++ = char16_t(lead);
            ++in;
            continue;
        }
        char32_t cp = 0;
        if (lead >= 0xC2 && lead < 0xE0 && follows(1)) {
            cp = char32_t((lead & 0x1F) << 6 | (in[1] & 0x3F));
            in += 2;
        } else if (lead >= 0xE0 && lead < 0xF0 && follows(2)) {
            cp = char32_t((lead & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F));
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
            in += 3;
        } else if (lead >= 0xF0 && lead < 0xF5 && follows(3)) {
            cp = char32_t((lead & 0x07) << 18 | (in[1] & 0x3F) << 12 | (in[2] & 0x3F) << 6 | (in[3] & 0x3F));
            if (cp < 0x10000 || cp > 0x10FFFF) return false;
            in += 4;
        } else {
            return false;
        }
        if (cp >= 0x10000) {
            *at++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            *at++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            *at++ = char16_t(cp);
        }
    }
    written = at - out;
    return true;
}

} // namespace

void TextBlock::clear()
{
    columns = 0;
    rows = 0;
    m_chars.clear();
    m_spans.clear();
}

QChar* TextBlock::Room(qsizetype length)
{
    m_roomAt = m_chars.size();
    // Grown by doubling: a block of many texts copies its characters a few
    // times at most.
    const qsizetype needed = m_roomAt + length;
    if (needed > m_chars.capacity()) m_chars.reserve(std::max({needed, 2 * m_chars.capacity(), qsizetype(256)}));
    m_chars.resize(needed);
    return m_chars.data() + m_roomAt;
}

TextBlock::Span TextBlock::Taken(qsizetype length)
{
    m_chars.resize(m_roomAt + length);
    const Span span{m_roomAt, length};
    m_spans.push_back(span);
    return span;
}

TextBlock::Span TextBlock::Add(QStringView text)
{
    // A text of this block (text(i) given again) stands in the string that
    // Room may move: it is found again by its place once there is room.
    const QChar* chars = m_chars.constData();
    const std::less<const QChar*> before;
    const bool own = !text.isEmpty() && !before(text.data(), chars) && before(text.data(), chars + m_chars.size());
    const qsizetype from = own ? text.data() - chars : 0;
    QChar* at = Room(text.size());
    if (own) text = QStringView(m_chars.constData() + from, text.size());
    std::copy(text.begin(), text.end(), at);
    return Taken(text.size());
}

TextBlock::Span TextBlock::AddUtf8(const char* bytes, qsizetype length)
{
    // A text decoded from UTF-8 has no more characters than bytes.
    QChar* at = Room(length);
    qsizetype written = 0;
    if (DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes), length, reinterpret_cast<char16_t*>(at), written))
        return Taken(written);
    m_chars.resize(m_roomAt);
    return Add(QString::fromUtf8(bytes, length));
}

} // namespace qdb

#include "platform/db/SharedTexts.h"

#include <algorithm>

namespace qdb {

namespace {

using Chunk = QTypedArrayData<char16_t>;

// Chunks grow from small (a pick list of a few rows) to 32 KB, below the
// size the allocator maps pages for. A text of more than a few thousand
// characters is a string of its own.
constexpr qsizetype FirstChunk = 512;
constexpr qsizetype LastChunk = 16384;
constexpr qsizetype MostShared = 4096;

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

SharedTexts::~SharedTexts() { Release(); }

void SharedTexts::Release()
{
    if (m_chunk && !m_chunk->deref()) Chunk::deallocate(m_chunk);
    m_chunk = nullptr;
    m_free = nullptr;
    m_left = 0;
}

QChar* SharedTexts::Room(qsizetype length)
{
    if (length > MostShared) return nullptr;
    if (m_left < length + 1) {
        Release();
        const qsizetype size = std::max(m_nextSize ? m_nextSize : FirstChunk, length + 1);
        auto [chunk, data] = Chunk::allocate(size);
        if (!chunk) return nullptr;
        m_chunk = chunk;
        m_free = data;
        m_left = chunk->allocatedCapacity();
        m_nextSize = std::min(size * 2, LastChunk);
    }
    return reinterpret_cast<QChar*>(m_free);
}

QString SharedTexts::Take(qsizetype length)
{
    m_free[length] = u'\0';
    m_chunk->ref();
    QString text(QStringPrivate(static_cast<Chunk*>(m_chunk), m_free, length));
    m_free += length + 1;
    m_left -= length + 1;
    return text;
}

QString SharedTexts::FromUtf8(const char* bytes, qsizetype length)
{
    if (length == 0) return QString::fromUtf8(bytes, 0);
    QChar* at = Room(length);
    qsizetype written = 0;
    if (!at || !DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes), length, reinterpret_cast<char16_t*>(at), written))
        return QString::fromUtf8(bytes, length);
    return Take(written);
}

} // namespace qdb

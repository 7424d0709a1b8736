#pragma once
// The texts of one read block, kept side by side in a few shared chunks
// rather than one allocation each. Every text is a QString of its own as
// far as anyone can tell: it is copied, kept and changed as any other (a
// change copies it first while another text holds its chunk), and its
// characters end in a nul. A chunk is freed with the last text that holds
// it, so a list of a hundred thousand rows allocates and frees some
// hundreds of chunks instead of a million strings.

#include <QString>

#include <cstddef>

namespace qdb {

class SharedTexts {
public:
    SharedTexts() = default;
    ~SharedTexts();
    SharedTexts(const SharedTexts&) = delete;
    SharedTexts& operator=(const SharedTexts&) = delete;

    // The text of UTF-8 bytes, as QString::fromUtf8 gives it.
    QString FromUtf8(const char* bytes, qsizetype length);

    // A text of exactly length characters, written by fill(QChar*).
    template <class Fill>
    QString Make(qsizetype length, Fill&& fill)
    {
        QChar* at = Room(length);
        if (!at) {
            QString own(length, Qt::Uninitialized);
            fill(own.data());
            return own;
        }
        fill(at);
        return Take(length);
    }

private:
    // Room for length characters and the nul at the end of the chunk's
    // free space, a new chunk when the current one is full; null for a text
    // too long to share a chunk (it gets its own string).
    QChar* Room(qsizetype length);
    // The length characters written at the free space as a text.
    QString Take(qsizetype length);
    void Release();

    QArrayData* m_chunk = nullptr;
    char16_t* m_free = nullptr;
    qsizetype m_left = 0;
    qsizetype m_nextSize = 0;
};

} // namespace qdb

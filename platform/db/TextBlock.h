#pragma once
// Rows as a list shows them: each value's text as its record set gives it
// (Value(field).toTextOrEmpty()), row after row, columns texts a row.
//
// The characters of all the texts stand one after the other in a single
// string, and each text is a stretch of it: a list of a hundred thousand
// rows makes a few strings, not a million. A text that comes again (a
// repair type, a clerk) is the same stretch again. Whoever keeps the texts
// keeps the string; a text taken out is copied (text(i).toString()).

#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace qdb {

class TextBlock {
public:
    struct Span {
        qsizetype at = 0;
        qsizetype length = 0;
    };

    int columns = 0;
    int rows = 0;

    // The text of the cell (row * columns + column).
    QStringView text(std::size_t cell) const
    {
        const Span& s = m_spans[cell];
        return QStringView(m_chars).mid(s.at, s.length);
    }
    const Span& span(std::size_t cell) const { return m_spans[cell]; }
    std::size_t size() const { return m_spans.size(); }
    void clear();
    void reserve(std::size_t texts) { m_spans.reserve(texts); }

    // The next text: UTF-8 bytes decoded as QString::fromUtf8 decodes them.
    Span AddUtf8(const char* bytes, qsizetype length);
    // The next text as given; it may be one of this block's own texts.
    Span Add(QStringView text);
    // The next text, of exactly length characters written by fill(QChar*).
    template <class Fill>
    Span Make(qsizetype length, Fill&& fill)
    {
        QChar* at = Room(length);
        fill(at);
        return Taken(length);
    }
    // The next text is one added before.
    void Repeat(const Span& span) { m_spans.push_back(span); }

    // Every character once the block is read: the string is cut to them.
    void Finish() { m_chars.squeeze(); }
    // The string the texts stand in, for whoever keeps them.
    QString TakeChars() { return std::move(m_chars); }

private:
    // Room for length more characters at the end of the string.
    QChar* Room(qsizetype length);
    // The length characters written at the room as the next text.
    Span Taken(qsizetype length);

    QString m_chars;
    std::vector<Span> m_spans;
    qsizetype m_roomAt = 0;
};

} // namespace qdb

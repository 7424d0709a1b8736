#include "platform/value/OneLine.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace qv {

namespace {

bool BreaksLine(QChar c)
{
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) return false;
    const QChar::Category kind = c.category();
    return kind == QChar::Other_Control || kind == QChar::Separator_Line || kind == QChar::Separator_Paragraph;
}

bool Invisible(char32_t u)
{
    return u == 0x00AD || u == 0x061C || u == 0x180E || (u >= 0x200B && u <= 0x200F) || (u >= 0x2060 && u <= 0x2064)
        || u == 0xFEFF || u == 0xE0001 || (u >= 0xE0020 && u <= 0xE007F);
}

// A character that is a whole character as it shows, whatever stands
// beside it: printable ASCII, the Latin letters and signs before the
// combining accents, and the common Chinese characters.
bool ShownAlone(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x300) || (u >= 0x4E00 && u <= 0x9FFF);
}

} // namespace

QString OneLine(QString text)
{
    // Nearly every text is one line already: it is given back as it is.
    if (std::none_of(text.cbegin(), text.cend(), BreaksLine)) return text;
    // CR LF is one line break (as Windows programs copy and store one).
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text)
        if (BreaksLine(c)) c = u' ';
    return text;
}

bool HasFormatCharacter(QStringView text)
{
    // By code point: the tag characters and others lie beyond the BMP.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t point = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            point = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (QChar::category(point) == QChar::Other_Format) return true;
    }
    return false;
}

QString WithoutInvisibleCharacters(QString text)
{
    // A lone surrogate's half is no invisible character; a tag character is
    // a pair (beyond the BMP), found by its first half.
    const auto suspect = [](QChar c) { return Invisible(c.unicode()) || c.isHighSurrogate(); };
    if (std::none_of(text.cbegin(), text.cend(), suspect)) return text;
    // By code point: the tag characters lie beyond the BMP.
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t point = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (!Invisible(point)) {
            kept += text[i];
            if (pair) kept += text[i + 1];
        }
        if (pair) ++i;
    }
    return kept.size() == text.size() ? text : kept;
}

QString Composed(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

QString NameKey(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC).trimmed().toCaseFolded();
}

qsizetype ShownLength(const QString& text)
{
    // Each character of a text of such characters alone shows as one.
    if (std::all_of(text.cbegin(), text.cend(), ShownAlone)) return text.size();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (characters.toNextBoundary() > 0) ++count;
    return count;
}

} // namespace qv

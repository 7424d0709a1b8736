#include "platform/value/OneLine.h"

#include <QTextBoundaryFinder>

namespace qv {

QString OneLine(QString text)
{
    // CR LF is one line break (as Windows programs copy and store one).
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text) {
        const QChar::Category kind = c.category();
        if (kind == QChar::Other_Control || kind == QChar::Separator_Line || kind == QChar::Separator_Paragraph)
            c = u' ';
    }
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
    const auto invisible = [](char32_t u) {
        return u == 0x00AD || u == 0x061C || u == 0x180E || (u >= 0x200B && u <= 0x200F) || (u >= 0x2060 && u <= 0x2064)
            || u == 0xFEFF || u == 0xE0001 || (u >= 0xE0020 && u <= 0xE007F);
    };
    // By code point: the tag characters lie beyond the BMP.
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t point = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (!invisible(point)) {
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

qsizetype ShownLength(const QString& text)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (characters.toNextBoundary() > 0) ++count;
    return count;
}

} // namespace qv

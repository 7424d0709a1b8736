#include "platform/value/OneLine.h"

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
    const auto invisible = [](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x00AD || u == 0x180E || (u >= 0x200B && u <= 0x200F) || (u >= 0x2060 && u <= 0x2064)
            || u == 0xFEFF;
    };
    text.removeIf(invisible);
    return text;
}

} // namespace qv

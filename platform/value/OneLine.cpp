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

} // namespace qv

#include "grid/CellStyle.h"

#include <QDataStream>
#include <QIODevice>

namespace grid {

QByteArray CellStyle::key() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << cellType << locked << hAlign << vAlign << backColor << foreColor << fontName << fontSize << fontBold
        << fontItalic << fontStrikethru << fontUnderline << maxEditLen << multiLine << password << decimalPlaces << typedDecimals
        << numberMin << numberMax << dateMin << dateMax << time24Hour << timeSeconds << timeSeparator << buttonText
        << buttonColor << buttonTextColor << buttonAlign << buttonPicture << comboList << comboEditable
        << comboString << checkText << checkCenter << lockNote;
    for (const BorderLine& line : borders) out << line.style << line.color;
    return bytes;
}

} // namespace grid

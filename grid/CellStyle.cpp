/*
 * Builds the byte key that identifies equal styles, and formats a figure to a cell's decimals.
 */
#include "grid/CellStyle.h"

#include "platform/value/ValueRules.h"

#include <QDataStream>
#include <QIODevice>

namespace grid {

// Every field is streamed in a fixed order, borders last; a field left out would let styles
// differing only in it share one key.
QByteArray CellStyle::key() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << cellType << locked << hAlign << vAlign << backColor << foreColor << fontName << fontSize << fontBold
        << fontItalic << fontStrikethru << fontUnderline << maxEditLen << multiLine << password << decimalPlaces << typedDecimals
        << leastDecimals << figureAsTyped       << numberMin << numberMax << dateMin << dateMax << time24Hour << timeSeconds << timeSeparator << buttonText
        << buttonColor << buttonTextColor << buttonAlign << buttonPicture << comboList << comboEditable
        << comboString << checkText << checkCenter << lockNote;
    for (const BorderLine& line : borders) out << line.style << line.color;
    return bytes;
}

QString CellStyle::numberText(double value) const {
    const int decimals = shownDecimals();
    QString text = qv::FormatFixed(value, decimals);
    // The fixed text returns unchanged when leastDecimals is unset or not below the shown
    // decimals; otherwise up to decimals − leastDecimals trailing zeros go, and a point left bare
    // too. With 4 decimals and least 2, 12.3 gives "12.3000" then "12.30"; with 2 decimals and
    // least 0, 5 gives "5.00" then "5".
    if (leastDecimals < 0 || leastDecimals >= decimals) return text;
    qsizetype keep = text.size();
    for (int spare = decimals - leastDecimals; spare > 0 && text.at(keep - 1) == QLatin1Char('0'); --spare) --keep;
    if (text.at(keep - 1) == QLatin1Char('.')) --keep;
    text.truncate(keep);
    return text;
}

} // namespace grid

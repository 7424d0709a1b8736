#pragma once
// Everything a cell carries besides its text: type and type settings,
// lock, alignment, colours, font and borders. Cells share styles: the
// model keeps each distinct style once and a cell holds its number.

#include "grid/SpreadCodes.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>

namespace grid {

struct BorderLine {
    int style = BorderStyleNone;   // BorderStyle
    std::uint32_t color = 0;
    friend bool operator==(const BorderLine&, const BorderLine&) = default;
};

struct CellStyle {
    int cellType = CellTypeEdit;
    bool locked = false;
    // What a locked cell says when typed on: why it takes nothing and how
    // its value is changed (empty: the grid's own words).
    QString lockNote;
    int hAlign = HAlignLeft;
    int vAlign = VAlignCenter;
    std::uint32_t backColor = 0x80000005u;   // window background
    std::uint32_t foreColor = 0x80000008u;   // window text
    // Font
    QString fontName = QStringLiteral("宋体");
    double fontSize = 9.0;
    bool fontBold = false;
    bool fontItalic = false;
    bool fontStrikethru = false;
    bool fontUnderline = false;
    // Edit and static text
    int maxEditLen = 255;
    bool multiLine = false;
    bool password = false;   // masked text
    // Numbers (2, 3, 13)
    int decimalPlaces = 2;
    // Decimals a figure typed or pasted may have, where fewer than the cell
    // shows (a count of whole pieces beside a fraction an older file kept);
    // -1: as many as it shows.
    int typedDecimals = -1;
    // Fewest decimals a figure shows, where it has fewer of its own than
    // the cell keeps (a price kept with four: 80.00, 12.30, 12.3456); -1:
    // every figure at the decimals the cell keeps.
    int leastDecimals = -1;
    // An amount cell takes a figure only as the keys type it (digits, one
    // point, a minus where it keeps one), as an amount box does: a figure
    // written out (full-width digits, thousands, a currency sign) is
    // refused, not read as the number it writes.
    bool figureAsTyped = false;
    double numberMin = -99999999999.0;
    double numberMax = 99999999999.0;
    // Date and time
    QDate dateMin = QDate(1900, 1, 1);
    QDate dateMax = QDate(9999, 12, 31);
    bool time24Hour = true;
    bool timeSeconds = true;
    QString timeSeparator = QStringLiteral(".");
    // Button
    QString buttonText;
    std::uint32_t buttonColor = 0x8000000Fu;       // button face
    std::uint32_t buttonTextColor = 0x80000012u;   // button text
    int buttonAlign = 0;
    int buttonPicture = 0;    // number of the model's picture, 0 none
    // Combo box
    QString comboList;        // items separated by TAB
    bool comboEditable = false;
    QString comboString;
    // Check box
    QString checkText;
    bool checkCenter = false;
    // Borders: left, right, top, bottom
    std::array<BorderLine, 4> borders{};

    // A byte key equal for equal styles (the model's style table is keyed by it).
    QByteArray key() const;
    bool isNumber() const { return cellType == CellTypeFloat || cellType == CellTypeInteger || cellType == CellTypeNumber; }
    // Decimal places the cell shows: whole numbers none.
    int shownDecimals() const { return cellType == CellTypeInteger ? 0 : decimalPlaces; }
    int enteredDecimals() const { return typedDecimals >= 0 ? std::min(typedDecimals, shownDecimals()) : shownDecimals(); }
    // A figure as the cell shows it: rounded to the decimals it keeps, its
    // trailing zeros past leastDecimals left off.
    QString numberText(double value) const;
};

enum BorderIndex : int { EdgeLeft = 0, EdgeRight = 1, EdgeTop = 2, EdgeBottom = 3 };

} // namespace grid

#pragma once
// A number as its cell's number format shows it, the way a spreadsheet
// program shows it: the sections for the sign and the conditions, digits,
// thousands, scaling, percent, scientific, fractions, literals and colours,
// dates and times (names in Chinese unless a locale tag asks for English,
// AM/PM, elapsed time, parts of a second), currency and locale tags and
// Chinese numerals ([DBNum1] to [DBNum3] and their locale forms). Where the
// programs show a code differently, or the code holds what this reader
// does not know, nothing is shown: the caller refuses the cell, naming
// the format, rather than guess a text.

#include <QString>
#include <optional>

namespace stockload {

// A cell format's number format: its code, that of a built-in format by its
// number (as a Chinese Excel shows it); empty for the general format.
struct NumberFormat {
    QString code;
};
NumberFormat NumberFormatOf(int id, const QString& code);

struct ShownNumber {
    QString text;
    bool date = false;   // the section shown is a date or time
};
// The number as the code shows it; nothing when the code cannot be shown here.
// `date1904`: the workbook counts its days from 1904.
std::optional<ShownNumber> ShowNumber(double value, QStringView code, bool date1904);

// A text as the code shows it: through its text section (the fourth, or a
// last one holding @) with its literals, as typed where the code has none;
// nothing when the section holds what a text cannot be shown through.
std::optional<QString> ShowText(const QString& text, QStringView code);

// Chinese numerals: 123 as 一百二十三 (or 壹佰贰拾叁 in capitals). `dates`: the
// form of a month or day (十二, not 一十二).
QString ChineseCardinal(qint64 value, bool capitals, bool dates = false);

} // namespace stockload

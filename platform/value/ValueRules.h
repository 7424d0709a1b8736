#pragma once
// The value rules the whole system shares: reading numbers out of text,
// writing numbers back, integer conversions, the display formats of money
// and quantities, and the text forms of dates.

#include "platform/value/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace qv {

// The leading-number rule: blanks, tabs and line feeds are skipped
// anywhere; an optional sign; digits with one decimal point; an exponent
// with E or D; "&H" hexadecimal and "&O" octal. Reading stops at the first
// character that does not fit; a text without a leading number gives 0.
double Val(QStringView text);
// Currency::fromDouble(Val(text)): the leading number as money, rounded
// half to even at four decimals. A number of at most 15 digits is rounded
// as it is written, which is what the trip through the double gives, only
// without it (column totals read thousands of cells).
Currency ValToCurrency(QStringView text);
// True when the number, taken as money (15 significant digits, four
// decimals), is within money's range: an amount typed beyond it is refused
// as too large rather than failing later as an overflow.
bool FitsMoney(double value);
// FitsMoney of the leading number (Val) of the text; a number beyond even
// a double's range does not fit either.
bool ValFitsMoney(QStringView text);

// A double back to text in the general number format: up to 15
// significant digits, no trailing zeros, "." as the decimal point,
// exponent form "1.5E+20" / "1E-05" outside the plain range.
QString FormatGeneral(double value);

// Rounding halves to even; OverflowError when the rounded value is out of range.
std::int16_t CInt(double value);
std::int32_t CLng(double value);

// Display formats. Rounding rule: half away from zero on the exact decimal
// value (Currency is exact; a double is first taken at 15 significant
// digits, so 2.675 shows "2.68" as the shop expects).
QString FormatMoney(Currency value);       // "0.00"
QString FormatMoney(double value);         // "0.00"
QString FormatQuantity(double value);      // "0.0000"
QString FormatFixed(double value, int decimals);
QString FormatFixed(Currency value, int decimals);
// A unit price as kept (money of four places): two decimals, and the third
// and fourth where the price has them, so that price × count reads as the
// amount beside it ("80.00", "12.3456", "0.335").
QString FormatPrice(Currency value);

// Dates as text: "YYYY-MM-DD" and "YYYY-MM-DD hh:mm:ss".
QString DateText(const QDateTime& value);
QString DateText(const QDate& value);
QString DateTimeText(const QDateTime& value);
// A stored date value as the system writes it: the date alone at midnight,
// else date and time.
QString DateValueText(const QDateTime& value);
// The same text of a date and time given by its parts (a real date of the
// years 1 to 9999, a real time).
QString DateValueText(int year, int month, int day, int hour, int minute, int second);
// The length of that text (10 at midnight, else 19), and the text written
// at out, for whoever keeps texts side by side.
qsizetype DateValueTextLength(int hour, int minute, int second);
void PutDateValueText(QChar* out, int year, int month, int day, int hour, int minute, int second);
// Reads "YYYY-MM-DD", "YYYY-M-D", with "/" too, optionally followed by a
// time "h:m" or "h:m:s". Empty optional when the text is no date.
std::optional<QDateTime> ParseDate(QStringView text);
// A naive date-time (Qt::UTC spec, see Variant.h).
QDateTime MakeDateTime(const QDate& date, const QTime& time = QTime(0, 0));

} // namespace qv

namespace qv {
// Length of a text in bytes of the system's ANSI code page (GBK): one for
// a character GBK writes in one byte or cannot encode, two for a double-
// byte character (every Chinese character).
int AnsiLength(QStringView text);
} // namespace qv

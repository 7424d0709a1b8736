#pragma once
// Numbers as a clerk writes them in a field: the one check of "is this a
// number as typed" that the text boxes and the grid's number cells share,
// and the reading of an amount written out with separators or a currency
// sign.

#include <QString>
#include <QStringView>
#include <optional>

namespace qv {

// What a field takes as a number.
struct NumberForm {
    int decimals = -1;     // most digits after the point: -1 any, 0 no point at all
    bool plus = true;      // a leading + as well as a leading -
    bool sign = true;      // a leading sign at all
};

// What an amount a clerk writes is, and so the decimals a field of it takes:
// money that changes hands (paid, received, a settled or estimated sum) is
// whole fen; a unit price keeps the four decimals its columns store.
enum class Amount { Sum, UnitPrice };
constexpr int DecimalsOf(Amount amount) { return amount == Amount::Sum ? 2 : 4; }

// Where a text stops being a number of the form: spaces around it, an
// optional sign first, digits with at most one point. The index of the
// first character that does not fit (a letter, an operator, a second
// point, a decimal too many, a sign after the first place), or -1 when
// the text is such a number or blank. A number still being typed ("-",
// ".", "5.") may lack digits; a complete one needs a digit, else the index
// of its first character that is no space.
int NotNumberAt(QStringView text, const NumberForm& form, bool complete);

// The decimals of the number a whole text holds, as a value: trailing
// zeros do not count ("12.50" has one, "12" none, "1E-3" three); -1 when
// the text is no number. What a stored amount is checked by, whoever
// wrote the text.
int DecimalsIn(QStringView text);

// An amount written out as a clerk types or copies it, in the plain form
// the number readers take: blanks and line ends around it, a leading ¥ or
// ￥ (after the sign too: "-¥5.00" → "-5.00"), full-width digits, point
// and comma, and thousands separators between
// groups of three digits ("1,234.50" → "1234.50"). A comma anywhere else
// ("12,5") stays, and the text is no number.
QString PlainAmount(const QString& written);

// The number a figure holds, as a clerk types, pastes or drops it into a
// number box or a number cell: the amount written out (PlainAmount), then
// a whole number of the form (NotNumberAt, complete). None for a blank, for
// a text that is no such number ("12,5", "1.5.5", "1e30", "abc") and for one
// beyond a double. The one reading of a typed figure: never Val, which
// takes the leading digits of anything.
std::optional<double> FigureValue(const QString& written, const NumberForm& form = {});

} // namespace qv

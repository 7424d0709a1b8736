/*
 * Reads numbers as typed into fields. PlainAmount first reduces a written amount to ASCII digits,
 * sign and point, and NotNumberAt checks that text character by character against a NumberForm.
 * FigureValue joins the two before the C locale turns the text into a double, while DecimalsIn
 * asks the decimal reader how many decimals a text holds.
 */
#include "platform/value/NumberText.h"

#include "platform/value/Decimal.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

int NotNumberAt(QStringView text, const NumberForm& form, bool complete)
{
    const auto n = static_cast<int>(text.size());
    int first = 0;
    int end = n;
    while (first < end && text.at(first) == u' ') ++first;
    while (end > first && text.at(end - 1) == u' ') --end;
    if (first == end) return -1;
    int i = first;
    if (form.sign && (text.at(i) == u'-' || (form.plus && text.at(i) == u'+'))) ++i;
    bool digits = false;
    int point = -1;
    for (; i < end; ++i) {
        const QChar c = text.at(i);
        if (IsDigit(c)) {
            // Decimals are counted from the point: with 2 allowed, "1.234" has its point at 1, and
            // the 4 at index 4 gives 4 - 1 > 2, so 4 is returned.
            if (point >= 0 && form.decimals >= 0 && i - point > form.decimals) return i;
            digits = true;
        } else if (c == u'.' && point < 0 && form.decimals != 0) {
            point = i;
        } else {
            return i;
        }
    }
    return digits || !complete ? -1 : first;
}

int DecimalsIn(QStringView text)
{
    const auto scan = detail::ReadWholeNumber(text);
    if (!scan) return -1;
    if (scan->isInteger) return 0;
    // An integer has none; otherwise the count is the negated exponent, floored at 0 so a positive
    // exponent gives none.
    return std::max(0, -scan->decimal.exponent);
}

QString PlainAmount(const QString& written)
{
    QString text;
    text.reserve(written.size());
    for (QChar c : written) {
        const char16_t u = c.unicode();
        // Full-width forms U+FF01..U+FF5E shift by one fixed offset to ASCII '!'..'~', so "１２．５"
        // becomes "12.5".
        text += u >= 0xFF01 && u <= 0xFF5E ? QChar(u - 0xFF01 + u'!') : c;
    }
    text = text.trimmed();
    const auto yuan = [](QStringView t) { return t.startsWith(u'\u00A5') || t.startsWith(u'\uFFE5'); };
    if (yuan(text)) text = text.mid(1).trimmed();
    // The sign before the currency sign, as the money formats show a negative ("-¥5.00").
    else if ((text.startsWith(u'-') || text.startsWith(u'+')) && yuan(QStringView(text).mid(1)))
        text = text.left(1) + text.mid(2).trimmed();
    const qsizetype point = text.indexOf(u'.');
    const qsizetype whole = point < 0 ? text.size() : point;
    const qsizetype digits = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    if (!text.left(whole).contains(u',')) return text;
    // Groups of three after the first, which has one to three digits.
    const QStringList groups = text.mid(digits, whole - digits).split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& group = groups[i];
        const bool sized = i == 0 ? group.size() >= 1 && group.size() <= 3 : group.size() == 3;
        if (!sized || !std::all_of(group.begin(), group.end(), IsDigit)) return text;
    }
    // Separators go only when every group fits: "-12,345.6" splits into "12" and "345" and becomes
    // "-12345.6", while "12,5" fails the three-digit check and keeps its comma.
    return text.left(digits) + groups.join(QString()) + text.mid(whole);
}

std::optional<double> FigureValue(const QString& written, const NumberForm& form)
{
    const QString figure = PlainAmount(written);
    // The plain text must pass as a complete number first, so exponents, commas left in place and
    // letters give none.
    if (figure.isEmpty() || NotNumberAt(figure, form, true) >= 0) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(figure.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace qv

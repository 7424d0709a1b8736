#include "tools/stockload/NumberFormat.h"

#include "platform/value/ValueRules.h"
#include "tools/stockload/Workbook.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <vector>

namespace stockload {

NumberFormat NumberFormatOf(int id, const QString& code)
{
    if (!code.isEmpty()) return {code};
    // The built-in formats a workbook names by number alone, as a Chinese
    // Excel shows them (the currency ones follow the machine's own
    // settings and read as general).
    static const std::pair<int, const char16_t*> builtIn[] = {
        {1, u"0"}, {2, u"0.00"}, {3, u"#,##0"}, {4, u"#,##0.00"}, {9, u"0%"}, {10, u"0.00%"}, {11, u"0.00E+00"},
        {12, u"# ?/?"}, {13, u"# ?\?/??"}, {14, u"yyyy/m/d"}, {15, u"d-mmm-yy"}, {16, u"d-mmm"}, {17, u"mmm-yy"},
        {18, u"h:mm AM/PM"}, {19, u"h:mm:ss AM/PM"}, {20, u"h:mm"}, {21, u"h:mm:ss"}, {22, u"yyyy/m/d h:mm"},
        {27, u"yyyy\"年\"m\"月\""}, {28, u"m\"月\"d\"日\""}, {29, u"m\"月\"d\"日\""}, {30, u"m-d-yy"},
        {31, u"yyyy\"年\"m\"月\"d\"日\""}, {32, u"h\"时\"mm\"分\""}, {33, u"h\"时\"mm\"分\"ss\"秒\""},
        {34, u"上午/下午h\"时\"mm\"分\""}, {35, u"上午/下午h\"时\"mm\"分\"ss\"秒\""}, {36, u"yyyy\"年\"m\"月\""},
        {37, u"#,##0 ;(#,##0)"}, {38, u"#,##0 ;(#,##0)"}, {39, u"#,##0.00;(#,##0.00)"}, {40, u"#,##0.00;(#,##0.00)"},
        {45, u"mm:ss"}, {46, u"[h]:mm:ss"}, {47, u"mm:ss.0"}, {48, u"##0.0E+0"}, {49, u"@"},
        {50, u"yyyy\"年\"m\"月\""}, {51, u"m\"月\"d\"日\""}, {52, u"yyyy\"年\"m\"月\""}, {53, u"m\"月\"d\"日\""},
        {54, u"m\"月\"d\"日\""}, {55, u"上午/下午h\"时\"mm\"分\""}, {56, u"上午/下午h\"时\"mm\"分\"ss\"秒\""},
        {57, u"yyyy\"年\"m\"月\""}, {58, u"m\"月\"d\"日\""},
    };
    for (const auto& [number, text] : builtIn)
        if (number == id) return {QString::fromUtf16(text)};
    return {};
}

QString ChineseCardinal(qint64 value, bool capitals, bool dates)
{
    const char16_t* digits = capitals ? u"零壹贰叁肆伍陆柒捌玖" : u"〇一二三四五六七八九";
    const char16_t* units = capitals ? u"拾佰仟" : u"十百千";
    const char16_t* groups = u" 万亿兆";
    if (value <= 0) return QString(QChar(digits[0]));
    std::vector<int> group;   // groups of four digits, the lowest first
    for (qint64 v = value; v > 0; v /= 10000) group.push_back(static_cast<int>(v % 10000));
    QString text;
    bool zero = false;   // a zero group between two written ones
    for (std::size_t k = group.size(); k-- > 0;) {
        const int g = group[k];
        if (g == 0) {
            zero = !text.isEmpty();
            continue;
        }
        if (!text.isEmpty() && (zero || g < 1000)) text += QChar(digits[0]);
        zero = false;
        bool started = false, gap = false;
        for (int place = 3, divisor = 1000; place >= 0; --place, divisor /= 10) {
            const int d = g / divisor % 10;
            if (d == 0) {
                gap = started;
                continue;
            }
            if (gap) text += QChar(digits[0]);
            gap = false;
            text += QChar(digits[d]);
            if (place > 0) text += QChar(units[place - 1]);
            started = true;
        }
        if (k > 0) text += QChar(groups[k]);
    }
    // A month or a day from ten to nineteen: 十二, not 一十二.
    if (dates && value >= 10 && value < 20) text.remove(0, 1);
    return text;
}

namespace {

struct Token {
    enum Type { Literal, Digit, Point, Comma, Exponent, Slash, General, Text,
                Year, Month, Day, Hour, Minute, Second, Fraction, AmPm, Elapsed };
    Type type;
    QString text;   // a literal's text, a placeholder, an exponent's sign, a date part's letters
    // A percent sign of the code itself, which scales the number by 100; one
    // quoted or escaped is a character shown, no more.
    bool percent = false;
};

enum class Numerals { Arabic, Cardinal, Capitals, FullWidth, Digits };

struct Condition {
    QString op;
    double bound = 0;
    bool Holds(double v) const {
        if (op == u"<") return v < bound;
        if (op == u"<=") return v <= bound;
        if (op == u">") return v > bound;
        if (op == u">=") return v >= bound;
        if (op == u"=") return v == bound;
        return v != bound;   // <>
    }
};

struct Section {
    std::vector<Token> tokens;
    std::optional<Condition> condition;
    Numerals numerals = Numerals::Arabic;
    bool english = false;   // names and AM/PM in English ([$-409])
    bool other = false;     // a locale whose names this reader does not know
    bool date = false;
    bool text = false;      // holds @, a text's section
    bool known = true;      // false: holds what this reader does not render
};

bool isDateLetter(QChar c)
{
    const char16_t l = c.toLower().unicode();
    return l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's';
}

// Where a character stands in a code as code, from `from` on: outside
// quotes, escapes and brackets; -1 when it does not (or a quote or bracket
// is left open before it).
qsizetype codeIndexOf(QStringView code, QChar wanted, qsizetype from = 0)
{
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
            if (i < 0) return -1;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            i = code.indexOf(u']', i);
            if (i < 0) return -1;
        } else if (c == wanted) {
            return i;
        }
    }
    return -1;
}

// The sections of a code: apart by ';' as code.
std::vector<QStringView> sectionsOf(QStringView code)
{
    std::vector<QStringView> sections;
    qsizetype from = 0;
    for (qsizetype i; (i = codeIndexOf(code, u';', from)) >= 0; from = i + 1)
        sections.push_back(code.sliced(from, i - from));
    sections.push_back(code.sliced(std::min(from, code.size())));
    return sections;
}

// A bracket's content: a condition, a colour, a locale or currency, an
// elapsed time, Chinese numerals.
void bracket(QStringView inside, Section& s)
{
    const QString lower = inside.toString().toLower();
    if (!inside.isEmpty() && (inside[0] == u'<' || inside[0] == u'>' || inside[0] == u'=')) {
        qsizetype n = 1;
        while (n < inside.size() && (inside[n] == u'<' || inside[n] == u'>' || inside[n] == u'=')) ++n;
        bool ok = false;
        const double bound = inside.sliced(n).trimmed().toDouble(&ok);
        const QString op = inside.first(n).toString();
        if (!ok || !(op == u"<" || op == u"<=" || op == u">" || op == u">=" || op == u"=" || op == u"<>")) s.known = false;
        else s.condition = Condition{op, bound};
        return;
    }
    static const char* const colours[] = {"black", "blue", "cyan", "green", "magenta", "red", "white", "yellow"};
    for (const char* colour : colours)
        if (lower == QLatin1String(colour)) return;
    if (lower.startsWith(QLatin1String("color"))) return;
    if (lower == u"dbnum1") s.numerals = Numerals::Cardinal;
    else if (lower == u"dbnum2") s.numerals = Numerals::Capitals;
    else if (lower == u"dbnum3") s.numerals = Numerals::FullWidth;
    else if (lower.startsWith(u'$')) {
        const qsizetype dash = inside.indexOf(u'-');
        const QString symbol = inside.sliced(1, (dash < 0 ? inside.size() : dash) - 1).toString();
        if (!symbol.isEmpty()) s.tokens.push_back({Token::Literal, symbol});
        if (dash < 0) {
            // [$] naming nothing (Gnumeric writes it) makes the code one
            // program's general format and another's own.
            if (symbol.isEmpty()) s.known = false;
            return;
        }
        bool ok = false;
        const uint lcid = inside.sliced(dash + 1).toUInt(&ok, 16);
        if (!ok) {
            s.known = false;
            return;
        }
        // The top byte: the numerals (the locale forms of [DBNum1] to
        // [DBNum3]); the next: a calendar, which this reader does not keep.
        const uint numerals = lcid >> 24;
        if ((lcid >> 16 & 0xFF) != 0 || (lcid & 0xFFFF) == 0xF800 || (lcid & 0xFFFF) == 0xF400) s.known = false;
        if (numerals == 0x1E) s.numerals = Numerals::Digits;
        else if (numerals == 0x20) s.numerals = Numerals::FullWidth;
        else if (numerals != 0) s.known = false;
        const uint language = lcid & 0x3FF;
        s.english = language == 0x09;
        s.other = language != 0 && language != 0x04 && language != 0x09;
    } else if (!lower.isEmpty() && lower.count(lower[0]) == lower.size()
               && (lower[0] == u'h' || lower[0] == u'm' || lower[0] == u's')) {
        s.tokens.push_back({Token::Elapsed, lower});
        s.date = true;
    } else {
        s.known = false;
    }
}

Section parse(QStringView code)
{
    Section s;
    for (qsizetype i = 0; i < code.size() && s.known; ++i) {
        const QChar c = code[i];
        const QStringView rest = code.sliced(i);
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            s.tokens.push_back({Token::Literal, code.sliced(i + 1, (end < 0 ? code.size() : end) - i - 1).toString()});
            if (end < 0) break;
            i = end;
        } else if (c == u'\\') {
            if (i + 1 < code.size()) s.tokens.push_back({Token::Literal, QString(code[++i])});
        } else if (c == u'_') {
            s.tokens.push_back({Token::Literal, QStringLiteral(" ")});   // the room of the next character
            ++i;
        } else if (c == u'*') {
            ++i;   // a fill to the cell's width: none in a text
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0) return s.known = false, s;
            bracket(code.sliced(i + 1, end - i - 1), s);
            i = end;
        } else if (rest.startsWith(u"General", Qt::CaseInsensitive)) {
            s.tokens.push_back({Token::General, {}});
            i += 6;
        } else if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive) || rest.startsWith(u"上午/下午")) {
            s.tokens.push_back({Token::AmPm, rest.first(5).toString()});
            s.date = true;
            i += 4;
        } else if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
            s.known = false;   // its case differs from program to program
        } else if (rest.startsWith(u"AAAA", Qt::CaseInsensitive)) {
            // LibreOffice's own name of the day, the long one, as dddd
            // (AAA, the short one, stays unknown as ddd's Chinese does).
            qsizetype n = 4;
            while (i + n < code.size() && code[i + n].toLower() == u'a') ++n;
            s.tokens.push_back({Token::Day, QStringLiteral("dddd")});
            s.date = true;
            i += n - 1;
        } else if ((c == u'E' || c == u'e') && i + 1 < code.size() && (code[i + 1] == u'+' || code[i + 1] == u'-') && !s.date) {
            s.tokens.push_back({Token::Exponent, QString(c) + code[i + 1]});
            ++i;
        } else if (isDateLetter(c)) {
            qsizetype n = 1;
            while (i + n < code.size() && code[i + n].toLower() == c.toLower()) ++n;
            const char16_t l = c.toLower().unicode();
            const Token::Type type = l == u'y' ? Token::Year : l == u'm' ? Token::Month : l == u'd' ? Token::Day
                                   : l == u'h' ? Token::Hour : Token::Second;
            if (type == Token::Year && n > 4) s.known = false;   // yyyyyy: 2024 in one program, 202424 in another
            s.tokens.push_back({type, code.sliced(i, n).toString().toLower()});
            s.date = true;
            i += n - 1;
        } else if (c == u'.' && !s.tokens.empty() && s.date
                   && (s.tokens.back().type == Token::Second
                       || (s.tokens.back().type == Token::Elapsed && s.tokens.back().text[0] == u's'))) {
            qsizetype n = 0;
            while (i + 1 + n < code.size() && code[i + 1 + n] == u'0') ++n;
            if (n == 0) s.tokens.push_back({Token::Literal, QStringLiteral(".")});
            else s.tokens.push_back({Token::Fraction, QString(n, u'0')});
            i += n;
        } else if (c == u'0' || c == u'#' || c == u'?') {
            s.tokens.push_back({Token::Digit, QString(c)});
        } else if (c == u'.') {
            s.tokens.push_back({Token::Point, QStringLiteral(".")});
        } else if (c == u',') {
            s.tokens.push_back({Token::Comma, QStringLiteral(",")});
        } else if (c == u'/') {
            s.tokens.push_back({Token::Slash, QStringLiteral("/")});
        } else if (c == u'%') {
            s.tokens.push_back({Token::Literal, QStringLiteral("%"), true});
        } else if (c == u'@') {
            s.tokens.push_back({Token::Text, {}});
            s.text = true;
        } else if (c.unicode() < 128 && c.isLetter()) {
            s.known = false;   // a code letter this reader does not know (a week, a quarter, an era)
        } else {
            s.tokens.push_back({Token::Literal, QString(c)});
        }
    }
    return s;
}

// ---- dates and times -------------------------------------------------------

const char16_t* const EnglishMonths[] = {u"January", u"February", u"March", u"April", u"May", u"June", u"July",
                                          u"August", u"September", u"October", u"November", u"December"};
const char16_t* const EnglishDays[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};

std::optional<QString> showDate(double serial, bool date1904, Section& s)
{
    // A date's parts: an m beside an hour or a second is the minutes.
    std::vector<std::size_t> parts;
    int fraction = 0;
    bool hasDate = false, ampm = false;
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        const Token& t = s.tokens[i];
        if (t.type == Token::Literal) continue;
        if (t.type == Token::Digit || t.type == Token::Point || t.type == Token::Comma || t.type == Token::General
            || t.type == Token::Text || t.type == Token::Exponent)
            return std::nullopt;   // a digit placeholder beside a date: programs differ
        if (t.type == Token::Slash) {
            s.tokens[i].type = Token::Literal;
            continue;
        }
        if (t.type == Token::Fraction) fraction = std::max(fraction, static_cast<int>(t.text.size()));
        if (t.type == Token::AmPm) ampm = true;
        parts.push_back(i);
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
        Token& t = s.tokens[parts[k]];
        if (t.type != Token::Month || t.text.size() > 2) continue;
        const auto at = [&](std::size_t j) { return s.tokens[parts[j]]; };
        const bool afterHour = k > 0 && (at(k - 1).type == Token::Hour || (at(k - 1).type == Token::Elapsed && at(k - 1).text[0] == u'h'));
        const bool beforeSecond = k + 1 < parts.size()
            && (at(k + 1).type == Token::Second || (at(k + 1).type == Token::Elapsed && at(k + 1).text[0] == u's'));
        if (afterHour || beforeSecond) t.type = Token::Minute;
    }
    for (std::size_t i : parts) {
        const Token::Type type = s.tokens[i].type;
        hasDate = hasDate || type == Token::Year || type == Token::Month || type == Token::Day;
    }
    // Before 1 March 1900 the programs count the days differently (one
    // keeps a 29 February 1900 that never was); beyond 9999 there is no date.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466 || (hasDate && !date1904 && serial < 61)) return std::nullopt;
    // Parts of a second beyond a microsecond: no program keeps them, and the
    // day's count of them would not fit a whole number.
    if (fraction > 6) return std::nullopt;
    if ((s.other || (s.english && s.numerals != Numerals::Arabic)) && (hasDate || ampm)) return std::nullopt;
    // An elapsed time of 2^32 seconds or more (some 136 years): one program
    // shows no such span.
    const bool elapsed = std::any_of(s.tokens.begin(), s.tokens.end(), [](const Token& t) { return t.type == Token::Elapsed; });
    if (elapsed && serial * 86400.0 >= 4294967296.0) return std::nullopt;

    qint64 scale = 1;
    for (int f = 0; f < fraction; ++f) scale *= 10;
    const qint64 perDay = 86400 * scale;
    const qint64 total = std::llround(serial * static_cast<double>(perDay));
    const qint64 days = total / perDay;
    const qint64 ticks = total % perDay;   // of the day, in the shown part of a second
    const qint64 seconds = ticks / scale;
    const QDate date = date1904 ? QDate(1904, 1, 1).addDays(days) : QDate(1899, 12, 30).addDays(days);
    const int hour = static_cast<int>(seconds / 3600);

    const auto numeral = [&](qint64 n, int width, bool year) -> std::optional<QString> {
        QString digits = QString::number(n).rightJustified(width, u'0');
        switch (s.numerals) {
        case Numerals::Arabic: return digits;
        case Numerals::FullWidth:
            for (QChar& d : digits) d = QChar(u'０' + (d.unicode() - u'0'));
            return digits;
        case Numerals::Cardinal:
        case Numerals::Digits:
            if (!year) return ChineseCardinal(n, false, true);
            for (QChar& d : digits) d = QChar(u"〇一二三四五六七八九"[d.unicode() - u'0']);
            return digits;
        case Numerals::Capitals:
            if (year) return std::nullopt;
            return ChineseCardinal(n, true, true);
        }
        return std::nullopt;
    };

    QString text;
    for (const Token& t : s.tokens) {
        const qsizetype n = t.text.size();
        std::optional<QString> piece;
        switch (t.type) {
        case Token::Literal: piece = t.text; break;
        case Token::Year: piece = n <= 2 ? numeral(date.year() % 100, 2, true) : numeral(date.year(), 4, true); break;
        case Token::Month:
            if (n <= 2) piece = numeral(date.month(), static_cast<int>(n), false);
            else if (s.english) piece = n == 3 ? QString::fromUtf16(EnglishMonths[date.month() - 1]).left(3)
                                      : n == 4 ? QString::fromUtf16(EnglishMonths[date.month() - 1])
                                               : QString::fromUtf16(EnglishMonths[date.month() - 1]).left(1);
            else if (n == 3) piece = QString::number(date.month()) + u'月';
            else if (n == 4) piece = ChineseCardinal(date.month(), false, true) + u'月';
            break;
        case Token::Day:
            if (n <= 2) piece = numeral(date.day(), static_cast<int>(n), false);
            else if (s.english) piece = n == 3 ? QString::fromUtf16(EnglishDays[date.dayOfWeek() % 7]).left(3)
                                               : QString::fromUtf16(EnglishDays[date.dayOfWeek() % 7]);
            // A Chinese short day name is 二 in one program and 周二 in another.
            else if (n >= 4) piece = QStringLiteral("星期") + QChar(u"日一二三四五六"[date.dayOfWeek() % 7]);
            break;
        case Token::Hour: {
            const int h = ampm ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            piece = numeral(h, n >= 2 ? 2 : 1, false);
            break;
        }
        case Token::Minute: piece = numeral(seconds / 60 % 60, n >= 2 ? 2 : 1, false); break;
        case Token::Second: piece = numeral(seconds % 60, n >= 2 ? 2 : 1, false); break;
        case Token::Fraction:
            piece = QStringLiteral(".")
                + QString::number(ticks % scale).rightJustified(fraction, u'0').left(static_cast<int>(n));
            break;
        case Token::AmPm:
            piece = t.text.startsWith(u'上') || !s.english ? (hour < 12 ? QStringLiteral("上午") : QStringLiteral("下午"))
                                                           : (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            break;
        case Token::Elapsed: {
            const qint64 whole = days * 86400 + seconds;
            const qint64 value = t.text[0] == u'h' ? whole / 3600 : t.text[0] == u'm' ? whole / 60 : whole;
            piece = numeral(value, static_cast<int>(n), false);
            break;
        }
        default: break;
        }
        if (!piece) return std::nullopt;
        text += *piece;
    }
    return text;
}

// ---- numbers ---------------------------------------------------------------

// The digits placed into a section's placeholders (tokens `from` to `to`),
// the value positive and already scaled: whole part from the right, every
// digit beyond the placeholders to the leftmost; decimals from the left.
QString showFixed(double value, const std::vector<Token>& tokens, std::size_t from, std::size_t to, bool& allZero)
{
    std::size_t integerEnd = to;
    for (std::size_t i = from; i < to; ++i)
        if (tokens[i].type == Token::Point) {
            integerEnd = i;
            break;
        }
    std::vector<std::size_t> integer, fraction;
    for (std::size_t i = from; i < to; ++i)
        if (tokens[i].type == Token::Digit) (i < integerEnd ? integer : fraction).push_back(i);
    // A comma between integer placeholders groups the thousands; one after
    // the last of them divides by a thousand.
    bool grouping = false;
    int scale = 0;
    for (std::size_t i = from; i < integerEnd; ++i) {
        if (tokens[i].type != Token::Comma || integer.empty() || i < integer.front()) continue;
        if (i < integer.back()) grouping = true;
        else ++scale;
    }
    for (std::size_t i = integerEnd; i < to; ++i)
        if (tokens[i].type == Token::Comma && !fraction.empty() && i > fraction.back()) ++scale;   // 0.0,,
    value /= std::pow(1000.0, scale);

    const QString fixed = qv::FormatFixed(value, static_cast<int>(fraction.size()));
    const qsizetype dot = fixed.indexOf(u'.');
    QString whole = dot < 0 ? fixed : fixed.left(dot);
    const QString decimals = dot < 0 ? QString() : fixed.mid(dot + 1);
    allZero = std::all_of(fixed.begin(), fixed.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    if (whole == u"0") whole.clear();
    std::vector<QString> out(to - from);
    for (std::size_t i = from; i < to; ++i)
        if (tokens[i].type == Token::Literal) out[i - from] = tokens[i].text;
        else if (tokens[i].type == Token::Point) out[i - from] = QStringLiteral(".");
    qsizetype next = whole.size();
    int placed = 0;
    const auto place = [&](QChar digit, QString& text) {
        if (grouping && placed > 0 && placed % 3 == 0) text.prepend(u',');
        text.prepend(digit);
        ++placed;
    };
    for (std::size_t k = integer.size(); k-- > 0;) {
        QString& text = out[integer[k] - from];
        const QChar holder = tokens[integer[k]].text[0];
        if (next > 0) place(whole[--next], text);
        else if (holder == u'0') place(u'0', text);
        else if (holder == u'?') text = QStringLiteral(" ");
        if (k == 0)
            while (next > 0) place(whole[--next], text);
    }
    if (integer.empty() && !fraction.empty() && !whole.isEmpty()) {
        // No integer placeholder: the whole part stands before the point
        // (a section of no placeholder at all shows its literals alone).
        const std::size_t at = integerEnd < to ? integerEnd - from : 0;
        out[at].prepend(whole);
    }
    // Trailing zeros of # and ? are not shown.
    qsizetype last = -1;
    for (qsizetype i = 0; i < decimals.size(); ++i)
        if (decimals[i] != u'0' || tokens[fraction[static_cast<std::size_t>(i)]].text[0] == u'0') last = i;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        const QChar holder = tokens[fraction[i]].text[0];
        if (static_cast<qsizetype>(i) <= last) out[fraction[i] - from] = decimals[static_cast<qsizetype>(i)];
        else if (holder == u'?') out[fraction[i] - from] = QStringLiteral(" ");
    }
    QString text;
    for (const QString& part : out) text += part;
    return text;
}

std::optional<QString> showScientific(double value, const Section& s, std::size_t exponent)
{
    const std::vector<Token>& t = s.tokens;
    int whole = 0;
    bool leadingZero = false;
    for (std::size_t i = 0; i < exponent && t[i].type != Token::Point; ++i)
        if (t[i].type == Token::Digit) {
            leadingZero = leadingZero || (whole == 0 && t[i].text == u"0");
            ++whole;
        }
    // Two or more whole digits of 0: one program keeps them all, the other
    // steps the exponent by them.
    if (whole > 1 && leadingZero) return std::nullopt;
    int expDigits = 0;
    std::size_t end = exponent + 1;
    for (; end < t.size() && t[end].type == Token::Digit; ++end) expDigits += t[end].text == u"0" ? 1 : 0;
    const int step = std::max(whole, 1);
    int power = 0;
    if (value > 0) {
        const int e10 = static_cast<int>(std::floor(std::log10(value)));
        power = whole == 0 ? e10 + 1 : static_cast<int>(std::floor(static_cast<double>(e10) / step)) * step;
    }
    bool allZero = false;
    QString mantissa = showFixed(value / std::pow(10.0, power), t, 0, exponent, allZero);
    // Rounding to the decimals shown may carry into one more whole digit
    // than the placeholders hold.
    int decimals = 0;
    for (std::size_t i = 0, point = exponent; i < exponent; ++i) {
        if (t[i].type == Token::Point) point = i;
        else if (t[i].type == Token::Digit && i > point) ++decimals;
    }
    if (value > 0 && value / std::pow(10.0, power) >= 9.5 * std::pow(10.0, step - 1)) {
        const QString probe = qv::FormatFixed(value / std::pow(10.0, power), decimals);
        const qsizetype point = probe.indexOf(u'.');
        if (whole > 0 && (point < 0 ? probe.size() : point) > step) {
            power += step;
            mantissa = showFixed(value / std::pow(10.0, power), t, 0, exponent, allZero);
        }
    }
    const QString sign = t[exponent].text.mid(1);
    QString text = mantissa + t[exponent].text[0] + (power < 0 ? QStringLiteral("-") : sign == u"+" ? QStringLiteral("+") : QString())
        + QString::number(std::abs(power)).rightJustified(std::max(expDigits, 1), u'0');
    for (std::size_t i = end; i < t.size(); ++i) {
        if (t[i].type != Token::Literal) return std::nullopt;
        text += t[i].text;
    }
    return text;
}

constexpr qint64 MaxDenominator = 99999999;

std::optional<QString> showFraction(double value, bool negative, const Section& s, std::size_t slash)
{
    const std::vector<Token>& t = s.tokens;
    // The numerator's placeholders just before the slash; the whole part's
    // before them, apart by a literal.
    std::size_t numFrom = slash;
    while (numFrom > 0 && t[numFrom - 1].type == Token::Digit) --numFrom;
    if (numFrom == slash) return std::nullopt;
    std::size_t wholeFrom = numFrom, wholeTo = numFrom;
    while (wholeFrom > 0 && t[wholeFrom - 1].type == Token::Literal) --wholeFrom;
    wholeTo = wholeFrom;
    while (wholeFrom > 0 && t[wholeFrom - 1].type == Token::Digit) --wholeFrom;
    const bool hasWhole = wholeFrom < wholeTo;
    for (std::size_t i = 0; i < (hasWhole ? wholeFrom : numFrom); ++i)
        if (t[i].type != Token::Literal) return std::nullopt;
    // The denominator: placeholders, or fixed digits.
    std::size_t end = slash + 1;
    int denHolders = 0;
    qint64 fixed = 0;
    QString denCode;
    if (end < t.size() && t[end].type == Token::Literal && t[end].text.size() == 1 && t[end].text[0].isDigit()) {
        // A denominator beyond the programs' own (a code of twenty digits
        // would not fit in any whole number) is shown by none of them alike.
        while (end < t.size() && t[end].type == Token::Literal && t[end].text.size() == 1 && t[end].text[0].isDigit()) {
            if (fixed > MaxDenominator / 10) return std::nullopt;
            fixed = fixed * 10 + (t[end++].text[0].unicode() - u'0');
        }
        if (fixed == 0) return std::nullopt;
    } else {
        for (; end < t.size() && t[end].type == Token::Digit; ++end) denCode += t[end].text;
        denHolders = static_cast<int>(denCode.size());
        if (denHolders == 0 || denHolders > 4) return std::nullopt;
    }
    if (end != t.size()) return std::nullopt;

    double whole = hasWhole ? std::floor(value) : 0;
    const double part = value - whole;
    qint64 num = 0, den = 1;
    if (fixed > 0) {
        const double scaled = part * static_cast<double>(fixed);
        if (scaled - std::floor(scaled) == 0.5) return std::nullopt;   // a tie the programs round apart
        num = std::llround(scaled);
        den = fixed;
    } else {
        const qint64 most = static_cast<qint64>(std::pow(10.0, denHolders)) - 1;
        double best = 2;
        for (qint64 d = 1; d <= most; ++d) {
            const qint64 n = std::llround(part * static_cast<double>(d));
            const double error = std::fabs(part - static_cast<double>(n) / static_cast<double>(d));
            if (error < best) best = error, num = n, den = d;
        }
    }
    if (hasWhole && num == den) {
        whole += 1;
        num = 0;
    }
    QString numCode;
    for (std::size_t i = numFrom; i < slash; ++i) numCode += t[i].text;
    const QString placeholders = numCode + denCode;
    QString text;
    for (std::size_t i = 0; i < (hasWhole ? wholeFrom : numFrom); ++i) text += t[i].text;
    // No fraction: a 0 placeholder shows it as 0/1 (0/8), ? placeholders
    // leave its room blank, # ones nothing.
    const bool noFraction = num == 0 && hasWhole && !placeholders.contains(u'0');
    if (noFraction) {
        if (negative || (placeholders.contains(u'?') && placeholders.contains(u'#'))) return std::nullopt;
        int room = 0;
        if (placeholders.contains(u'?')) {
            room = 1 + static_cast<int>(slash - numFrom) + denHolders;
            for (std::size_t i = wholeTo; i < numFrom; ++i) room += static_cast<int>(t[i].text.size());
        }
        return text + qv::FormatFixed(whole, 0) + QString(room, u' ');
    }
    // Placeholders beyond the digits, from the left: a 0 gives a zero before
    // them; a ? a blank, before a numerator and after a denominator
    // (" 1/2 " for ?0/??, "0001/0002" for 0000/0000).
    const auto padded = [](const QString& digits, const QString& code, bool denominator) -> std::optional<QString> {
        QString before, after;
        for (qsizetype i = 0; i < code.size() - digits.size(); ++i) {
            if (code[i] == u'0') before += u'0';
            else if (code[i] == u'?') (denominator ? after : before) += u' ';
        }
        // A denominator padded by both (?00 for 1): a blank between its digits.
        if (!before.isEmpty() && !after.isEmpty()) return std::nullopt;
        return before + digits + after;
    };
    if (negative && num == 0 && hasWhole) return std::nullopt;
    if (negative) text.prepend(u'-');
    if (hasWhole) {
        QString wholeCode;
        for (std::size_t i = wholeFrom; i < wholeTo; ++i) wholeCode += t[i].text;
        const QChar last = wholeCode.back();
        text += *padded(whole > 0 || num == 0 ? qv::FormatFixed(whole, 0) : QString(), wholeCode, false);
        // A whole part of # that shows no digit drops the blank before a
        // numerator without a ? (0003/0008, not " 0003/0008").
        const bool dropBlank = whole == 0 && last == u'#' && !numCode.contains(u'?');
        for (std::size_t i = wholeTo; i < numFrom; ++i) {
            if (dropBlank && !t[i].text.trimmed().isEmpty()) return std::nullopt;
            if (!dropBlank) text += t[i].text;
        }
    }
    const std::optional<QString> numerator = padded(QString::number(num), numCode, false);
    const std::optional<QString> denominator = fixed > 0 ? QString::number(fixed) : padded(QString::number(den), denCode, true);
    if (!numerator || !denominator) return std::nullopt;
    return text + *numerator + u'/' + *denominator;
}

std::optional<QString> showNumber(double value, bool negative, const Section& s)
{
    const std::vector<Token>& t = s.tokens;
    // A number in a text's section, or through General, shows as general.
    const bool general = s.text || std::any_of(t.begin(), t.end(), [](const Token& k) { return k.type == Token::General; });
    if (general) {
        if (s.numerals != Numerals::Arabic || std::any_of(t.begin(), t.end(), [](const Token& k) {
                return k.type == Token::Digit || k.type == Token::Exponent || k.type == Token::Slash;
            }))
            return std::nullopt;
        if (s.text) return (negative ? QStringLiteral("-") : QString()) + NumberText(value);
        QString text;
        for (const Token& k : t) text += k.type == Token::General ? NumberText(value) : k.text;
        return (negative ? QStringLiteral("-") : QString()) + text;
    }
    int percent = 0;
    for (const Token& k : t) percent += k.percent ? 1 : 0;
    value *= std::pow(100.0, percent);
    if (!std::isfinite(value)) return std::nullopt;   // percent upon percent beyond any number
    const auto exponent = std::find_if(t.begin(), t.end(), [](const Token& k) { return k.type == Token::Exponent; });
    const auto slash = std::find_if(t.begin(), t.end(), [](const Token& k) { return k.type == Token::Slash; });
    std::optional<QString> text;
    bool allZero = false;
    if (exponent != t.end()) {
        text = showScientific(value, s, static_cast<std::size_t>(exponent - t.begin()));
        if (text && negative) text->prepend(u'-');
    } else if (slash != t.end()) {
        return s.numerals == Numerals::Arabic ? showFraction(value, negative, s, static_cast<std::size_t>(slash - t.begin()))
                                              : std::nullopt;
    } else {
        // A point that shows no decimal but dashes (0.--) is a placeholder of
        // one program's own.
        for (std::size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i].type == Token::Point && t[i + 1].type == Token::Literal && t[i + 1].text == u"-") return std::nullopt;
        text = showFixed(value, t, 0, t.size(), allZero);
        // A negative number shown as nothing but zeros: one program keeps
        // its sign, the other does not.
        if (negative && allZero) return std::nullopt;
        if (negative) text->prepend(u'-');
    }
    if (!text || s.numerals == Numerals::Arabic) return text;
    if (negative || std::any_of(t.begin(), t.end(), [](const Token& k) {
            return k.type == Token::Literal && std::any_of(k.text.begin(), k.text.end(), [](QChar c) { return c.isDigit(); });
        }))
        return std::nullopt;
    if (s.numerals == Numerals::Cardinal || s.numerals == Numerals::Capitals) {
        // Whole numbers of one placeholder group alone.
        const int holders = static_cast<int>(std::count_if(t.begin(), t.end(), [](const Token& k) { return k.type == Token::Digit; }));
        if (holders != 1 || exponent != t.end() || std::any_of(t.begin(), t.end(), [](const Token& k) {
                return k.type == Token::Point || k.type == Token::Comma;
            }))
            return std::nullopt;
        const qint64 whole = qv::FormatFixed(value, 0).toLongLong();
        QString out;
        for (const Token& k : t)
            out += k.type == Token::Digit ? ChineseCardinal(whole, s.numerals == Numerals::Capitals) : k.text;
        return out;
    }
    for (QChar& c : *text)
        if (c >= u'0' && c <= u'9')
            c = s.numerals == Numerals::FullWidth ? QChar(u'０' + (c.unicode() - u'0')) : QChar(u"〇一二三四五六七八九"[c.unicode() - u'0']);
    return text;
}

// A code longer than a spreadsheet lets one be (255 characters) is none
// that a program shows: taken apart for every cell, it would only keep the
// reader busy.
constexpr qsizetype MaxCode = 255;

// Whether a section holds @ as code, not as a literal.
bool holdsText(QStringView section)
{
    return codeIndexOf(section, u'@') >= 0;
}

} // namespace

std::optional<QString> ShowText(const QString& text, QStringView code)
{
    if (code.size() > MaxCode) return std::nullopt;
    // Most texts stand in the general format or a number's: no section of theirs.
    if (!code.contains(u'@') && code.count(u';') < 3) return text;
    const std::vector<QStringView> sections = sectionsOf(code);
    // The text's section: the fourth, or a last one holding @; without one
    // a text shows as typed.
    if (sections.size() < 4 && !holdsText(sections.back())) return text;
    const Section section = parse(sections.size() < 4 ? sections.back() : sections[3]);
    if (!section.known || section.condition || section.date || section.numerals != Numerals::Arabic) return std::nullopt;
    QString shown;
    for (const Token& t : section.tokens) {
        if (t.type == Token::Literal) shown += t.text;
        else if (t.type == Token::Text) shown += text;
        else return std::nullopt;
    }
    return shown;
}

std::optional<ShownNumber> ShowNumber(double value, QStringView code, bool date1904)
{
    if (!std::isfinite(value) || code.size() > MaxCode) return std::nullopt;
    // A column's cells mostly share one code: it is taken apart once.
    thread_local QString parsedCode;
    thread_local std::vector<Section> parsed;
    if (parsed.empty() || parsedCode != code) {
        parsed.clear();
        for (QStringView part : sectionsOf(code)) parsed.push_back(parse(part));
        // A last section holding @ is a text's, never a number's.
        if (parsed.size() > 1 && parsed.back().text) parsed.pop_back();
        if (parsed.size() > 3) parsed.resize(3);
        parsedCode = code.toString();
    }
    const std::vector<Section>& sections = parsed;

    // The section for the value, and whether it shows the sign itself.
    const Section* chosen = nullptr;
    bool sign = value < 0;
    if (std::any_of(sections.begin(), sections.end(), [](const Section& s) { return s.condition.has_value(); })) {
        // A negative number in a format of conditions: the programs disagree on its sign.
        if (value < 0) return std::nullopt;
        for (const Section& s : sections)
            if (!s.condition || s.condition->Holds(value)) {
                chosen = &s;
                break;
            }
    } else if (sections.size() == 1 || value > 0 || (value == 0 && sections.size() == 2)) {
        chosen = &sections[0];
    } else if (value < 0) {
        chosen = &sections[1];
        sign = false;
    } else {
        chosen = &sections[2];
    }
    if (!chosen || !chosen->known) return std::nullopt;
    std::optional<QString> text;
    if (chosen->date) {
        if (value < 0) return std::nullopt;
        Section section = *chosen;   // its parts are told apart in place
        text = showDate(value, date1904, section);
    } else {
        text = showNumber(std::fabs(value), sign, *chosen);
    }
    if (!text || text->isEmpty()) return std::nullopt;
    return ShownNumber{*text, chosen->date};
}

} // namespace stockload

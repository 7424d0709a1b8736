// FormulaTokens: a formula's text parsed by the spreadsheet's precedence
// (reference, negation, percent, ^, * and /, + and -, &, comparisons) and
// written out in the order the evaluator takes it: operands first, then
// what works on them.

#include "tools/stockload/FormulaTokens.h"

#include <QHash>
#include <QLocale>
#include <cstring>
#include <optional>

namespace stockload {

namespace {

// The functions by the numbers the .xls format gives them.
int functionNumber(const QString& name)
{
    static const QHash<QString, int> numbers = {
        {QStringLiteral("COUNT"), 0}, {QStringLiteral("IF"), 1}, {QStringLiteral("ISNA"), 2}, {QStringLiteral("ISERROR"), 3},
        {QStringLiteral("SUM"), 4}, {QStringLiteral("AVERAGE"), 5}, {QStringLiteral("MIN"), 6}, {QStringLiteral("MAX"), 7},
        {QStringLiteral("NA"), 10}, {QStringLiteral("DOLLAR"), 13}, {QStringLiteral("FIXED"), 14}, {QStringLiteral("SIN"), 15},
        {QStringLiteral("COS"), 16}, {QStringLiteral("TAN"), 17}, {QStringLiteral("PI"), 19}, {QStringLiteral("SQRT"), 20},
        {QStringLiteral("EXP"), 21}, {QStringLiteral("LN"), 22}, {QStringLiteral("LOG10"), 23}, {QStringLiteral("ABS"), 24},
        {QStringLiteral("INT"), 25}, {QStringLiteral("SIGN"), 26}, {QStringLiteral("ROUND"), 27}, {QStringLiteral("LOOKUP"), 28},
        {QStringLiteral("INDEX"), 29}, {QStringLiteral("REPT"), 30}, {QStringLiteral("MID"), 31}, {QStringLiteral("LEN"), 32},
        {QStringLiteral("VALUE"), 33}, {QStringLiteral("TRUE"), 34}, {QStringLiteral("FALSE"), 35}, {QStringLiteral("AND"), 36},
        {QStringLiteral("OR"), 37}, {QStringLiteral("NOT"), 38}, {QStringLiteral("MOD"), 39}, {QStringLiteral("TEXT"), 48},
        {QStringLiteral("MATCH"), 64}, {QStringLiteral("DATE"), 65}, {QStringLiteral("TIME"), 66}, {QStringLiteral("DAY"), 67},
        {QStringLiteral("MONTH"), 68}, {QStringLiteral("YEAR"), 69}, {QStringLiteral("WEEKDAY"), 70}, {QStringLiteral("NOW"), 74},
        {QStringLiteral("CHOOSE"), 100}, {QStringLiteral("HLOOKUP"), 101}, {QStringLiteral("VLOOKUP"), 102},
        {QStringLiteral("CHAR"), 111}, {QStringLiteral("LOWER"), 112}, {QStringLiteral("UPPER"), 113},
        {QStringLiteral("PROPER"), 114}, {QStringLiteral("LEFT"), 115}, {QStringLiteral("RIGHT"), 116},
        {QStringLiteral("EXACT"), 117}, {QStringLiteral("TRIM"), 118}, {QStringLiteral("REPLACE"), 119},
        {QStringLiteral("SUBSTITUTE"), 120}, {QStringLiteral("CODE"), 121}, {QStringLiteral("ISERR"), 126},
        {QStringLiteral("ISTEXT"), 127}, {QStringLiteral("ISNUMBER"), 128}, {QStringLiteral("ISBLANK"), 129},
        {QStringLiteral("T"), 130}, {QStringLiteral("N"), 131}, {QStringLiteral("CLEAN"), 162}, {QStringLiteral("COUNTA"), 169},
        {QStringLiteral("PRODUCT"), 183}, {QStringLiteral("ROUNDUP"), 212}, {QStringLiteral("ROUNDDOWN"), 213},
        {QStringLiteral("TODAY"), 221}, {QStringLiteral("CONCATENATE"), 336}, {QStringLiteral("POWER"), 337},
    };
    return numbers.value(name, -1);
}

// What stands for a function the evaluator does not know: its arguments
// are taken, its value is not known.
constexpr int UnknownFunction = 255;

// A recursive descent with one method per precedence level, from comparison() down to primary().
// Each level first writes its operands' tokens and then the operator's byte, so m_out comes out
// operands first. m_at is the single cursor through m_text, and a Compiler is compiled once.
class Compiler {
public:
    // sheetOf is held by reference, so the function passed in must outlive the Compiler;
    // FormulaTokens builds and uses one within a single expression.
    Compiler(QStringView text, int rowShift, int colShift, const std::function<int(const QString&)>& sheetOf)
        : m_text(text), m_rowShift(rowShift), m_colShift(colShift), m_sheetOf(sheetOf) {}

    // Any failure, or text left over after a whole expression, gives an empty result: "1 2" parses
    // 1, stops before "2", and so is rejected.
    QByteArray compile() {
        if (!comparison(0)) return {};
        skipBlanks();
        if (m_at != m_text.size()) return {};
        return m_out;
    }

private:
    // Parentheses, signs and function calls each add one level of depth; this bounds the recursion
    // on deeply nested text.
    static constexpr int MaxNesting = 64;

    void skipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == u' ' || m_text[m_at] == u'\n' || m_text[m_at] == u'\r' || m_text[m_at] == u'\t'))
            ++m_at;
    }
    // Skips blanks before looking, so every take() and at() also moves past whitespace. word(),
    // cell() and reference() read without skipping, so "A 1" is not a cell.
    bool at(QStringView s) {
        skipBlanks();
        return m_text.mid(m_at).startsWith(s);
    }
    bool take(QStringView s) {
        if (!at(s)) return false;
        m_at += s.size();
        return true;
    }

    // Keeps only the low byte. u16 writes the low byte first: 0x1234 gives 0x34 then 0x12.
    void u8(int v) { m_out.append(static_cast<char>(v & 0xFF)); }
    void u16(int v) {
        u8(v);
        u8(v >> 8);
    }
    // The double's eight bytes are copied in the machine's own byte order.
    void f64(double v) {
        char bytes[8];
        std::memcpy(bytes, &v, 8);
        m_out.append(bytes, 8);
    }

    // = <> < > <= >=
    bool comparison(int depth) {
        if (!join(depth)) return false;
        // The loop makes comparisons left-associative: "1<2<3" gives 1 2 < 3 <.
        for (;;) {
            int op = 0;
            // The two-character operators are tried before "<" and ">", otherwise "<=" would read
            // as "<" followed by an "=" comparison.
            if (take(u"<>")) op = 0x0E;
            else if (take(u"<=")) op = 0x0A;
            else if (take(u">=")) op = 0x0C;
            else if (take(u"<")) op = 0x09;
            else if (take(u">")) op = 0x0D;
            else if (take(u"=")) op = 0x0B;
            else return true;
            if (!join(depth)) return false;
            u8(op);
        }
    }
    bool join(int depth) {
        if (!additive(depth)) return false;
        // Concatenation binds looser than + and -: "1+2&3" gives 1 2 + 3 &.
        while (take(u"&")) {
            if (!additive(depth)) return false;
            u8(0x08);
        }
        return true;
    }
    bool additive(int depth) {
        if (!multiplicative(depth)) return false;
        for (;;) {
            int op = 0;
            if (take(u"+")) op = 0x03;
            else if (take(u"-")) op = 0x04;
            else return true;
            if (!multiplicative(depth)) return false;
            u8(op);
        }
    }
    bool multiplicative(int depth) {
        if (!power(depth)) return false;
        for (;;) {
            int op = 0;
            if (take(u"*")) op = 0x05;
            else if (take(u"/")) op = 0x06;
            else return true;
            if (!power(depth)) return false;
            u8(op);
        }
    }
    // ^ goes left to right, and a sign binds closer (-2^2 is 4).
    bool power(int depth) {
        if (!unary(depth)) return false;
        // The loop also makes ^ left-associative: 2^3^2 gives 2 3 ^ 2 ^, which is 64.
        while (take(u"^")) {
            if (!unary(depth)) return false;
            u8(0x07);
        }
        return true;
    }
    bool unary(int depth) {
        // Chains of signs ("----1") recurse here, so the depth limit is checked at this level as
        // well.
        if (depth > MaxNesting) return false;
        if (take(u"-")) {
            if (!unary(depth + 1)) return false;
            u8(0x13);
            return true;
        }
        if (take(u"+")) {
            if (!unary(depth + 1)) return false;
            u8(0x12);
            return true;
        }
        if (!primary(depth)) return false;
        while (take(u"%")) u8(0x14);
        return true;
    }

    bool primary(int depth) {
        skipBlanks();
        if (m_at >= m_text.size()) return false;
        const QChar c = m_text[m_at];
        if (c == u'(') {
            ++m_at;
            // Fails when depth would pass the limit or the closing ")" is missing. The inner
            // expression's tokens are followed by 0x15 for the parentheses.
            if (depth + 1 > MaxNesting || !comparison(depth + 1) || !take(u")")) return false;
            u8(0x15);
            return true;
        }
        if (c == u'"') return text();
        if (c == u'#') return error();
        if (c.isDigit() || c == u'.') return number();
        // A sheet's name in quotes, a doubled quote standing for itself.
        if (c == u'\'') {
            QString sheet;
            for (++m_at;; ++m_at) {
                if (m_at >= m_text.size()) return false;
                if (m_text[m_at] == u'\'') {
                    if (m_at + 1 < m_text.size() && m_text[m_at + 1] == u'\'') {
                        sheet += u'\'';
                        ++m_at;
                        continue;
                    }
                    ++m_at;
                    break;
                }
                sheet += m_text[m_at];
            }
            // The closing quote must be followed at once by "!": 'Q1 ''x'!A1 names the sheet "Q1
            // 'x".
            if (m_at >= m_text.size() || m_text[m_at] != u'!') return false;
            ++m_at;
            return reference(sheet);
        }
        // The word is read ahead; when it turns out to be neither a sheet name, a function nor a
        // boolean, m_at is rewound so reference() reads it again as a cell.
        const qsizetype start = m_at;
        const QString name = word();
        if (name.isEmpty()) return false;
        if (m_at < m_text.size() && m_text[m_at] == u'!') {
            ++m_at;
            return reference(name);
        }
        // at() skips blanks, so "SUM (A1)" is still read as a call.
        if (at(u"(")) return function(name, depth);
        // A boolean not followed by "(" becomes 0x1D with 1 for TRUE (four letters) and 0 for
        // FALSE.
        if (name.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || name.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            u8(0x1D);
            u8(name.size() == 4 ? 1 : 0);
            return true;
        }
        m_at = start;
        return reference(std::nullopt);
    }

    // Letters, digits and the marks a name or a reference is made of.
    QString word() {
        const qsizetype from = m_at;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at];
            // '$', '.' and '\\' are kept inside the word, so "$A$1" and "_xlfn.CONCAT" each read
            // as one word.
            if (!(c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\' || c.isMark())) break;
            ++m_at;
        }
        return m_text.mid(from, m_at - from).toString();
    }

    bool text() {
        QString value;
        for (++m_at;; ++m_at) {
            if (m_at >= m_text.size()) return false;
            if (m_text[m_at] == u'"') {
                if (m_at + 1 < m_text.size() && m_text[m_at + 1] == u'"') {
                    value += u'"';
                    ++m_at;
                    continue;
                }
                ++m_at;
                break;
            }
            value += m_text[m_at];
        }
        // The length is written in a single byte, so more than 255 characters cannot be kept.
        if (value.size() > 255) return false;
        // Written as 0x17, the length, a flag byte of 1, then each UTF-16 unit as two bytes: "ab"
        // gives 17 02 01 61 00 62 00.
        u8(0x17);
        u8(static_cast<int>(value.size()));
        u8(1);
        for (QChar ch : value) u16(ch.unicode());
        return true;
    }

    bool error() {
        static const struct {
            const char16_t* text;
            int code;
        } errors[] = {{u"#NULL!", 0x00}, {u"#DIV/0!", 0x07}, {u"#VALUE!", 0x0F}, {u"#REF!", 0x17},
                      {u"#NAME?", 0x1D}, {u"#NUM!", 0x24}, {u"#N/A", 0x2A}};
        for (const auto& e : errors) {
            const QStringView code(e.text);
            // Matched case-insensitively against the start of the remaining text. A "#" that
            // starts none of these fails the whole formula.
            if (m_text.mid(m_at).startsWith(code, Qt::CaseInsensitive)) {
                m_at += code.size();
                u8(0x1C);
                u8(e.code);
                return true;
            }
        }
        return false;
    }

    bool number() {
        const qsizetype from = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == u'.')) ++m_at;
        // The exponent is taken only when a digit follows. "1E" leaves the E unread, and the
        // letter check below then rejects it.
        if (m_at < m_text.size() && (m_text[m_at] == u'E' || m_text[m_at] == u'e')) {
            qsizetype e = m_at + 1;
            if (e < m_text.size() && (m_text[e] == u'+' || m_text[e] == u'-')) ++e;
            if (e < m_text.size() && m_text[e].isDigit()) {
                m_at = e;
                while (m_at < m_text.size() && m_text[m_at].isDigit()) ++m_at;
            }
        }
        // Digits going on into letters or a colon: a row range (1:3) or no number.
        if (m_at < m_text.size() && (m_text[m_at].isLetter() || m_text[m_at] == u':' || m_text[m_at] == u'$')) return false;
        bool ok = false;
        // The C locale is used so that "." is the decimal point whatever the machine's settings.
        // "1.2.3" is consumed whole and then fails to convert here.
        const double value = QLocale::c().toDouble(m_text.mid(from, m_at - from), &ok);
        if (!ok) return false;
        u8(0x1F);
        f64(value);
        return true;
    }

    struct Cell {
        int row = 0;
        int col = 0;
    };
    // A cell's reference ($A$1, B2), its relative parts moved; nothing for
    // anything else, or a cell the tokens cannot name.
    std::optional<Cell> cell(const QString& ref) const {
        qsizetype i = 0;
        const bool colFixed = i < ref.size() && ref[i] == u'$';
        if (colFixed) ++i;
        int col = 0;
        const qsizetype letters = i;
        // Letters count in base 26: "AB" is 1*26+2 = 28. Only ASCII letters count.
        for (; i < ref.size() && ref[i].unicode() < 128 && ref[i].isLetter(); ++i) col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (i == letters || i - letters > 3) return std::nullopt;
        const bool rowFixed = i < ref.size() && ref[i] == u'$';
        if (rowFixed) ++i;
        const qsizetype digits = i;
        qint64 row = 0;
        // At most eight digits are read, so row cannot overflow before the range check. A longer
        // run leaves i short of the end, and the reference is rejected.
        for (; i < ref.size() && ref[i].unicode() < 128 && ref[i].isDigit() && i - digits < 8; ++i) row = row * 10 + (ref[i].unicode() - '0');
        if (i == digits || i != ref.size()) return std::nullopt;
        // Only the parts without "$" move: with rowShift 3, "B2" becomes row 5, while "$B$2" stays
        // row 2.
        if (!colFixed) col += m_colShift;
        if (!rowFixed) row += m_rowShift;
        // The shifted cell must lie within 16384 columns and 65536 rows, which keeps row-1 and
        // col-1 within two bytes.
        if (col < 1 || col > 16384 || row < 1 || row > 65536) return std::nullopt;
        return Cell{static_cast<int>(row), col};
    }

    // A cell or a range, of the formula's own sheet or of the sheet named.
    bool reference(const std::optional<QString>& sheet) {
        int index = -1;
        if (sheet) {
            // With no sheetOf given, any named sheet fails. An index must also fit in two bytes.
            index = m_sheetOf ? m_sheetOf(*sheet) : -1;
            if (index < 0 || index > 0xFFFF) return false;
        }
        const std::optional<Cell> first = cell(word());
        if (!first) return false;
        std::optional<Cell> last;
        if (m_at < m_text.size() && m_text[m_at] == u':') {
            ++m_at;
            last = cell(word());
            if (!last) return false;
        }
        if (!last) {
            // 0x24 is a cell of the formula's own sheet; 0x3A is one of another sheet and carries
            // its index. 0x25 and 0x3B are the range forms.
            u8(sheet ? 0x3A : 0x24);
            if (sheet) u16(index);
            u16(first->row - 1);
            u16(first->col - 1);
            return true;
        }
        u8(sheet ? 0x3B : 0x25);
        if (sheet) u16(index);
        // The corners are put in order: "B3:A1" is written as rows 0 to 2 and columns 0 to 1.
        u16(std::min(first->row, last->row) - 1);
        u16(std::max(first->row, last->row) - 1);
        u16(std::min(first->col, last->col) - 1);
        u16(std::max(first->col, last->col) - 1);
        return true;
    }

    bool function(QString name, int depth) {
        if (depth + 1 > MaxNesting || !take(u"(")) return false;
        // "_xlfn.CONCAT" becomes "CONCAT", which is not in the table and so gets 255.
        for (const QLatin1String prefix : {QLatin1String("_xlfn."), QLatin1String("_xlws.")})
            if (name.startsWith(prefix, Qt::CaseInsensitive)) name = name.mid(prefix.size());
        int number = functionNumber(name.toUpper());
        if (number < 0) number = UnknownFunction;
        int count = 0;
        // "F()" has count 0. "IF(A1,,2)" writes a missing-argument token for the middle argument
        // and has count 3.
        if (!take(u")")) {
            for (;;) {
                if (at(u",") || at(u")")) u8(0x16);   // an argument left out
                else if (!comparison(depth + 1)) return false;
                ++count;
                if (take(u")")) break;
                if (!take(u",")) return false;
            }
        }
        // The argument count is written in one byte.
        if (count > 127) return false;
        // Written as 0x22, the argument count, then the function's number in two bytes.
        u8(0x22);
        u8(count);
        u16(number);
        return true;
    }

    // The text being parsed is only viewed, not owned; it must stay alive while the Compiler runs.
    QStringView m_text;
    qsizetype m_at = 0;
    const int m_rowShift;
    const int m_colShift;
    const std::function<int(const QString&)>& m_sheetOf;
    QByteArray m_out;
};

} // namespace

QByteArray FormulaTokens(QStringView text, int rowShift, int colShift, const std::function<int(const QString&)>& sheetOf)
{
    // Only one leading "=" is dropped, after trimming. A text of "=" alone or of blanks gives an
    // empty result without parsing.
    text = text.trimmed();
    if (text.startsWith(u'=')) text = text.mid(1);
    if (text.isEmpty()) return {};
    return Compiler(text, rowShift, colShift, sheetOf).compile();
}

} // namespace stockload

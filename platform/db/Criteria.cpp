/*
 * Parses a criteria text into a tree of And, Or and Compare nodes, then tests rows against that
 * tree. The parser is recursive descent: parseOr calls parseAnd, which calls parseTerm, so AND
 * binds tighter than OR, and parentheses go back to parseOr. Column names become field indexes
 * once, at parse time, through the caller's Resolver. evaluate then reads each row's value by that
 * index through RowValue. compareTyped picks how to compare by the two values' types, and
 * CompareValues reuses it for sort order once it has handled nulls, currency, plain numbers and
 * dates itself.
 */
#include "platform/db/Criteria.h"

#include "platform/db/AccessFunctions.h"
#include "platform/db/AccessSql.h"
#include "platform/db/DbError.h"

#include "platform/value/ValueError.h"

#include <cmath>
#include <optional>

namespace qdb {

struct Criteria::Node {
    enum Kind { And, Or, Compare } kind = Compare;
    // Only And and Or nodes use left and right; only Compare nodes use field, op and literal.
    std::shared_ptr<const Node> left, right;
    // Compare
    int field = -1;
    QString op;             // = <> < > <= >= LIKE
    qv::Variant literal;    // Null, number (Double), text, date
    bool literalIsDate = false;
};

namespace {

// Every parse failure, whatever its cause, throws the same ErrArgument error, so a caller cannot
// tell which part of the text was wrong.
[[noreturn]] void badCriteria()
{
    throw DbError(ErrArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突"));
}

class Parser {
public:
    // The parser keeps references to the text and the resolver, so it must not outlive them; Parse
    // builds and uses it within one expression.
    Parser(const QString& text, const Criteria::Resolver& resolve) : m_text(text), m_resolve(resolve) {}

    std::shared_ptr<const Criteria::Node> parse()
    {
        auto node = parseOr();
        skipBlanks();
        // Only blanks may follow the top-level expression, so "a = 1 )" is refused at the trailing
        // ')'.
        if (m_pos != m_text.size()) badCriteria();
        return node;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace()) ++m_pos;
    }

    // The match ignores letter case but must cover a whole word: "ORDER" is not read as "OR",
    // because a letter follows the match. The position moves past the word only on success, though
    // leading blanks are skipped either way.
    bool keyword(const char* word)
    {
        skipBlanks();
        const QString w = QString::fromLatin1(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
        const auto end = m_pos + w.size();
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_')) return false;
        m_pos = end;
        return true;
    }

    std::shared_ptr<const Criteria::Node> parseOr()
    {
        auto left = parseAnd();
        // The chain is left-associative: "a=1 OR b=2 OR c=3" becomes Or(Or(a,b),c).
        while (keyword("OR")) {
            auto node = std::make_shared<Criteria::Node>();
            node->kind = Criteria::Node::Or;
            node->left = left;
            node->right = parseAnd();
            left = node;
        }
        return left;
    }

    std::shared_ptr<const Criteria::Node> parseAnd()
    {
        auto left = parseTerm();
        // Because each side of AND is a term, "a=1 OR b=2 AND c=3" parses as Or(a, And(b,c)).
        while (keyword("AND")) {
            auto node = std::make_shared<Criteria::Node>();
            node->kind = Criteria::Node::And;
            node->left = left;
            node->right = parseTerm();
            left = node;
        }
        return left;
    }

    std::shared_ptr<const Criteria::Node> parseTerm()
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == u'(') {
            ++m_pos;
            auto inner = parseOr();
            skipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != u')') badCriteria();
            ++m_pos;
            return inner;
        }
        auto node = std::make_shared<Criteria::Node>();
        node->field = m_resolve(parseName());
        // A name the resolver does not know (-1) is refused here, at parse time, not when rows are
        // tested.
        if (node->field < 0) badCriteria();
        node->op = parseOperator();
        parseValue(*node);
        return node;
    }

    QString parseName()
    {
        skipBlanks();
        // A bracketed name is taken as it stands up to the first ']', spaces included, and is not
        // stripped of any qualifier.
        if (m_pos < m_text.size() && m_text[m_pos] == u'[') {
            const auto close = m_text.indexOf(u']', m_pos);
            if (close < 0) badCriteria();
            const QString name = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            return name;
        }
        const auto start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_' || m_text[m_pos] == u'.'))
            ++m_pos;
        if (m_pos == start) badCriteria();
        QString name = m_text.mid(start, m_pos - start);
        // A qualified name (x1.strCode) names the field strCode.
        const auto dot = name.lastIndexOf(u'.');
        // Only the part after the last dot is kept: "a.b.c" names c.
        return dot >= 0 ? name.mid(dot + 1) : name;
    }

    QString parseOperator()
    {
        skipBlanks();
        if (keyword("LIKE")) return QStringLiteral("LIKE");
        // Two-character operators come first: if "<" were tried before "<=", then "x <= 5" would
        // leave "= 5" as the value and fail.
        static const char* const ops[] = {"<=", ">=", "<>", "=", "<", ">"};
        for (const char* op : ops) {
            const QString o = QString::fromLatin1(op);
            if (m_text.mid(m_pos, o.size()) == o) {
                m_pos += o.size();
                return o;
            }
        }
        badCriteria();
    }

    void parseValue(Criteria::Node& node)
    {
        skipBlanks();
        if (m_pos >= m_text.size()) badCriteria();
        const QChar c = m_text[m_pos];
        // A text value may be quoted with either ' or ", but it must close with the same mark;
        // 'A''1' yields A'1, and an unclosed quote is refused.
        if (c == u'\'' || c == u'"') {
            QString value;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size()) badCriteria();
                if (m_text[m_pos] == c) {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                        value += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value += m_text[m_pos++];
            }
            node.literal = value;
            return;
        }
        if (c == u'#') {
            const auto close = m_text.indexOf(u'#', m_pos + 1);
            if (close < 0) badCriteria();
            // An empty canonical text means the date could not be read. The date is kept as
            // canonical text, which dateKeyOf later reads back as a date.
            const QString canonical = CanonicalDateText(m_text.mid(m_pos + 1, close - m_pos - 1));
            if (canonical.isEmpty()) badCriteria();
            node.literal = canonical;
            node.literalIsDate = true;
            m_pos = close + 1;
            return;
        }
        if (keyword("NULL")) {
            node.literal = qv::Variant::null();
            return;
        }
        if (keyword("TRUE")) { node.literal = true; return; }
        if (keyword("FALSE")) { node.literal = false; return; }
        const auto start = m_pos;
        while (m_pos < m_text.size() && !m_text[m_pos].isSpace() && m_text[m_pos] != u')') ++m_pos;
        bool ok = false;
        const double number = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok) badCriteria();
        node.literal = number;
    }

    const QString& m_text;
    const Criteria::Resolver& m_resolve;
    qsizetype m_pos = 0;
};

// Boolean counts as a number here, so a yes/no value can compare numerically with a number.
bool isNumber(const qv::Variant& v)
{
    switch (v.type()) {
    case qv::VarType::Integer:
    case qv::VarType::Long:
    case qv::VarType::Single:
    case qv::VarType::Double:
    case qv::VarType::Currency:
    case qv::VarType::Boolean: return true;
    default: return false;
    }
}

// Text qualifies when its trimmed form converts, so " 12 " gives 12.
std::optional<double> numberOf(const qv::Variant& v)
{
    if (isNumber(v)) return v.toDouble();
    if (v.type() == qv::VarType::String) {
        bool ok = false;
        const double d = v.toText().trimmed().toDouble(&ok);
        if (ok) return d;
    }
    return std::nullopt;
}

// A Date value and a date text are both reduced to the same key, down to the second, so a date
// column compares correctly with a #...# literal.
std::optional<std::int64_t> dateKeyOf(const qv::Variant& v)
{
    DateParts parts;
    if (v.type() == qv::VarType::Date) {
        const QDateTime d = v.toDate();
        parts.year = d.date().year();
        parts.month = d.date().month();
        parts.day = d.date().day();
        parts.hour = d.time().hour();
        parts.minute = d.time().minute();
        parts.second = d.time().second();
        return parts.key();
    }
    if (v.type() == qv::VarType::String && ParseDateText(v.toText(), parts)) return parts.key();
    return std::nullopt;
}

template <class T>
int threeWay(T a, T b)
{
    // Only operator< is used, so any type that orders with < can be compared.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares a row's value with a literal; nullopt when they cannot be compared.
std::optional<int> compareTyped(const qv::Variant& value, const qv::Variant& literal)
{
    // A yes/no field against True, False or a number: by truth, whatever
    // number a true value is written as.
    if (value.type() == qv::VarType::Boolean && (isNumber(literal) || literal.type() == qv::VarType::String)) {
        // If a literal cannot be read as true or false, toBool throws; the pair then counts as not
        // comparable, and the row does not match.
        try {
            return threeWay(int(value.toBool()), int(literal.toBool()));
        } catch (const qv::ValueError&) {
            return std::nullopt;
        }
    }
    // Two texts compare as dates only when both parse as dates; otherwise the code falls through
    // to the number and text comparisons.
    if (value.type() == qv::VarType::Date || (value.type() == qv::VarType::String && literal.type() == qv::VarType::String)) {
        const auto a = dateKeyOf(value);
        const auto b = dateKeyOf(literal);
        if (a && b) return threeWay(*a, *b);
    }
    // Either side being numeric is enough: a text "12" against the number 9 compares as 12 > 9.
    // Text that does not convert falls through to the text comparison.
    if (isNumber(value) || isNumber(literal)) {
        const auto a = numberOf(value);
        const auto b = numberOf(literal);
        if (a && b) return threeWay(*a, *b);
    }
    if (value.type() == qv::VarType::Currency && literal.type() == qv::VarType::Currency)
        return threeWay(value.toCurrency(), literal.toCurrency());
    // As the last resort the comparison ignores letter case. The result may be any negative or
    // positive number, and callers look only at its sign.
    return value.toText().compare(literal.toText(), Qt::CaseInsensitive);
}

// '*' and '%' each match any run of characters, including none; there is no single-character
// wildcard. After a mismatch past a star, the star takes one more text character and matching
// resumes. Trailing stars match an empty rest, so "abc" matches "abc*".
bool likeMatch(QStringView text, QStringView pattern)
{
    // Iterative wildcard match with backtracking to the last star.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && QChar::toCaseFolded(pattern[p].unicode()) == QChar::toCaseFolded(text[t].unicode())) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%')) ++p;
    return p == pattern.size();
}

bool evaluate(const Criteria::Node& node, const Criteria::RowValue& value)
{
    switch (node.kind) {
    // And and Or short-circuit, so the right side is not evaluated once the left side decides the
    // result.
    case Criteria::Node::And: return evaluate(*node.left, value) && evaluate(*node.right, value);
    case Criteria::Node::Or: return evaluate(*node.left, value) || evaluate(*node.right, value);
    case Criteria::Node::Compare: break;
    }
    const qv::Variant& v = value(node.field);
    const bool missing = v.isNull() || v.isEmpty();
    // Against Null only = and <> mean anything; "x < Null" never matches.
    if (node.literal.isNull()) {
        if (node.op == u"=") return missing;
        if (node.op == u"<>") return !missing;
        return false;
    }
    // A missing value fails every non-Null comparison, <> included, so "x <> 'A'" leaves out rows
    // where x is Null.
    if (missing) return false;
    if (node.op == u"LIKE") return likeMatch(v.toText(), node.literal.toText());
    const auto order = compareTyped(v, node.literal);
    // Values that cannot be compared fail every operator, <> as well.
    if (!order) return false;
    const int c = *order;
    if (node.op == u"=") return c == 0;
    if (node.op == u"<>") return c != 0;
    if (node.op == u"<") return c < 0;
    if (node.op == u">") return c > 0;
    if (node.op == u"<=") return c <= 0;
    return c >= 0;
}

} // namespace

Criteria Criteria::Parse(const QString& text, const Resolver& resolve)
{
    Criteria c;
    c.m_root = Parser(text, resolve).parse();
    return c;
}

bool Criteria::Matches(const RowValue& value) const
{
    // A Criteria that Parse did not produce has no root and matches no row.
    return m_root && evaluate(*m_root, value);
}

int Criteria::CompareValues(const qv::Variant& a, const qv::Variant& b)
{
    const bool na = a.isNull() || a.isEmpty();
    const bool nb = b.isNull() || b.isEmpty();
    // Null and Empty values equal each other and sort before everything else: Null against 5 gives
    // -1.
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    // Two currency values are compared as currency before the general number check, which would
    // compare them as doubles.
    if (a.type() == qv::VarType::Currency && b.type() == qv::VarType::Currency)
        return threeWay(a.toCurrency(), b.toCurrency());
    if (isNumber(a) && isNumber(b)) return threeWay(a.toDouble(), b.toDouble());
    if (a.type() == qv::VarType::Date && b.type() == qv::VarType::Date) return threeWay(a.toDate(), b.toDate());
    const auto c = compareTyped(a, b);
    // Pairs that cannot be compared count as equal, so a sort still gets an answer for them.
    return c ? *c : 0;
}

} // namespace qdb

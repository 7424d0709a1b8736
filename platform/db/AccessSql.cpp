/*
 * Rewrites a statement from the dialect into SQLite's SQL in one pass over its characters. The
 * pass copies quoted text, bracketed names and digits as they are, and rewrites #date# literals,
 * double-quoted text, &, @@IDENTITY, TRUE/FALSE, TOP n, Left/Right/IsNull calls and whole-number
 * function calls. The pass keeps the parenthesis depth together with two stacks: one of pending
 * LIMIT clauses and one of calls still to be closed by a cast, and each is unwound at the ')' of
 * its level. The result then passes through two pattern-based rewrites: a column list is added to
 * INSERT … SELECT, and table qualifiers are removed from UPDATE SET.
 */
#include "platform/db/AccessSql.h"

#include "platform/value/ValueRules.h"

#include <QRegularExpression>
#include <vector>

namespace qdb {

namespace {

bool isWordChar(QChar c)
{
    // isLetterOrNumber accepts Unicode letters and digits as well as ASCII ones.
    return c.isLetterOrNumber() || c == u'_';
}

// The position after the significant character that precedes `pos`.
QChar previousSignificant(const QString& out)
{
    // Returns the last non-blank character of the output, or a null QChar when there is none; a
    // '.' there marks a qualified name.
    for (auto i = out.size() - 1; i >= 0; --i)
        if (!out[i].isSpace()) return out[i];
    return QChar();
}

// The dialect's functions whose value is a whole number. The Access engine
// compares such a value with a quoted number as numbers (DatePart('d', x) =
// '15'); SQLite compares a bare function value with a text as unequal, so
// each call gets numeric affinity: CAST(f(...) AS NUMERIC) leaves the value
// as it is and makes a quoted number beside it compare as a number.
bool wholeNumberFunction(const QString& upper)
{
    static const QStringList names = {QStringLiteral("DATEPART"), QStringLiteral("YEAR"), QStringLiteral("MONTH"),
                                      QStringLiteral("DAY"),      QStringLiteral("LEN"),  QStringLiteral("INSTR"),
                                      QStringLiteral("CLNG"),     QStringLiteral("CINT")};
    // The match is against the upper-cased word, so any letter case is accepted.
    return names.contains(upper);
}

struct PendingLimit {
    // The parenthesis depth at which the TOP appeared; its LIMIT is added when that level closes.
    int depth;
    QString count;
};

// Text of an INSERT INTO t SELECT … without a column list, given the
// aliases of the select list; the statement unchanged when a select item
// has no name to match.
QString addInsertColumns(const QString& sql)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+([\\w\\[\\]\\.]+)\\s+SELECT\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const auto m = head.match(sql);
    if (!m.hasMatch()) return sql;
    const auto listStart = m.capturedEnd(0);

    // Split the select list at its top-level commas, up to the top-level FROM.
    QStringList items;
    int depth = 0;
    auto itemStart = listStart;
    qsizetype end = -1;
    // Quoted text, with doubled quotes, and bracketed names are skipped, and commas inside
    // parentheses are ignored. In "a, f(b, c) AS x FROM" the items are "a" and "f(b, c) AS x".
    for (auto i = listStart; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            for (++i; i < sql.size(); ++i)
                if (sql[i] == u'\'') {
                    if (i + 1 < sql.size() && sql[i + 1] == u'\'') ++i;
                    else break;
                }
        } else if (c == u'[') {
            while (i < sql.size() && sql[i] != u']') ++i;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && c == u',') {
            items << sql.mid(itemStart, i - itemStart);
            itemStart = i + 1;
        } else if (depth == 0 && (c == u'F' || c == u'f') && (i == 0 || !isWordChar(sql[i - 1]))
                   && sql.mid(i, 4).compare(u"FROM", Qt::CaseInsensitive) == 0
                   && (i + 4 >= sql.size() || !isWordChar(sql[i + 4]))) {
            end = i;
            break;
        }
    }
    // Without a top-level FROM the statement is returned unchanged.
    if (end < 0) return sql;
    items << sql.mid(itemStart, end - itemStart);

    static const QRegularExpression alias(QStringLiteral("\\bAS\\s+(\\[[^\\]]+\\]|\\w+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression plainColumn(QStringLiteral("^\\s*(?:\\w+\\.)?(\\[[^\\]]+\\]|\\w+)\\s*$"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression distinct(QStringLiteral("^\\s*DISTINCT\\s+"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (int k = 0; k < items.size(); ++k) {
        QString item = items[k];
        // DISTINCT can only lead the first item, so it is removed there before the name is looked
        // for.
        if (k == 0) item.remove(distinct);
        const auto a = alias.match(item);
        if (a.hasMatch()) {
            names << a.captured(1);
            continue;
        }
        const auto p = plainColumn.match(item);
        // An expression with no AS name cannot be matched to a column, so the whole statement is
        // left unchanged.
        if (!p.hasMatch()) return sql;
        names << p.captured(1);
    }
    const auto tableEnd = m.capturedEnd(1);
    // "INSERT INTO t SELECT x, y AS z FROM s" becomes "INSERT INTO t (x,z) SELECT x, y AS z FROM
    // s"; a qualifier such as "s.x" has already been reduced to "x".
    return sql.left(tableEnd) + QStringLiteral(" (") + names.join(u',') + u')' + sql.mid(tableEnd);
}

// UPDATE t SET t.col=… : the Access engine takes the table's name before a
// column it sets, SQLite only the bare column.
QString unqualifySetColumns(const QString& sql)
{
    static const QRegularExpression head(QStringLiteral("^\\s*UPDATE\\s+(\\w+)\\s+SET\\s"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    const auto m = head.match(sql);
    if (!m.hasMatch()) return sql;
    const QString table = m.captured(1);
    QString out = sql.left(m.capturedEnd(0));
    int depth = 0;
    for (auto i = m.capturedEnd(0); i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            const auto start = i;
            for (++i; i < sql.size(); ++i)
                if (sql[i] == u'\'') {
                    if (i + 1 < sql.size() && sql[i + 1] == u'\'') ++i;
                    else break;
                }
            // Quoted text is copied whole, so a "t." inside a literal is kept.
            out += QStringView(sql).mid(start, i - start + 1);
            continue;
        }
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        const bool wordStart = i == 0 || !isWordChar(sql[i - 1]);
        if (depth == 0 && wordStart && sql.mid(i, 5).compare(u"WHERE", Qt::CaseInsensitive) == 0
            && (i + 5 >= sql.size() || !isWordChar(sql[i + 5]))) {
            // Everything from the top-level WHERE on is copied unchanged, so qualified names in
            // the condition remain.
            out += QStringView(sql).mid(i);
            return out;
        }
        // Only a "t." that starts a word outside parentheses is removed: "UPDATE t SET t.a = t.b +
        // 1 WHERE t.c = 2" becomes "UPDATE t SET a = b + 1 WHERE t.c = 2".
        if (depth == 0 && wordStart && sql.mid(i, table.size() + 1).compare(table + u'.', Qt::CaseInsensitive) == 0) {
            i += table.size();   // drop "t."
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

QString CanonicalDateText(const QString& content)
{
    const QString text = content.trimmed();
    const auto date = qv::ParseDate(text);
    // Empty text signals "not a date", and the caller then leaves the '#' as it is.
    if (!date) return QString();
    // A literal with a time keeps it; a date alone stays a date alone.
    if (text.contains(u':')) return qv::DateTimeText(*date);
    return qv::DateText(date->date());
}

QString TranslateAccessSql(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    std::vector<PendingLimit> limits;
    std::vector<int> casts;   // depths of the open calls that get " AS NUMERIC)"
    int depth = 0;
    QString lastWord;   // upper case, the last keyword or name written

    auto flushLimits = [&](int atDepth) {
        while (!limits.empty() && limits.back().depth == atDepth) {
            // Before trailing blanks and a closing semicolon.
            auto cut = out.size();
            while (cut > 0 && (out[cut - 1].isSpace() || out[cut - 1] == u';')) --cut;
            out.insert(cut, QStringLiteral(" LIMIT ") + limits.back().count);
            limits.pop_back();
        }
    };

    const auto n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'') {
            const auto start = i++;
            while (i < n) {
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') i += 2;
                    else { ++i; break; }
                } else {
                    ++i;
                }
            }
            // Single-quoted text is copied as it is, doubled quotes included; unclosed text runs
            // to the end of the statement.
            out += QStringView(sql).mid(start, i - start);
            lastWord.clear();
        } else if (c == u'"') {
            QString text;
            ++i;
            while (i < n) {
                if (sql[i] == u'"') {
                    if (i + 1 < n && sql[i + 1] == u'"') { text += u'"'; i += 2; }
                    else { ++i; break; }
                } else {
                    text += sql[i++];
                }
            }
            // Double-quoted text becomes a single-quoted literal: "" becomes ", and each ' is
            // doubled, so "it's" gives 'it''s'.
            text.replace(u'\'', QStringLiteral("''"));
            out += u'\'' + text + u'\'';
            lastWord.clear();
        } else if (c == u'[') {
            const auto close = sql.indexOf(u']', i);
            const auto end = close < 0 ? n : close + 1;
            out += QStringView(sql).mid(i, end - i);
            i = end;
            lastWord.clear();
        } else if (c == u'#') {
            const auto close = sql.indexOf(u'#', i + 1);
            const QString canonical = close < 0 ? QString() : CanonicalDateText(sql.mid(i + 1, close - i - 1));
            if (canonical.isEmpty()) {
                out += c;   // not a date literal: the engine reports it
                ++i;
            } else {
                out += u'\'' + canonical + u'\'';
                i = close + 1;
            }
            lastWord.clear();
        } else if (c == u'&') {
            out += QStringLiteral("||");
            ++i;
            lastWord.clear();
        } else if (c == u'@' && i + 1 < n && sql[i + 1] == u'@') {
            auto j = i + 2;
            while (j < n && isWordChar(sql[j])) ++j;
            if (sql.mid(i + 2, j - i - 2).compare(u"IDENTITY", Qt::CaseInsensitive) == 0)
                out += QStringLiteral("last_insert_rowid()");
            else
                out += QStringView(sql).mid(i, j - i);
            i = j;
            lastWord.clear();
        } else if (c == u'(') {
            ++depth;
            out += c;
            ++i;
            lastWord.clear();
        } else if (c == u')') {
            // A TOP inside a subquery gets its LIMIT just before that subquery's ')'.
            flushLimits(depth);
            out += c;
            if (!casts.empty() && casts.back() == depth) {
                // This closes the CAST( written before the function name, so "Len(x) = '3'"
                // becomes "CAST(Len(x) AS NUMERIC) = '3'".
                out += QStringLiteral(" AS NUMERIC)");
                casts.pop_back();
            }
            --depth;
            ++i;
            lastWord.clear();
        } else if (isWordChar(c) && (i == 0 || !isWordChar(sql[i - 1]))) {
            auto j = i;
            while (j < n && isWordChar(sql[j])) ++j;
            const QString word = sql.mid(i, j - i);
            const QString upper = word.toUpper();
            const bool qualified = previousSignificant(out) == u'.';
            // Numbers and names after a '.' are copied unchanged, so a column named t.Left is not
            // renamed.
            if (qualified || c.isDigit()) {
                out += word;
                i = j;
                lastWord = upper;
                continue;
            }
            auto k = j;
            while (k < n && sql[k].isSpace()) ++k;
            if (upper == u"TRUE") {
                out += u'1';
            } else if (upper == u"FALSE") {
                out += u'0';
            } else if (upper == u"TOP" && (lastWord == u"SELECT" || lastWord == u"DISTINCT")) {
                auto d = k;
                while (d < n && sql[d].isDigit()) ++d;
                if (d > k && (d == n || !isWordChar(sql[d]))) {
                    limits.push_back({depth, sql.mid(k, d - k)});
                    while (d < n && sql[d].isSpace()) ++d;
                    i = d;
                    continue;   // lastWord stays SELECT/DISTINCT
                }
                out += word;
            } else if (k < n && sql[k] == u'(' && wholeNumberFunction(upper)) {
                out += QStringLiteral("CAST(") + word;
                // depth+1 is the level the following '(' opens, so the cast closes at that call's
                // own ')'.
                casts.push_back(depth + 1);
            } else if ((upper == u"LEFT" || upper == u"RIGHT" || upper == u"ISNULL") && k < n && sql[k] == u'(') {
                out += upper == u"LEFT" ? QStringLiteral("AccLeft")
                                        : (upper == u"RIGHT" ? QStringLiteral("AccRight") : QStringLiteral("AccIsNull"));
            } else {
                out += word;
            }
            i = j;
            lastWord = upper;
        } else {
            out += c;
            ++i;
            // Blanks keep lastWord, so "SELECT   TOP" is still seen as a TOP after SELECT.
            if (!c.isSpace()) lastWord.clear();
        }
    }
    flushLimits(0);
    // The INSERT rewrite runs first and the UPDATE rewrite second, both on the already translated
    // text; a statement that matches neither passes through unchanged.
    return unqualifySetColumns(addInsertColumns(out));
}

} // namespace qdb

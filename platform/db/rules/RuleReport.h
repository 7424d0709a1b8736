#pragma once
// The rules a check finds broken, each given as the query of the rows that
// break it, on the engine's own SQL (temporary tables, aggregates over
// joins) run on the connection's handle: every text is fixed or built from
// the schema's own names, nothing from the file becomes part of one.
//
//   RuleReport report(db);
//   report.Rule(QStringLiteral("库存数量为负"), "SELECT ID, ... WHERE dblQuanLeft < 0");
//   for (const BrokenRule& broken : report.broken()) ... broken.text() ...

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace qdb {
class Connection;
}

namespace qdb::rules {

struct BrokenRule {
    QString rule;
    std::int64_t count = 0;
    QStringList examples;   // a few offending rows, their values by blanks
    // A rule of the file itself (its version, its own rules there and
    // enabled), which opening it through the program brings whatever rows
    // it holds: a file of an earlier build keeps it from its upgrade on.
    bool ofTheFile = false;
    // Found on a copy of a file of an earlier build brought up to date in
    // memory: what the file's upgrade would leave broken.
    bool afterUpgrade = false;
    // "rule: count (example; example)", "升级后 rule: ..." after an upgrade
    QString text() const;
};

class RuleReport {
public:
    explicit RuleReport(Connection& db) : m_db(db) {}

    // A rule given as the query of the rows that break it: broken when it
    // gives any, its first three rows kept as examples.
    void Rule(const QString& rule, const char* offending);
    void Rule(const QString& rule, const QString& offending) { Rule(rule, offending.toUtf8().constData()); }
    void Add(const QString& rule, std::int64_t count, const QStringList& examples, bool ofTheFile = false)
    {
        m_broken.push_back({rule, count, examples, ofTheFile});
    }
    const std::vector<BrokenRule>& broken() const { return m_broken; }

    // Runs a statement of the check's own (a working table made or
    // emptied), its rows, if any, passed over.
    static void Exec(Connection& db, const char* sql);

private:
    Connection& m_db;
    std::vector<BrokenRule> m_broken;
};

} // namespace qdb::rules

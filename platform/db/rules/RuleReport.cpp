/*
 * Runs each rule's query on the connection and counts the rows it returns, keeping the first three
 * as examples; a rule is recorded only when some row breaks it. text() renders a recorded rule,
 * and Exec runs a working statement of the check's own.
 */
#include "platform/db/rules/RuleReport.h"

#include "platform/db/rules/RawStatement.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <cstdio>

namespace qdb::rules {

QString BrokenRule::text() const
{
    return (afterUpgrade ? QStringLiteral("升级后 ") : QString())
        + QStringLiteral("%1: %2 (%3)").arg(rule).arg(count).arg(examples.join(QStringLiteral("; ")));
}

void RuleReport::Rule(const QString& rule, const char* offending)
{
    // QORVANE_RULE_PLANS set: each rule's time and the engine's plan for it
    // on stderr, to find a rule that reads a table once per row of another.
    static const bool plans = qEnvironmentVariableIsSet("QORVANE_RULE_PLANS");
    QElapsedTimer timer;
    timer.start();
    if (plans) {
        RawStatement plan(m_db, (QByteArray("EXPLAIN QUERY PLAN ") + offending).constData());
        std::fprintf(stderr, "rule %s\n", rule.toUtf8().constData());
        while (plan.Step()) std::fprintf(stderr, "  %s %s\n", plan.Text(1), plan.Text(3));
    }
    RawStatement st(m_db, offending);
    std::int64_t count = 0;
    QStringList examples;
    while (st.Step()) {
        // Counting goes on past three, so count is every offending row; five rows give count 5 and
        // three examples.
        if (++count > 3) continue;
        QStringList values;
        for (int i = 0; i < st.Columns(); ++i) values << QString::fromUtf8(st.Text(i));
        examples << values.join(QLatin1Char(' '));
    }
    if (plans) std::fprintf(stderr, "  %.3f s\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
    if (count) Add(rule, count, examples);
}

void RuleReport::Exec(Connection& db, const char* sql)
{
    RawStatement st(db, sql);
    // The statement takes effect only as it is stepped to its end; any rows it gives are passed
    // over.
    while (st.Step()) {
    }
}

} // namespace qdb::rules

/*
 * Runs a rule's query of offending rows and records the rule as broken when any row comes back;
 * Exec steps a statement to its end and drops its rows.
 */
#include "tools/benchdb/RuleReport.h"

#include "tools/benchdb/BenchSupport.h"

namespace qbenchdb {

QString BrokenRule::text() const
{
    return QStringLiteral("%1: %2 (%3)").arg(rule).arg(count).arg(examples.join(QStringLiteral("; ")));
}

void RuleReport::Rule(const QString& rule, const char* offending)
{
    RawStatement st(m_db, offending);
    std::int64_t count = 0;
    QStringList examples;
    while (st.Step()) {
        // Every row is counted but only the first three become examples: 10 rows give count 10 and
        // 3 examples.
        if (++count > 3) continue;
        QStringList values;
        for (int i = 0; i < st.Columns(); ++i) values << QString::fromUtf8(st.Text(i));
        examples << values.join(QLatin1Char(' '));
    }
    if (count) Add(rule, count, examples);
}

void RuleReport::Exec(qdb::Connection& db, const char* sql)
{
    RawStatement st(db, sql);
    while (st.Step()) {
    }
}

} // namespace qbenchdb

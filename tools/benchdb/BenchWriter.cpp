#include "tools/benchdb/BenchWriter.h"

#include <sqlite3.h>

namespace qbenchdb {

BenchWriter::BenchWriter(qdb::Connection& connection, int batchRows) : m_connection(connection), m_batchRows(batchRows)
{
    m_connection.Begin();
}

BenchWriter::~BenchWriter()
{
    // A writer left by an exception leaves its bracket to be undone.
    if (m_connection.InTransaction()) {
        try {
            m_connection.Rollback();
        } catch (...) {
        }
    }
}

void BenchWriter::step(const QString& sql, const qdb::Params& params)
{
    // The connection's lowest level: its cached statement with the values
    // bound, stepped once (Execute would look the text up a second time).
    sqlite3_stmt* statement = m_connection.Prepare(sql, params);
    const int rc = sqlite3_step(statement);
    m_connection.Release(statement);
    if (rc != SQLITE_DONE) m_connection.ThrowEngineError(rc);
    ++m_rows;
    ++m_pending;
}

std::int32_t BenchWriter::Insert(const QString& sql, const qdb::Params& params)
{
    step(sql, params);
    return static_cast<std::int32_t>(m_connection.LastInsertId());
}

int BenchWriter::Execute(const QString& sql, const qdb::Params& params)
{
    step(sql, params);
    return sqlite3_changes(m_connection.handle());
}

void BenchWriter::Commit(bool force)
{
    if (!force && m_pending < m_batchRows) return;
    m_connection.Commit();
    m_pending = 0;
    if (onCommit) onCommit();
    m_connection.Begin();
}

void BenchWriter::Finish()
{
    m_connection.Commit();
    m_pending = 0;
    if (onCommit) onCommit();
}

} // namespace qbenchdb

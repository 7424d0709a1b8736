#include "platform/db/RowCursor.h"

#include "platform/db/RecordsetImpl.h"

#include <sqlite3.h>

#include <algorithm>

namespace qdb {

RowCursor::RowCursor(std::shared_ptr<Connection> connection, const QString& sql, const Params& params)
    : m_connection(std::move(connection))
{
    m_statement = m_connection->PrepareOwn(sql, params);
}

RowCursor::~RowCursor()
{
    sqlite3_finalize(m_statement);
}

qv::ComPtr<Recordset> RowCursor::Fetch(int maxRows)
{
    bool done = m_done;
    std::shared_ptr<RecordsetRows> rows;
    try {
        rows = ReadRows(m_statement, m_done ? 0 : std::max(0, maxRows), &done);
    } catch (...) {
        m_done = true;
        sqlite3_reset(m_statement);
        throw;
    }
    // A finished statement lets go of its read at once.
    if (done && !m_done) sqlite3_reset(m_statement);
    // A read past the end steps nothing and so never sees the end again:
    // the end once reached stays, or the next read would start the
    // statement over from its first row.
    m_done = m_done || done;
    // A block is no statement of its own: it cannot be read again.
    rows->kind = RecordsetKind::ForwardReadOnly;
    return qv::ComPtr<Recordset>::attach(new RecordsetImpl(std::move(rows)));
}

} // namespace qdb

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

template <class Read>
auto RowCursor::read(int maxRows, Read&& rows)
{
    bool done = m_done;
    decltype(rows(0, done)) block;
    try {
        block = rows(m_done ? 0 : std::max(0, maxRows), done);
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
    return block;
}

qv::ComPtr<Recordset> RowCursor::Fetch(int maxRows)
{
    auto rows = read(maxRows, [this](int most, bool& done) { return ReadRows(m_statement, most, &done); });
    // A block is no statement of its own: it cannot be read again.
    rows->kind = RecordsetKind::ForwardReadOnly;
    return qv::ComPtr<Recordset>::attach(new RecordsetImpl(std::move(rows)));
}

TextBlock RowCursor::FetchTexts(int maxRows)
{
    return read(maxRows, [this](int most, bool& done) {
        TextBlock block;
        ReadTexts(m_statement, most, &done, block);
        return block;
    });
}

} // namespace qdb

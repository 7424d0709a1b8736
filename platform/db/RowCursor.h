#pragma once
// A statement read a block of rows at a time, for a list that shows its
// first rows at once and reads the rest while the user looks at them.
// Strung together, the blocks are exactly the rows one read of the whole
// statement gives, in the same order.
//
// The cursor prepares a statement of its own (a read of the same text
// through the connection's store would reset a shared one) and keeps the
// connection alive while it is open.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextBlock.h"

#include <QString>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace qdb {

class RowCursor {
public:
    // Prepares the statement and binds its values; throws DbError.
    RowCursor(std::shared_ptr<Connection> connection, const QString& sql, const Params& params = {});
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // The next rows, at most maxRows, as a read-only record set of the
    // statement's fields: an empty one when none is left. Throws DbError,
    // after which the cursor is at its end.
    qv::ComPtr<Recordset> Fetch(int maxRows);
    // The same next rows as texts only, read without typed values in
    // between; throws as Fetch.
    TextBlock FetchTexts(int maxRows);
    bool AtEnd() const { return m_done; }

private:
    template <class Read>
    auto read(int maxRows, Read&& rows);

    std::shared_ptr<Connection> m_connection;
    sqlite3_stmt* m_statement = nullptr;
    bool m_done = false;
};

} // namespace qdb

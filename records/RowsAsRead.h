#pragma once
// The rows a list shows, as it read them: what a command of the list (an
// editor opened on a row, an audit) compares the stored row with, so that
// it never acts over a row moved on since the list showed it.

#include "records/RowAsRead.h"

#include <QHash>
#include <cstdint>

namespace records {

class RowsAsRead {
public:
    // Keeps every row of the set (its first column the ID) as read now.
    void Keep(qdb::Recordset* rows);
    void Remove(std::int32_t id) { m_rows.remove(id); }
    void Clear() { m_rows.clear(); }
    // The row of that ID as the list read it; none for a row it does not show.
    const RowAsRead::Values* Row(std::int32_t id) const;
    // The row as read, of table, to compare with (empty when none is kept).
    RowAsRead Take(const QString& table, std::int32_t id) const;

private:
    QHash<std::int32_t, RowAsRead::Values> m_rows;
};

} // namespace records

/*
 * Copies every row of a record set into a hash keyed by the row's first column, so a later command
 * can look up or copy out the row as the list read it.
 */
#include "records/RowsAsRead.h"

namespace records {

void RowsAsRead::Keep(qdb::Recordset* rows)
{
    if (!rows) return;
    // Walks from the first row, so the set's cursor is left past its last row.
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        RowAsRead::Values values;
        for (int i = 0; i < rows->FieldCount(); ++i) values.emplace_back(rows->FieldName(i), rows->Value(i));
        // A repeated ID replaces the values kept earlier.
        m_rows.insert(rows->Value(0).toLong(), std::move(values));
    }
}

const RowAsRead::Values* RowsAsRead::Row(std::int32_t id) const
{
    const auto it = m_rows.constFind(id);
    return it == m_rows.constEnd() ? nullptr : &*it;
}

RowAsRead RowsAsRead::Take(const QString& table, std::int32_t id) const
{
    RowAsRead row;
    if (const RowAsRead::Values* values = Row(id)) row.Take(table, id, *values);
    return row;
}

} // namespace records

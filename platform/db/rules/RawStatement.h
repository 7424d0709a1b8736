#pragma once
// One engine statement on a connection's handle, outside the program's SQL
// dialect: the file's rules (their temporary tables, aggregates over
// joins) and the raw side of a benchmark's comparison run on it. Prepared
// once, values bound by position (from 1).

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <cstdint>

namespace qdb {

class RawStatement {
public:
    RawStatement(Connection& connection, const char* sql) : m_db(connection.handle())
    {
        if (sqlite3_prepare_v2(m_db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            throw DbError(sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    ~RawStatement() { sqlite3_finalize(m_st); }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(m_st, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(m_st, index, value); }
    void Bind(int index, const QByteArray& utf8) { sqlite3_bind_text(m_st, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT); }
    // True while there is a row; throws on an engine error.
    bool Step()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
        return false;
    }
    void Reset()
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_st, column); }
    double Real(int column) const { return sqlite3_column_double(m_st, column); }
    bool IsNull(int column) const { return sqlite3_column_type(m_st, column) == SQLITE_NULL; }
    const char* Text(int column) const { return reinterpret_cast<const char*>(sqlite3_column_text(m_st, column)); }
    int Columns() const { return sqlite3_column_count(m_st); }
    const char* ColumnName(int column) const { return sqlite3_column_name(m_st, column); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

} // namespace qdb

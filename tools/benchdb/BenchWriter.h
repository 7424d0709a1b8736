#pragma once
// The generator's way into the database: one prepared statement per text
// through the data layer's connection, values always bound, rows written in
// bracketed batches (a transaction per batch) and counted.

#include "platform/db/Connection.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace qbenchdb {

class BenchWriter {
public:
    // Opens the first bracket. batchRows: rows per transaction.
    BenchWriter(qdb::Connection& connection, int batchRows);
    ~BenchWriter();
    BenchWriter(const BenchWriter&) = delete;
    BenchWriter& operator=(const BenchWriter&) = delete;

    // Runs an insert; returns the new row's id.
    std::int32_t Insert(const QString& sql, const qdb::Params& params);
    // Runs any other statement; returns the rows it changed.
    int Execute(const QString& sql, const qdb::Params& params);
    // Closes the open bracket when it holds enough rows (force: always) and opens the next.
    void Commit(bool force);
    // Commits the last bracket; nothing is open afterwards.
    void Finish();

    std::int64_t Rows() const { return m_rows; }
    std::function<void()> onCommit;   // the progress line

private:
    void step(const QString& sql, const qdb::Params& params);

    qdb::Connection& m_connection;
    int m_batchRows;
    int m_pending = 0;
    std::int64_t m_rows = 0;
};

} // namespace qbenchdb

#pragma once
// The start the stock benchmarks share. They write, so each works on a copy
// of the benchmark database, opened raw (for the figures beside it) and
// through the program's database object, with the controls of the program
// folder registered for this run, today fixed at 2024-12-20 and a user.

#include "tools/benchdb/BenchForm.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace qdb {
class Connection;
}

namespace stockbench {

class StockBenchStart {
public:
    // After the application object exists. False, having said why, when
    // the command line is wrong or the copy cannot be made or opened;
    // ExitCode then tells the program's exit code.
    bool Open(int argc, char** argv, const char* program);
    int ExitCode() const { return m_exitCode; }

    int Runs() const { return m_args.runs; }
    qdb::Connection& Db() const { return *m_db; }

private:
    qbenchdb::BenchArgs m_args;
    QTemporaryDir m_store;
    std::shared_ptr<qdb::Connection> m_db;
    int m_exitCode = 0;
};

} // namespace stockbench

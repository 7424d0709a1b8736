/*
 * Prepares a benchmark run that writes. It reads the arguments, copies the benchmark database into
 * a temporary folder and opens the copy both raw and through the program's database object. It
 * then fixes today's date and the user, and records the exit code that each failure should give.
 */
#include "stock/bench/StockBenchStart.h"

#include "common/modMiniTools.h"
#include "records/modGlobals.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

namespace stockbench {

bool StockBenchStart::Open(int argc, char** argv, const char* program) {
    QCoreApplication::setOrganizationName(QStringLiteral("Velmor"));
    QCoreApplication::setApplicationName(QStringLiteral("Qorvane"));
    if (!qbenchdb::ReadBenchArgs(argc, argv, m_args)) {
        m_exitCode = 2;
        return false;
    }
    // From here on every failure exits with 1, while a bad command line above gives 2.
    m_exitCode = 1;
    qbenchdb::RegisterProgramLibraries(m_store);
    const QString path = qbenchdb::CopyBenchDatabase(m_store, m_args.path);
    if (path.isEmpty()) return false;
    m_db = qbenchdb::OpenBenchDatabase(path);
    if (!qbenchdb::OpenProgramDatabase(path)) {
        std::fprintf(stderr, "%s: cannot open %s through the database object\n", program, argv[1]);
        return false;
    }
    modMiniTools::SetToday(QDate(2024, 12, 20));
    gstrUserName = QStringLiteral("基准");
    m_exitCode = 0;
    return true;
}

} // namespace stockbench

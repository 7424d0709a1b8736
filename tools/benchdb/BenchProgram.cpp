/*
 * Prepares a run for benchmarks of the program's windows: registers the program folder's libraries
 * against a settings store in a temporary folder, opens the benchmark database and creates
 * gobjDataAccess on it, and copies a database for benchmarks that write.
 */
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "platform/com/ProgramLibraries.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "records/modGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace qbenchdb {

void RegisterProgramLibraries(const QTemporaryDir& store, const QString& programFolder)
{
    qv::com::SetSettingsDirectory(store.path());
    // An empty folder means the folder of the running executable.
    const QDir programDir(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    qv::com::SetLibraryDirectory(programDir.path());
    qv::com::RegisterProgramLibraries();
}

bool OpenProgramDatabase(const QString& path)
{
    qdb::SetDatabaseFile(path);
    // A file of an earlier build is brought up to date here, said on the
    // terminal: the database object would say it in a box no one answers.
    try {
        OpenBenchDatabase(path);
    } catch (const qdb::DbError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(e.description()));
        // A failed open returns before gobjDataAccess is assigned, so any earlier object stays in
        // place.
        return false;
    }
    gobjDataAccess = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess, vkStore::IID__QoraDataAccess);
    // Connects only when Create gave an object.
    return gobjDataAccess && gobjDataAccess->CreaConnCommon();
}

QString CopyBenchDatabase(const QTemporaryDir& dir, const QString& source)
{
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    // QFile::copy never overwrites, so a second copy into the same dir fails and returns an empty
    // string.
    if (QFile::copy(source, path)) return path;
    std::fprintf(stderr, "%s: cannot copy %s to %s\n",
                 qPrintable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), qPrintable(source),
                 qPrintable(path));
    return QString();
}

} // namespace qbenchdb

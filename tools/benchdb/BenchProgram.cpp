#include "tools/benchdb/BenchProgram.h"

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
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
    const QDir programDir(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    qv::com::SetLibraryDirectory(programDir.path());
    for (const QString& lib : programDir.entryList({QStringLiteral("vk*.so")}, QDir::Files))
        qv::com::RegisterLibrary(programDir.filePath(lib));
}

bool OpenProgramDatabase(const QString& path)
{
    qdb::SetDatabaseFile(path);
    gobjDataAccess = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess, vkStore::IID__QoraDataAccess);
    return gobjDataAccess && gobjDataAccess->CreaConnCommon();
}

QString CopyBenchDatabase(const QTemporaryDir& dir, const QString& source)
{
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    if (QFile::copy(source, path)) return path;
    std::fprintf(stderr, "%s: cannot copy %s to %s\n",
                 qPrintable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), qPrintable(source),
                 qPrintable(path));
    return QString();
}

} // namespace qbenchdb

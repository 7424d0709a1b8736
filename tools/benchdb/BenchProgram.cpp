#include "tools/benchdb/BenchProgram.h"

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "records/modGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>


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

} // namespace qbenchdb

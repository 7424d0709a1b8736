#include "tools/benchdb/BenchProgram.h"

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "records/modGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qbenchdb {

bool ReadBenchArgs(int argc, char** argv, const char* usage, BenchArgs& args)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return false;
    }
    args.path = QString::fromLocal8Bit(argv[1]);
    args.runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    return true;
}

void RegisterProgramLibraries(const QTemporaryDir& store)
{
    qv::com::SetSettingsDirectory(store.path());
    const QDir programDir(QCoreApplication::applicationDirPath());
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

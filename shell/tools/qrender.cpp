// qrender: draws windows of the program by name into PNG files, without a
// screen, for reviewing them.
//
//   qrender <folder> [name ...]     every registered window when no name is given
//
// Each window is drawn as it opens (<name>.png) and in each of its views
// (<name>-<view>.png, another tab page and the like).
//
// It runs on a database and a registration store of its own in a temporary
// folder (the user's own are not touched), with user 1 logged in.

#include "common/WindowRegistry.h"
#include "platform/com/ProgramLibraries.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "records/modGlobals.h"
#include "shell/RenderWindow.h"
#include "tools/makedb/CreateDatabase.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <iostream>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmor"));
    QApplication::setApplicationName(QStringLiteral("Qorvane"));

    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (args.isEmpty()) {
        std::cerr << "usage: qrender <folder> [window name ...]" << std::endl;
        return 2;
    }
    const QString folder = args.takeFirst();

    QTemporaryDir work;
    qv::com::SetSettingsDirectory(work.path());
    qv::com::RegisterProgramLibraries();

    const QString database = QDir(work.path()).filePath(QStringLiteral("DATA/Qorvane.db"));
    try {
        // A throwaway password: the database lives as long as this run.
        qmakedb::CreateDatabase(database, QStringLiteral("render"), 1000);
    } catch (const std::exception& e) {
        std::cerr << "qrender: " << e.what() << std::endl;
        return 1;
    }
    qdb::SetDatabaseFile(database);
    gobjDataAccess = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess,
                                                                vkStore::IID__QoraDataAccess);
    if (!gobjDataAccess || !gobjDataAccess->CreaConnCommon()) {
        std::cerr << "qrender: the database cannot be opened" << std::endl;
        return 1;
    }
    glngUserId = 1;
    gstrUserName = QStringLiteral("系统管理员");
    gstrUserCode = QStringLiteral("admin");

    const QStringList names = args.isEmpty() ? common::RegisteredWindows() : args;
    int failed = 0;
    for (const QString& name : names) {
        QStringList views{QString()};
        views << common::WindowViews(name);
        for (const QString& view : views) {
            const QString file = view.isEmpty() ? name : name + QLatin1Char('-') + view;
            const QString path = QDir(folder).filePath(file + QStringLiteral(".png"));
            QString error;
            if (shell::RenderWindowToFile(name, view, path, &error)) {
                std::cout << path.toLocal8Bit().constData() << std::endl;
            } else {
                std::cerr << file.toLocal8Bit().constData() << ": " << error.toLocal8Bit().constData() << std::endl;
                ++failed;
            }
        }
    }
    gobjDataAccess = nullptr;
    return failed == 0 ? 0 : 1;
}

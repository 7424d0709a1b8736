// The program folder copied elsewhere and started by a login whose
// registration store is empty (a home folder of its own): the programs
// register their folder's own libraries and open their window; a start-up
// that still fails shows its message in a window, not only on the terminal.

#include "tests/support/TestSupport.h"
#include "tests/support/XInput.h"

#include "platform/db/Connection.h"
#include "tools/makedb/CreateDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace x = qv::test::x;

struct Start {
    const char* what;
    const char* program;
    const char* leaveOut;   // a file missing from the copy
    bool database;
    const char* title;   // of the window that must come up
};

TEST(CopiedFolder, ProgramsStartInACopiedFolderWithAnEmptyStore) {
    const Start starts[] = {
        // The login: a window of no title of its own is named after the program.
        {"the workshop program shows its login", "Qorvane", "", true, "Qorvane"},
        {"the parts import shows its window", "vkStockLoad", "", true, "配件信息导入工具"},
        {"a start-up that fails without the message component says so in a plain box", "Qorvane", "vkNotice.so",
         false, "提示窗口"},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        QTemporaryDir folder;
        QTemporaryDir home;
        ASSERT_TRUE(qv::test::CopyProgramFolder(folder.path(), QString::fromUtf8(start.leaveOut)));
        if (start.database)
            qmakedb::CreateDatabase(QDir(folder.path()).filePath(QStringLiteral("DATA/Qorvane.db")), QStringLiteral("pw"),
                                    1000);

        // Another login: its own home and settings, nothing registered.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral(".config")));
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QDir(folder.path()).filePath(QString::fromUtf8(start.program)), {});
        ASSERT_TRUE(program.waitForStarted());
        const auto end = qScopeGuard([&] {
            program.kill();
            program.waitForFinished();
        });

        const QString title = QString::fromUtf8(start.title);
        x::ActiveWindowInfo window;
        EXPECT_TRUE(x::WaitUntil(
            [&] {
                window = x::ActiveWindow();
                return window.pid == program.processId() && window.title == title;
            },
            15000))
            << "active window of pid " << window.pid << ": " << window.title.toStdString() << "; the program said "
            << program.readAllStandardError().constData();
        EXPECT_EQ(program.state(), QProcess::Running);
        if (start.database) {
            // Its store now names the copied folder's libraries.
            QFile store(QDir(home.path()).filePath(QStringLiteral(".config/Velmor/Qorvane.conf")));
            EXPECT_TRUE(store.open(QIODevice::ReadOnly));
            EXPECT_TRUE(store.readAll().contains(QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("vkNotice.so")))));
        }
    }
}

} // namespace

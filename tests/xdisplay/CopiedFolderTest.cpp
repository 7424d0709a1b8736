// The program folder copied elsewhere and started by a login whose
// registration store is empty (a home folder of its own): the programs
// register their folder's own libraries and open their window; a start-up
// that still fails shows its message in a window, not only on the terminal.

#include "tests/support/TestSupport.h"
#include "tests/support/XInput.h"

#include "platform/db/Connection.h"
#include "tools/makedb/CreateDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace x = qv::test::x;

// The program folder as a shop copies it: the programs, the shared,
// component and control libraries, help/ and resources/ (hard links where
// the disk allows: a file of its own path all the same).
bool CopyProgramFolder(const QString& to, const QString& leaveOut) {
    const QDir from(qv::test::ProgramDir());
    QStringList files{QStringLiteral("Qorvane"), QStringLiteral("vkStockLoad")};
    files << from.entryList({QStringLiteral("*.so")}, QDir::Files);
    for (const QString& folder : {QStringLiteral("help"), QStringLiteral("resources")})
        for (QDirIterator it(from.filePath(folder), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << from.relativeFilePath(it.next());
    for (const QString& file : files) {
        if (file == leaveOut) continue;
        const QString target = QDir(to).filePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (::link(QFile::encodeName(from.filePath(file)).constData(), QFile::encodeName(target).constData()) != 0
            && !QFile::copy(from.filePath(file), target))
            return false;
    }
    return true;
}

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
        ASSERT_TRUE(CopyProgramFolder(folder.path(), QString::fromUtf8(start.leaveOut)));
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

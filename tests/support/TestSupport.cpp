/*
 * Holds the helpers that test programs share: the build's program folder and test-library folder,
 * registering component libraries by base name, copying the program folder, running every test
 * under a private settings store, saving widget screenshots and spinning the event loop until a
 * condition holds. RunAllTests creates the application and points settings and library lookup at
 * temporary and build folders before any test runs, and SaveScreenshot and IdleUntil rely on that
 * application.
 */
#include "tests/support/TestSupport.h"

#include "platform/com/Registry.h"
#include "platform/print/PageSource.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

namespace qv::test {

QString ProgramDir() { return QStringLiteral(QORVANE_BIN_DIR); }
QString TestLibraryDir() { return QStringLiteral(QORVANE_TESTS_BIN_DIR); }

void RegisterLibraries(const QStringList& names) {
    for (const QString& name : names) {
        const QString file = name + QStringLiteral(".so");
        QString path = QDir(ProgramDir()).filePath(file);
        // The program folder wins, and the test folder is tried only when it lacks the file, so
        // "vkTestThing" becomes TestLibraryDir()/vkTestThing.so.
        if (!QFileInfo::exists(path)) path = QDir(TestLibraryDir()).filePath(file);
        const HRESULT hr = qv::com::RegisterLibrary(path);
        // EXPECT rather than ASSERT: a failed registration fails the test, but the rest of the
        // names are still registered.
        EXPECT_EQ(hr, qv::S_OK) << "registering " << path.toStdString();
    }
}

bool CopyProgramFolder(const QString& to, const QString& leaveOut) {
    const QDir from(ProgramDir());
    QStringList files{QStringLiteral("Qorvane"), QStringLiteral("vkStockLoad")};
    // Only top-level .so files are taken, while help/ and resources/ are walked into subfolders
    // with relative paths, so leaveOut may be "vkNotice.so" or "help/a.html".
    files << from.entryList({QStringLiteral("*.so")}, QDir::Files);
    for (const QString& folder : {QStringLiteral("help"), QStringLiteral("resources")})
        for (QDirIterator it(from.filePath(folder), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << from.relativeFilePath(it.next());
    for (const QString& file : files) {
        if (file == leaveOut) continue;
        const QString target = QDir(to).filePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // A hard link is tried first and a copy only when linking fails. The first file that
        // neither can place returns false, and the files placed before it stay.
        if (::link(QFile::encodeName(from.filePath(file)).constData(), QFile::encodeName(target).constData()) != 0
            && !QFile::copy(from.filePath(file), target))
            return false;
    }
    return true;
}

int RunAllTests(int argc, char** argv, const QByteArray& printServer) {
    // Before the print system is first asked: it reads the server once.
    QTemporaryDir noServer;
    // With no server named, CUPS_SERVER names a path that does not exist inside a fresh temporary
    // folder, so no server answers.
    qputenv("CUPS_SERVER", printServer.isEmpty() ? QDir(noServer.path()).filePath(QStringLiteral("none")).toLocal8Bit()
                                                 : printServer);
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qv::com::SetSettingsDirectory(settings.path());
    qv::com::SetLibraryDirectory(ProgramDir());
    qv::com::AddLibraryDirectory(TestLibraryDir());
    // Every test runs as on a machine with a printer installed
    // (PrinterScript says otherwise for a test).
    qv::print::SetPrinterProbe([] { return true; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

QString SaveScreenshot(QWidget* widget, const QString& name) {
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(name + QStringLiteral(".png"));
    widget->grab().save(path);
    return path;
}

// Returns after about ten seconds even when done() never held, so the caller must check done()
// again.
void IdleUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) QApplication::processEvents();
}

} // namespace qv::test

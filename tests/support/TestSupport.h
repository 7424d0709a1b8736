#pragma once
// Shared by every test program: a private settings and registration store
// (never the user's own), registration of the component libraries the test
// needs from the build's program folder, and a folder for artefacts such
// as offscreen screenshots.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qv::test {

// Folder of the built programs and libraries.
QString ProgramDir();
// Folder of the test programs and of the libraries built only for them
// (vkTestThing, vkTestControl, vkNoticeScript).
QString TestLibraryDir();
// Registers component libraries by base name ("vkNotice", or a test-only
// "vkTestThing") into the test's private store; fails the current test when
// one does not register.
void RegisterLibraries(const QStringList& names);
// Copies the program folder as a shop copies it into `to`: the programs,
// the shared, component and control libraries, help/ and resources/ (hard
// links where the disk allows: a file of its own path all the same), less
// the file `leaveOut`. False when a file could not be copied.
bool CopyProgramFolder(const QString& to, const QString& leaveOut = {});
// The body of every test program's main once the platform is chosen: the
// application, a private settings store in a temporary folder, libraries
// loaded from the build's program folder and the tests' own folder, then
// every test. Print jobs reach only the print server named (a CUPS server,
// its socket's path); without one, none: a job that is not a PDF job of the
// test's own then fails instead of going to the machine's default printer.
int RunAllTests(int argc, char** argv, const QByteArray& printServer = {});
// Saves a widget's rendering as <artefacts>/<name>.png; returns the path.
QString SaveScreenshot(QWidget* widget, const QString& name);
// Runs the application's pending and idle work (a list read in idle time)
// until done() holds, ten seconds at most.
void IdleUntil(const std::function<bool()>& done);

} // namespace qv::test

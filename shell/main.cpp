// Qorvane: the workshop program. Start-up is modSubMain::Main; the program
// then runs in the main window's message loop until that window closes.

#include "platform/com/ProgramLibraries.h"
#include "shell/QorvaneApp.h"
#include "shell/modSubMain.h"

int main(int argc, char* argv[]) {
    shell::QorvaneApp app(argc, argv);
    // The program folder may have been copied, or be started by a login that
    // never ran it: its own libraries are registered first. What still fails
    // start-up reports itself in a window.
    qv::com::RegisterProgramLibraries();
    if (!modSubMain::Main() || shell::QorvaneApp::StartupFailed()) return 1;
    const int code = app.exec();
    modSubMain::ReleaseInstanceLock();
    return code;
}

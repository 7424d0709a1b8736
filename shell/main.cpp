// Qorvane: the workshop program. Start-up is modSubMain::Main; the program
// then runs in the main window's message loop until that window closes.

#include "shell/QorvaneApp.h"
#include "shell/modSubMain.h"

int main(int argc, char* argv[]) {
    shell::QorvaneApp app(argc, argv);
    if (!modSubMain::Main() || shell::QorvaneApp::StartupFailed()) return 1;
    const int code = app.exec();
    modSubMain::ReleaseInstanceLock();
    return code;
}

#include "shell/QorvaneApp.h"

#include "common/modCommon.h"
#include "records/modGlobals.h"
#include "shell/modSubMain.h"

#include <QWidget>
#include <iostream>

namespace shell {

namespace {
bool& startupFailed() {
    static bool failed = false;
    return failed;
}
} // namespace

QorvaneApp::QorvaneApp(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Velmor"));
    setApplicationName(QStringLiteral("Qorvane"));
}

bool QorvaneApp::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleUnhandledError();
        return true;
    }
}

void QorvaneApp::HandleUnhandledError() {
    // Half a unit of work must not stay open for the next one to commit.
    if (gobjDataAccess) {
        try {
            gobjDataAccess->CancelTrans();
        } catch (...) {
        }
    }
    try {
        modCommon::ShowMessage(QStringLiteral("程序运行时出错，记录出错处并联系软件供应商。"), 16);
    } catch (...) {
        std::cerr << "Qorvane: 程序运行时出错，记录出错处并联系软件供应商。" << std::endl;
    }
    if (modSubMain::Running()) return;
    // Before the main window runs the program ends: the modal window that
    // start-up waits in closes without a result.
    startupFailed() = true;
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}

bool QorvaneApp::StartupFailed() { return startupFailed(); }

} // namespace shell

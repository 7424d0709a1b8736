#include "shell/QorvaneApp.h"

#include "common/PlainMessageBox.h"
#include "common/modCommon.h"
#include "platform/db/DbError.h"
#include "platform/ui/ChineseLocale.h"
#include "platform/ui/EventBoundary.h"
#include "records/modGlobals.h"
#include "shell/modSubMain.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <exception>

namespace shell {

namespace {
bool& startupFailed() {
    static bool failed = false;
    return failed;
}
} // namespace

QorvaneApp::QorvaneApp(int& argc, char** argv) : qv::ui::GuardedApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Velmor"));
    setApplicationName(QStringLiteral("Qorvane"));
    qv::ui::InstallChineseLocale();
    // Every event's and every window handler's error ends here.
    qv::ui::SetEventErrorHandler(&QorvaneApp::HandleUnhandledError);
    // The engine waits for another program's write lock with the event loop
    // held: the busy cursor shows at once (setting it goes to the window
    // system straight away) and goes when the loop turns. Nothing here may
    // run the event loop: a timer or an idle read delivered inside the wait
    // would use the connection the engine is waiting in.
    qdb::SetBusyWaitHook([] {
        static bool shown = false;
        if (shown) return;
        shown = true;
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        QTimer::singleShot(0, [] {
            QApplication::restoreOverrideCursor();
            shown = false;
        });
    });
}

void QorvaneApp::HandleUnhandledError() {
    // Half a unit of work must not stay open for the next one to commit.
    if (gobjDataAccess) {
        try {
            gobjDataAccess->CancelTrans();
        } catch (...) {
        }
    }
    // A busy database is told once, plainly: it is no fault to report.
    const bool busy = qdb::BusyTold() || qdb::TellBusyOnce(std::current_exception(), [](const QString& message) {
                          try {
                              modCommon::ShowMessage(message, 48);
                          } catch (...) {
                          }
                      });
    if (busy && modSubMain::Running()) return;
    modCommon::ShowMessageOrPlainBox(qv::ui::RunTimeErrorText(), 16);
    if (modSubMain::Running()) return;
    // Before the main window runs the program ends: the modal window that
    // start-up waits in closes without a result.
    startupFailed() = true;
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}

bool QorvaneApp::StartupFailed() { return startupFailed(); }

} // namespace shell

// vkStockLoad: the parts import program. One window; the program ends
// when it closes, or at once when the database cannot be opened.

#include "tools/stockload/frmMain.h"

#include "common/PlainMessageBox.h"
#include "platform/com/ProgramLibraries.h"
#include "platform/ui/ChineseLocale.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/FrameBoxes.h"

int main(int argc, char* argv[])
{
    // An error a handler lets out ends in the program's own message, and the
    // window goes on.
    qv::ui::GuardedApplication app(argc, argv);
    qv::ui::SetEventErrorHandler([] { modCommon::ShowMessageOrPlainBox(qv::ui::RunTimeErrorText(), 16); });
    // The registration store and the database key are the workshop
    // program's own.
    app.setOrganizationName(QStringLiteral("Velmor"));
    app.setApplicationName(QStringLiteral("Qorvane"));
    qv::ui::InstallChineseLocale();
    // A copied program folder, or a login that never ran it, registers its
    // own libraries; what still fails start-up is shown in a window.
    qv::com::RegisterProgramLibraries();
    try {
        auto* window = new stockload::frmMain;
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!window->Form_Load()) {
            delete window;
            return 1;
        }
        // A dialog-type window does not end the program by closing: its end does.
        qv::ui::Connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
        qv::ui::KeepCloseBoxOnly(window);
        window->show();
    } catch (...) {
        modCommon::ShowMessageOrPlainBox(qv::ui::RunTimeErrorText(), 16);
        return 1;
    }
    return app.exec();
}

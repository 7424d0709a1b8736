// vkStockLoad: the parts import program. One window; the program ends
// when it closes, or at once when the database cannot be opened.

#include "tools/stockload/frmMain.h"

#include "platform/ui/ChineseLocale.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The registration store and the database key are the workshop
    // program's own.
    app.setOrganizationName(QStringLiteral("Velmor"));
    app.setApplicationName(QStringLiteral("Qorvane"));
    qv::ui::InstallChineseLocale();
    auto* window = new stockload::frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->Form_Load()) {
        delete window;
        return 1;
    }
    // A dialog-type window does not end the program by closing: its end does.
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
    window->show();
    return app.exec();
}

// vkStockLoad: the parts import program. One window; the program ends
// when it closes, or at once when the database cannot be opened.

#include "tools/stockload/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The registration store and the database key are the workshop
    // program's own.
    app.setOrganizationName(QStringLiteral("Velmor"));
    app.setApplicationName(QStringLiteral("Qorvane"));
    stockload::frmMain window;
    if (!window.Form_Load()) return 1;
    window.show();
    return app.exec();
}

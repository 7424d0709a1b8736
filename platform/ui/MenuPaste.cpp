#include "platform/ui/MenuPaste.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace qv::ui {

QMenu* MenuWithOwnPaste(QLineEdit* box, std::function<void()> paste) {
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The paste entry is the one wired to the box's paste (its name and
    // icon are not to be relied on, its caption is translated).
    for (QAction* action : menu->actions()) {
        const bool wired = QObject::disconnect(action, &QAction::triggered, box, &QLineEdit::paste)
                           || QObject::disconnect(action, SIGNAL(triggered()), box, SLOT(paste()));
        if (!wired) continue;
        QObject::connect(action, &QAction::triggered, box, [paste] { paste(); });
        break;
    }
    return menu;
}

} // namespace qv::ui

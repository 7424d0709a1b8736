#include "shell/WorkspaceFocus.h"

#include "common/modMiniTools.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace shell {

namespace {

void InstallAtStartUp() { WorkspaceFocus::Install(); }

// The active child of the workspace of the main window that holds `widget`
// outside its workspace; null when the widget lies in the workspace, or its
// window has no workspace or no active child.
QWidget* ChildToRefocus(QWidget* widget) {
    auto* main = qobject_cast<QMainWindow*>(widget->window());
    if (!main) return nullptr;
    auto* area = main->findChild<QMdiArea*>();
    if (!area || area->window() != main || widget == area || area->isAncestorOf(widget)) return nullptr;
    QMdiSubWindow* sub = area->activeSubWindow();
    return sub && sub->widget() && sub->widget()->isVisible() ? sub->widget() : nullptr;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallAtStartUp)

void WorkspaceFocus::Install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<WorkspaceFocus*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new WorkspaceFocus(app));
}

bool WorkspaceFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn || !watched->isWidgetType()) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The user's own choice, or a menu or pop-up that gives the focus back.
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* child = ChildToRefocus(widget);
    if (!child) return false;
    // After the focus change is complete, and only if the focus is still there.
    QTimer::singleShot(0, this, [landed = QPointer<QWidget>(widget), child = QPointer<QWidget>(child)] {
        if (landed && child && QApplication::focusWidget() == landed && ChildToRefocus(landed) == child)
            modMiniTools::FocusChild(child);
    });
    return false;
}

} // namespace shell

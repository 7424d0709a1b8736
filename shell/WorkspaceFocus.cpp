#include "shell/WorkspaceFocus.h"

#include "common/modMiniTools.h"
#include "platform/ui/InputFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace shell {

namespace {

void InstallAtStartUp() { WorkspaceFocus::Install(); }

// How long the focus may take to settle after the program lost it.
constexpr int SettleMs = 150;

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

// A window that stands over another and takes the keyboard while it is open:
// a dialog, a message box, a window of its own; not a menu, list or tip.
bool StandsOver(const QWidget* widget) {
    if (!widget->isWindow() || !widget->parentWidget()) return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Dialog || type == Qt::Window || type == Qt::Sheet;
}

// The window the keyboard belongs to once `closed` has gone: the modal
// window still open, else the one `closed` stood over; null when a window
// of the program is active already, or another window of its own stands
// over that one (opened as `closed` went: the window manager gives it the
// keyboard).
QWidget* WindowToActivate(const QWidget* closed, QWidget* under) {
    if (QWidget* active = QApplication::activeWindow(); active && active != closed && active->isVisible()) return nullptr;
    if (QApplication::activePopupWidget()) return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal->isVisible() ? modal : nullptr;
    if (!under || !under->isVisible() || under->isMinimized()) return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool another = std::any_of(windows.begin(), windows.end(), [closed, under](const QWidget* w) {
        return w != closed && w->isVisible() && StandsOver(w) && w->parentWidget()->window() == under;
    });
    return another ? nullptr : under;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallAtStartUp)

void WorkspaceFocus::Install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<WorkspaceFocus*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new WorkspaceFocus(app));
}

bool WorkspaceFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationStateChange && QGuiApplication::applicationState() == Qt::ApplicationInactive) {
        // Qt can lose the activation as the keyboard comes back to one of the
        // program's windows after another closed (a focus-out handled after
        // the focus-in, on a busy machine): the window manager and the X
        // server give the window the keys, and the program holds none
        // active, so its access keys and caret are dead until a click. Once
        // the focus has settled, the window the keys go to is made active.
        QTimer::singleShot(SettleMs, this, [] {
            if (QGuiApplication::focusWindow() || QApplication::activeWindow() || QApplication::activePopupWidget()) return;
            QWidget* window = qv::ui::WindowWithInputFocus();
            if (window && window->isVisible() && !window->isMinimized()) QApplication::setActiveWindow(window);
        });
        return false;
    }
    if (!watched->isWidgetType()) return false;
    if (event->type() == QEvent::Hide) {
        auto* closed = static_cast<QWidget*>(watched);
        // Only while the program has the keyboard: a window closed while the
        // user works in another program takes nothing from it.
        if (!StandsOver(closed) || QGuiApplication::applicationState() != Qt::ApplicationActive) return false;
        // Once the hiding is complete, and a window closing with it (the
        // dialog after its message box) has gone too.
        QTimer::singleShot(0, this, [closed = QPointer<QWidget>(closed),
                                     under = QPointer<QWidget>(closed->parentWidget()->window())] {
            if (closed && closed->isVisible()) return;
            if (QWidget* target = WindowToActivate(closed, under)) target->activateWindow();
        });
        return false;
    }
    if (event->type() != QEvent::FocusIn) return false;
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

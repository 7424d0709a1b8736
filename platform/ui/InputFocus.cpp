#include "platform/ui/InputFocus.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>

namespace qv::ui {

QWidget* WindowWithInputFocus() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return nullptr;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot) return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isVisible() && window->internalWinId() == WId(focus)) return window;
    return nullptr;
}

} // namespace qv::ui

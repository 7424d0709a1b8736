/*
 * Asks the X server, through the program's own Xlib display, which top-level window holds the
 * keyboard and where a widget sits on the screen. Off X the first answers null and the second
 * falls back to Qt's own mapping.
 */
#include "platform/ui/InputFocus.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QWidget>

#include <X11/Xlib.h>

namespace qv::ui {

namespace {
Display* XDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
} // namespace

QWidget* WindowWithInputFocus() {
    Display* display = XDisplay();
    if (!display) return nullptr;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // None and PointerRoot name no window of the program, so no match is sought.
    if (focus == None || focus == PointerRoot) return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isVisible() && window->internalWinId() == WId(focus)) return window;
    return nullptr;
}

QPoint ScreenPosition(const QWidget* widget) {
    const QWidget* top = widget->window();
    Display* display = XDisplay();
    const WId id = top->internalWinId();
    if (!display || !id) return widget->mapToGlobal(QPoint(0, 0));
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, static_cast<Window>(id), DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return widget->mapToGlobal(QPoint(0, 0));
    // The server counts the screen's own pixels; the program, under a scale
    // factor, pixels that many times larger.
    const qreal ratio = top->devicePixelRatioF();
    // At a ratio of 2, a server offset of (200, 100) becomes (100, 50), and then the widget's
    // offset inside its window is added.
    return QPoint(qRound(x / ratio), qRound(y / ratio)) + widget->mapTo(top, QPoint(0, 0));
}

} // namespace qv::ui

#include "platform/ui/CloseBoxOnly.h"

#include <QGuiApplication>
#include <QWidget>

// Xlib last: its macros would spoil Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qv::ui {

void AskCloseBoxOnly(QWidget* window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || !window) return;
    // The native window, made now with the kind Qt gives it, which is
    // then replaced; Qt writes the kind again only when the window's flags change.
    const auto id = static_cast<Window>(window->winId());
    const Atom kinds[] = {XInternAtom(display, "_NET_WM_WINDOW_TYPE_MENU", False),
                          XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False)};
    XChangeProperty(display, id, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kinds), 2);
    XFlush(display);
}

} // namespace qv::ui

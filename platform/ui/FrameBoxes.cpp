#include "platform/ui/FrameBoxes.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace qv::ui {

namespace {

Display* XDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The window property `name` of `window` as 32-bit items (Xlib hands them as longs).
std::vector<unsigned long> Items(Display* display, Window window, const char* name, Atom type) {
    std::vector<unsigned long> items;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actual, &format,
                           &count, &after, &data) == Success && data) {
        if (format == 32) {
            const auto* list = reinterpret_cast<const unsigned long*>(data);
            items.assign(list, list + count);
        }
        XFree(data);
    }
    return items;
}

// The running window manager's name, as it says it on its check window.
QString WindowManagerName(Display* display) {
    const std::vector<unsigned long> check =
        Items(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty()) return {};
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString name;
    if (XGetWindowProperty(display, Window(check.front()), XInternAtom(display, "_NET_WM_NAME", False), 0, 64, False,
                           XInternAtom(display, "UTF8_STRING", False), &actual, &format, &count, &after, &data)
            == Success && data) {
        name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
    }
    return name;
}

// Sets the type as the window's native window is made, before it is mapped.
class ToolBarFrame : public QObject {
public:
    explicit ToolBarFrame(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            if (Display* display = XDisplay(); display && window->internalWinId()) {
                if (WindowManagerName(display) == QLatin1String("Openbox")) {
                    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLBAR", False);
                    XChangeProperty(display, Window(window->internalWinId()),
                                    XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(&type), 1);
                    XFlush(display);
                }
            }
            window->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

void KeepCloseBoxOnly(QWidget* window) {
    if (!window || !XDisplay()) return;
    new ToolBarFrame(window);
}

} // namespace qv::ui

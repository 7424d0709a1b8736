#include "platform/ui/FrameBoxes.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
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

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// True when the X server sends the keys to `window` or to a window inside it.
bool HasKeyboard(Display* display, Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window root = DefaultRootWindow(display);
    while (focus != None && focus != PointerRoot && focus != root) {
        if (focus == window) return true;
        Window parent = 0, top = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &top, &parent, &children, &count)) return false;
        if (children) XFree(children);
        focus = parent;
    }
    return false;
}

// The window manager's frame around `window`: its ancestor just below the root.
Window FrameOf(Display* display, Window window) {
    Window frame = window;
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, frame, &root, &parent, &children, &count)) return frame;
        if (children) XFree(children);
        if (parent == root || parent == 0) return frame;
        frame = parent;
    }
}

// Frames the window as a tool bar's before it is mapped and gives it the
// keyboard once it is on the screen, each time it is shown.
class ToolBarFrame : public QObject {
public:
    explicit ToolBarFrame(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, &ToolBarFrame::takeKeyboard);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) return false;
        if (event->type() == QEvent::Show) {
            Display* display = XDisplay();
            const WId id = m_window->internalWinId();
            if (!display || !id) return false;
            if (!m_checked) {
                m_checked = true;
                m_openbox = WindowManagerName(display) == QLatin1String("Openbox");
            }
            if (!m_openbox) return false;
            const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLBAR", False);
            XChangeProperty(display, Window(id), XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
            XFlush(display);
            m_asked = 0;
            m_since.start();
            m_poll.start();
        } else if (event->type() == QEvent::Hide) {
            m_poll.stop();
        }
        return false;
    }

private:
    // Until the keys go to the window: first the window manager is asked
    // (it raises the window and marks it active), and where the keys still
    // go elsewhere a moment later the window sets the input focus itself.
    // A busy machine may take seconds to map it; after half a minute the
    // window gives up and stays as the clerk finds it.
    void takeKeyboard() {
        Display* display = XDisplay();
        const WId id = m_window ? m_window->internalWinId() : 0;
        if (!display || !id || !m_window->isVisible() || m_since.elapsed() > 30000) {
            m_poll.stop();
            return;
        }
        const auto window = Window(id);
        if (!Viewable(display, window)) return;
        if (HasKeyboard(display, window)) {
            m_poll.stop();
            return;
        }
        if (m_asked == 0) {
            ++m_asked;
            m_askedAt.start();
            m_window->raise();
            m_window->activateWindow();
            return;
        }
        if (m_askedAt.elapsed() < 100) return;
        if (m_asked == 1) {
            // The window manager keeps a window the clerk did not ask for
            // from taking the keys of the one worked in; this window opens
            // because the clerk started it, so it asks as the clerk's own
            // request (source 2), which raises and activates it.
            ++m_asked;
            m_askedAt.start();
            XEvent request{};
            request.xclient.type = ClientMessage;
            request.xclient.window = window;
            request.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
            request.xclient.format = 32;
            request.xclient.data.l[0] = 2;
            request.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                       &request);
            XFlush(display);
            return;
        }
        // Still elsewhere: the window raises its frame and takes the focus itself.
        XRaiseWindow(display, FrameOf(display, window));
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XFlush(display);
    }

    QPointer<QWidget> m_window;
    QTimer m_poll;
    QElapsedTimer m_since;
    QElapsedTimer m_askedAt;
    bool m_checked = false;
    bool m_openbox = false;
    int m_asked = 0;   // requests made since shown
};

} // namespace

void KeepCloseBoxOnly(QWidget* window) {
    if (!window || !XDisplay()) return;
    new ToolBarFrame(window);
}

} // namespace qv::ui

#include "tests/support/XInput.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QDateTime>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

// Xlib last: its macros (None, Bool, KeyPress ...) would spoil Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace qv::test::x {

namespace {

// Our own connection to the tests' X server; the program keeps its own.
Display* Connection() {
    static Display* display = [] {
        Display* d = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (d && !XTestQueryExtension(d, &event, &error, &major, &minor)) {
            XCloseDisplay(d);
            d = nullptr;
        }
        // A key held a set time (Key's holdMs) is held longer when the
        // machine is busy; the server must not type it again meanwhile.
        if (d) XAutoRepeatOff(d);
        return d;
    }();
    if (!display) ADD_FAILURE() << "no X server with the XTest extension at DISPLAY=" << qgetenv("DISPLAY").constData();
    return display;
}

void Flush(Display* d) { XSync(d, False); }

// When the last button press was sent.
QElapsedTimer& LastPress() {
    static QElapsedTimer sent;
    return sent;
}

// The longest the program may take to read the input sent to it, on a
// machine as busy as it gets, well within a test's time limit.
constexpr int ArrivalMs = 20000;
// The longest a press into one of the program's windows may stay with the
// window manager on such a machine.
constexpr int HeldPressMs = 5000;

// What the program has taken in of the input sent. The X server hands a
// client its events in the order they came about, and takes the input it
// was sent before the next request of the same sender: a message sent to a
// window of the program after the input reaches the program after the
// input's events. Once the program has read the message and made one more
// pass over its events, its windows have handled them. Beside that, the
// left-button presses the program's windows were given, with the X server's
// time of each (what its double-click rule reads), and the double-clicks it
// made of them.
class Arrivals : public QObject, public QAbstractNativeEventFilter {
public:
    static Arrivals& Get() {
        // Never deleted: the program's windows and event loop outlive every test.
        static Arrivals* arrivals = new Arrivals;
        return *arrivals;
    }

    // Sends a mark after all input sent so far; false when the program has
    // not read it within the time.
    bool Mark(Display* d, int timeoutMs) {
        XClientMessageEvent message{};
        message.type = ClientMessage;
        message.window = m_window;
        message.message_type = XInternAtom(d, "_QORVANE_TEST_MARK", False);
        message.format = 32;
        m_atom = message.message_type;
        const quint32 mark = ++m_sent;
        message.data.l[0] = static_cast<long>(mark);
        // No event mask: the event goes to the client that made the window.
        XSendEvent(d, m_window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
        Flush(d);
        if (!QTest::qWaitFor([this, mark] { return m_read >= mark; }, timeoutMs)) return false;
        // What the program has read reaches its windows on the pass after.
        QCoreApplication::processEvents();
        return true;
    }

    std::vector<ulong> pressTimes;
    int doubleClicks = 0;
    // Button presses of any button the program's connection has read, as
    // the X server sent them (before Qt keeps one from a window a modal
    // window blocks): those of the pointer, the one Qt makes its mouse
    // events of. The connection also reads each press of the device the
    // input comes from (the XTest device), at once, while the window manager
    // still holds the pointer's own: counted, they let the mark overtake the
    // press they stand for.
    quint32 presses = 0;

    // Waits until the program has read presses beyond the count before;
    // false when they have not come within the time. The window manager
    // holds a press in a client's window until it has taken it (to focus
    // and raise the window) and let it go on, while the keys and the mark
    // Settle sends go straight to the program: on a busy machine they
    // overtake the press. Input that follows a press waits for it.
    bool WaitForPresses(quint32 before, quint32 more, int timeoutMs) {
        return QTest::qWaitFor([&] { return presses >= before + more; }, timeoutMs);
    }

protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7f;
        if (kind == XCB_BUTTON_PRESS) ++presses;
        if (kind == XCB_GE_GENERIC) {
            const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
            if (m_inputOpcode && generic->extension == m_inputOpcode && generic->event_type == XI_ButtonPress
                && IsMasterPointer(static_cast<const DeviceEventHead*>(message)->deviceid))
                ++presses;
        }
        if (kind != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (!m_atom || client->type != m_atom) return false;
        m_read = std::max(m_read, client->data.data32[0]);
        return true;   // ours alone: the program's windows never see it
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType() || !event->spontaneous()) return false;
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        if (event->type() == QEvent::MouseButtonDblClick) ++doubleClicks;
        else pressTimes.push_back(mouse->timestamp());
        return false;
    }

private:
    // The head of an input extension device event as the protocol lays it
    // out (xXIDeviceEvent); xcb keeps an event's first 32 bytes in place.
    struct DeviceEventHead {
        quint8 type;
        quint8 extension;
        quint16 sequence;
        quint32 length;
        quint16 evtype;
        quint16 deviceid;
    };

    bool IsMasterPointer(quint16 device) const {
        return std::find(m_masterPointers.begin(), m_masterPointers.end(), device) != m_masterPointers.end();
    }

    Arrivals() {
        // A window of the program's own, never shown: where the marks go.
        m_marks = new QWindow;
        m_marks->create();
        m_window = static_cast<Window>(m_marks->winId());
        // Qt reads the pointer through the input extension when the server
        // has it.
        int event = 0, error = 0;
        if (Display* d = XOpenDisplay(nullptr)) {
            int opcode = 0;
            if (XQueryExtension(d, "XInputExtension", &opcode, &event, &error)) {
                m_inputOpcode = opcode;
                int count = 0;
                if (XIDeviceInfo* devices = XIQueryDevice(d, XIAllMasterDevices, &count)) {
                    for (int i = 0; i < count; ++i)
                        if (devices[i].use == XIMasterPointer) m_masterPointers.push_back(static_cast<quint16>(devices[i].deviceid));
                    XIFreeDeviceInfo(devices);
                }
            }
            XCloseDisplay(d);
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }

    QWindow* m_marks = nullptr;   // lives as long as the program, as this does
    Window m_window = 0;
    int m_inputOpcode = 0;
    std::vector<quint16> m_masterPointers;
    Atom m_atom = 0;
    quint32 m_sent = 0;
    quint32 m_read = 0;
};

// One property of a window, its raw bytes; empty when it has none.
QByteArray Property(Display* d, Window window, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray value;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1024, False, type, &actual, &format, &count,
                           &after, &data) == Success && data) {
        value = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count * (format == 32 ? sizeof(long) : format / 8)));
        XFree(data);
    }
    return value;
}

long LongProperty(Display* d, Window window, const char* name, Atom type) {
    const QByteArray value = Property(d, window, name, type);
    return value.size() >= static_cast<qsizetype>(sizeof(long)) ? *reinterpret_cast<const long*>(value.constData()) : 0;
}

QPoint ScreenPoint(QWidget* widget, QPoint at) {
    if (at == QPoint(-1, -1)) at = widget->rect().center();
    return widget->mapToGlobal(at);
}

void Move(Display* d, QPoint global) {
    XTestFakeMotionEvent(d, -1, global.x(), global.y(), CurrentTime);
    Flush(d);
}

unsigned int XButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton: return 3;
    case Qt::MiddleButton: return 2;
    default: return 1;
    }
}

struct KeyStroke {
    KeyCode code = 0;
    bool shift = false;
};

// The key that gives the symbol, and whether it needs shift for it.
KeyStroke StrokeFor(Display* d, KeySym sym, const QString& name) {
    KeyStroke stroke;
    stroke.code = XKeysymToKeycode(d, sym);
    if (!stroke.code) {
        ADD_FAILURE() << "no key gives " << name.toStdString();
        return stroke;
    }
    stroke.shift = XkbKeycodeToKeysym(d, stroke.code, 0, 0) != sym && XkbKeycodeToKeysym(d, stroke.code, 0, 1) == sym;
    return stroke;
}

KeyCode ModifierCode(Display* d, const QString& name) {
    const QString lower = name.toLower();
    KeySym sym = NoSymbol;
    if (lower == QLatin1String("ctrl") || lower == QLatin1String("control")) sym = XK_Control_L;
    else if (lower == QLatin1String("alt")) sym = XK_Alt_L;
    else if (lower == QLatin1String("shift")) sym = XK_Shift_L;
    if (sym == NoSymbol) {
        ADD_FAILURE() << "unknown modifier " << name.toStdString();
        return 0;
    }
    return XKeysymToKeycode(d, sym);
}

void Press(Display* d, const std::vector<KeyCode>& modifiers, KeyStroke stroke, int holdMs = 0,
           bool modifiersUpFirst = false) {
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    std::vector<KeyCode> held = modifiers;
    if (stroke.shift) held.push_back(shift);
    for (KeyCode m : held) XTestFakeKeyEvent(d, m, True, CurrentTime);
    XTestFakeKeyEvent(d, stroke.code, True, CurrentTime);
    if (holdMs > 0) {
        // Held as a hand holds it, from when the program has the press.
        Flush(d);
        Settle();
        QTest::qWait(holdMs);
    }
    if (!modifiersUpFirst) XTestFakeKeyEvent(d, stroke.code, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(d, *it, False, CurrentTime);
    if (modifiersUpFirst) XTestFakeKeyEvent(d, stroke.code, False, CurrentTime);
    Flush(d);
}

} // namespace

void MoveTo(QWidget* widget, QPoint at) {
    Display* d = Connection();
    if (!d) return;
    Move(d, ScreenPoint(widget, at));
    Settle();
}

void Click(QWidget* widget, QPoint at, Qt::MouseButton button) {
    Display* d = Connection();
    if (!d) return;
    Move(d, ScreenPoint(widget, at));
    Settle();
    // The press is handled (a pop-up may open and take the pointer) before
    // the release is sent.
    Arrivals& arrivals = Arrivals::Get();
    const quint32 before = arrivals.presses;
    XTestFakeButtonEvent(d, XButton(button), True, CurrentTime);
    Flush(d);
    LastPress().start();
    // A click outside the program's windows (on a frame) never comes.
    arrivals.WaitForPresses(before, 1, HeldPressMs);
    Settle();
    XTestFakeButtonEvent(d, XButton(button), False, CurrentTime);
    Flush(d);
    Settle();
}

void ClickApart() {
    const qint64 apart = QApplication::doubleClickInterval() + 100;
    if (LastPress().isValid() && LastPress().elapsed() < apart) QTest::qWait(int(apart - LastPress().elapsed()));
}

int Bells() {
    Display* d = Connection();
    if (!d) return 0;
    static int xkbEvent = -1;
    if (xkbEvent < 0) {
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        if (!XkbQueryExtension(d, &opcode, &xkbEvent, &error, &major, &minor)) {
            ADD_FAILURE() << "the X server has no keyboard extension to tell its bell";
            xkbEvent = -1;
            return 0;
        }
        XkbSelectEvents(d, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    }
    Flush(d);
    int bells = 0;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == xkbEvent && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify) ++bells;
    }
    return bells;
}

void DoubleClick(QWidget* widget, QPoint at) {
    Display* d = Connection();
    if (!d) return;
    Move(d, ScreenPoint(widget, at));
    Settle();
    // Two clicks in one go, as the X server takes a quick hand's on a busy
    // machine: it stamps them with its own time, and that is what makes them
    // a double-click, however long the program takes over the first.
    Arrivals& arrivals = Arrivals::Get();
    const std::size_t pressed = arrivals.pressTimes.size();
    const int doubled = arrivals.doubleClicks;
    const quint32 before = arrivals.presses;
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    }
    Flush(d);
    LastPress().start();
    arrivals.WaitForPresses(before, 2, ArrivalMs);
    Settle();
    const std::vector<ulong>& times = arrivals.pressTimes;
    if (times.size() < pressed + 2) {
        ADD_FAILURE() << "the double-click's two presses did not reach a window of the program";
    } else if (arrivals.doubleClicks == doubled) {
        ADD_FAILURE() << "the program took the double-click as two clicks: the X server stamped its presses "
                      << times[pressed + 1] - times[pressed] << " ms apart, the double-click time is "
                      << QApplication::doubleClickInterval() << " ms";
    }
}

namespace {

void Chord(const QString& chord, int holdMs, bool modifiersUpFirst) {
    Display* d = Connection();
    if (!d) return;
    QStringList parts = chord.split(QLatin1Char('+'));
    const QString name = parts.takeLast();
    std::vector<KeyCode> modifiers;
    for (const QString& m : parts) {
        if (const KeyCode code = ModifierCode(d, m)) modifiers.push_back(code);
    }
    const KeySym sym = XStringToKeysym(name.toLatin1().constData());
    if (sym == NoSymbol) {
        ADD_FAILURE() << "unknown key " << name.toStdString();
        return;
    }
    const KeyStroke stroke = StrokeFor(d, sym, name);
    if (!stroke.code) return;
    Press(d, modifiers, stroke, holdMs, modifiersUpFirst);
    Settle();
}

} // namespace

void Key(const QString& chord, int holdMs) { Chord(chord, holdMs, false); }

void KeyModifiersUpFirst(const QString& chord) { Chord(chord, 0, true); }

void Type(const QString& text) {
    Display* d = Connection();
    if (!d) return;
    for (const QChar c : text) {
        // Printable ASCII: the key symbol is the character's code.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) {
            ADD_FAILURE() << "Type sends printable ASCII only";
            return;
        }
        const KeyStroke stroke = StrokeFor(d, KeySym(c.unicode()), QString(c));
        if (!stroke.code) return;
        Press(d, {}, stroke);
        Settle();
    }
}

void InNextModal(const QString& what, const std::function<bool(QWidget*)>& which,
                 const std::function<void(QWidget*)>& steps, int timeoutMs) {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [=] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        const bool up = modal && modal->isActiveWindow() && which(modal);
        if (!up && clock->elapsed() < timeoutMs) return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (up) {
            steps(modal);
            return;
        }
        std::string seen = "no modal window came";
        if (modal)
            seen = std::string("the modal window up, ") + modal->metaObject()->className() + " \""
                   + modal->windowTitle().toStdString() + "\", "
                   + (modal->isActiveWindow() ? "is not the one" : "never became active");
        ADD_FAILURE() << "waited " << timeoutMs << " ms for " << what.toStdString() << ": " << seen;
        // The code that shows it waits for it to close: it goes on, and the test with it.
        if (modal) modal->close();
    });
    poll->start(20);
}

void KeyInNextModal(const QString& chord, int timeoutMs) {
    InNextModal(QStringLiteral("a modal window to press ") + chord + QStringLiteral(" in"), [](QWidget*) { return true; },
                [chord](QWidget*) { Key(chord); }, timeoutMs);
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

void Settle() {
    if (Display* d = Connection()) {
        Flush(d);
        if (!Arrivals::Get().Mark(d, ArrivalMs))
            ADD_FAILURE() << "the program had not read the input sent to it after " << ArrivalMs / 1000 << " s";
    }
    // What the program asked of the X server meanwhile (a grab, a window
    // shown, the focus, a bell) has been taken: a request answered on its
    // own connection comes after them.
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* c = x11->connection();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    QCoreApplication::processEvents();
}

namespace {
// Whether the X server sends the keyboard to window (or a window inside it).
bool KeysGoTo(QWidget* window) {
    Display* d = Connection();
    if (!d) return true;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    const auto target = static_cast<Window>(window->winId());
    while (focus != None && focus != PointerRoot && focus != DefaultRootWindow(d)) {
        if (focus == target) return true;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, focus, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        focus = parent;
    }
    return false;
}
} // namespace

bool ShowActive(QWidget* window, int timeoutMs) {
    window->show();
    window->raise();
    window->activateWindow();
    // Qt takes a window for active before the window manager has moved the
    // server's keyboard focus to it on a busy machine: keys typed then go to
    // the window before. Active means both.
    return QTest::qWaitForWindowActive(window, timeoutMs) && WaitUntil([window] { return KeysGoTo(window); }, timeoutMs);
}

std::string KeyboardReport() {
    const auto name = [](const QWidget* w) {
        if (!w) return std::string("nothing");
        return std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\" in \""
               + w->window()->windowTitle().toStdString() + "\"";
    };
    const ActiveWindowInfo wm = ActiveWindow();
    std::string xfocus = "unknown";
    if (Display* d = Connection()) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        xfocus = "0x" + QString::number(qulonglong(focus), 16).toStdString();
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget* w : windows)
            if (w->isVisible() && w->internalWinId() == WId(focus)) xfocus += " (\"" + w->windowTitle().toStdString() + "\")";
        if (focus == PointerRoot) xfocus += " (pointer root)";
        if (focus == None) xfocus += " (none)";
    }
    return "focus on " + name(QApplication::focusWidget()) + "; active window " + name(QApplication::activeWindow())
           + "; the window manager's active window \"" + wm.title.toStdString() + "\" of process " + std::to_string(wm.pid)
           + (wm.pid == QCoreApplication::applicationPid() ? " (this one)" : "") + "; the X server's input focus " + xfocus;
}

void FocusOutArrivingLate(QWidget* window) {
    Display* d = Connection();
    if (!d || !window) return;
    XEvent event{};
    event.xfocus.type = FocusOut;
    event.xfocus.display = d;
    event.xfocus.window = static_cast<Window>(window->window()->winId());
    event.xfocus.mode = NotifyNormal;
    event.xfocus.detail = NotifyNonlinear;
    // No event mask: to the client that made the window, the program, alone.
    XSendEvent(d, event.xfocus.window, False, 0, &event);
    Flush(d);
}

ActiveWindowInfo ActiveWindow() {
    Display* d = Connection();
    if (!d) return {};
    const auto active = static_cast<Window>(LongProperty(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW));
    if (!active) return {};
    return {LongProperty(d, active, "_NET_WM_PID", XA_CARDINAL),
            QString::fromUtf8(Property(d, active, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False)))};
}

qint64 KeyboardProcess() {
    Display* d = Connection();
    if (!d) return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    // The focus may rest on a window inside the top-level one that names its process.
    while (focus != None && focus != PointerRoot && focus != DefaultRootWindow(d)) {
        if (const long pid = LongProperty(d, focus, "_NET_WM_PID", XA_CARDINAL)) return pid;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, focus, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        focus = parent;
    }
    return 0;
}

QImage Grab(QWidget* widget) {
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height()).toImage();
}

QPoint ScreenPosition(QWidget* widget) {
    Display* d = Connection();
    if (!d) return {};
    QWidget* top = widget->window();
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, static_cast<Window>(top->winId()), DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return QPoint(x, y) + widget->mapTo(top, QPoint(0, 0));
}

namespace {
// How long a box may stay active with no key answering it: the key a test
// sends it reaches it well within this on a machine as busy as it gets.
constexpr qint64 UnansweredMs = 5000;
} // namespace

BoxesShown::BoxesShown()
{
    QObject::connect(&m_watch, &QTimer::timeout, [this] {
        // The program's own message box (vkNotice's window and its text label).
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box->objectName() != QLatin1String("frmMsg")) return;
        const auto* text = box->findChild<QLabel*>(QStringLiteral("lblMsg"));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (!box->property("seen").isValid()) {
            box->setProperty("seen", now);
            m_said << (text ? text->text() : QString());
        }
        // A key can answer it once it is the active window, which the window
        // manager makes it: on a busy machine, well after it is shown.
        if (!box->property("active").isValid() && box->isActiveWindow()) box->setProperty("active", now);
        const QVariant active = box->property("active");
        if ((active.isValid() && now - active.toLongLong() > UnansweredMs) || now - box->property("seen").toLongLong() > 10000)
            box->close();
    });
    m_watch.start(10);
}

} // namespace qv::test::x

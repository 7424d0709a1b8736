#pragma once
// Input for the real-display tests (tests/xdisplay): clicks, key chords and
// typing sent to the X server as real input through its XTest extension, so
// the events come back to the program the way a user's do (through the
// window manager, the focus it gives, the pop-ups' grabs). Waiting processes
// the program's events until a condition holds or the time is up; a grab
// reads the pixels the screen shows.
//
//   qv::test::x::Click(window.cboType);              // the middle of a widget
//   qv::test::x::Click(combo, QPoint(w - 8, h / 2)); // a point inside it
//   qv::test::x::Key("alt+Down");                    // a chord: modifiers, then the key
//   qv::test::x::Type("50");
//   ASSERT_TRUE(qv::test::x::WaitUntil([&] { return view->isVisible(); }));
//
// Key names are X key names ("Down", "F4", "Return", "Tab", "a", "space");
// modifiers "ctrl", "alt", "shift". Only the tests' own X server is used
// (QORVANE_XDISPLAY, see XDisplayMain.cpp).

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>

class QWidget;

namespace qv::test::x {

// Moves the pointer to a point of the widget (its middle when none is given)
// and presses and releases the button there.
void Click(QWidget* widget, QPoint at = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton);
// A double-click with the left button at a point of the widget, its two
// clicks sent in one go: the test fails when the program did not take them
// as a double-click (and says how far apart the X server stamped them).
void DoubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));
// Lets the double-click time pass since the last press sent, as a hand's
// next click comes later: that click is a click of its own.
void ClickApart();
// Moves the pointer to a point of the widget without pressing.
void MoveTo(QWidget* widget, QPoint at = QPoint(-1, -1));
// Presses a chord such as "alt+Down", "ctrl+a", "F4", "shift+Tab" and
// releases it, the key first and the modifiers after; `holdMs` keeps the
// key down that long once the program has the press, as a hand does, so
// what the press does (windows closing) happens while it is down.
void Key(const QString& chord, int holdMs = 0);
// As Key, but the modifiers come up before the key, as a quick hand (and
// xdotool) lets them go.
void KeyModifiersUpFirst(const QString& chord);
// Types printable ASCII text key by key (shift where the character needs it).
void Type(const QString& text);

// Runs `steps` on the next modal window that `which` accepts once it is up
// and active (a message box, a pick list, a dialog): the code that shows it
// waits in the window's own loop, so the steps run from a timer. When none
// comes within the time, the test fails saying what it waited for
// (`what`), and the modal window that is up is closed so that the code
// waiting on it goes on.
void InNextModal(const QString& what, const std::function<bool(QWidget*)>& which,
                 const std::function<void(QWidget*)>& steps, int timeoutMs = 10000);
// Presses the chord in the next modal window once it is up and active.
void KeyInNextModal(const QString& chord, int timeoutMs = 10000);

// The program's message boxes shown on the screen while it lives (the
// vkNotice window, where no script answers them), by their texts; one that no key
// answers within five seconds of becoming the active window (a box the test
// did not expect) it closes, and one that never becomes active within ten, so
// that what was said fails the test rather than the box holding it.
class BoxesShown {
public:
    BoxesShown();
    const QStringList& said() const { return m_said; }

private:
    QTimer m_watch;
    QStringList m_said;
};

// How often the program rang the X server's bell (the platform's beep)
// since the last call; the first call starts the count.
int Bells();

// Processes the program's events until the condition holds; false when it
// did not within the time, which is long enough for a machine as busy as it
// gets (a wait ends as soon as the condition holds).
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
// Lets the input sent so far arrive and be handled: the X server has taken
// it, the program has read and handled the events it caused (the test
// fails, saying so, when that takes longer than any busy machine should),
// and the X server has taken what the program asked of it meanwhile. What
// follows later (a window the window manager activates, a repaint, a box a
// timer shows) a test waits for with WaitUntil.
void Settle();

// Shows a top-level window, raises it and waits until it is the active
// window with the window manager's frame around it; false when it never
// became active.
bool ShowActive(QWidget* window, int timeoutMs = 5000);
// The window the window manager has made the active one, as another
// process's window is seen: the process it names (_NET_WM_PID, 0 when none)
// and its title (_NET_WM_NAME).
struct ActiveWindowInfo {
    qint64 pid = 0;
    QString title;
};
ActiveWindowInfo ActiveWindow();
// The process whose window the X server sends the keys to (_NET_WM_PID of
// the input focus's top-level window), 0 when none is known.
qint64 KeyboardProcess();
// Where the keyboard is, for a wait on it that gave up: the widget with the
// focus and its window, the window the program holds active, and the one
// the window manager has made active, and the window the X server sends
// the keys to.
std::string KeyboardReport();
// Sends the program, from another client, the focus-out the X server sends
// a window the keyboard leaves, while the keyboard stays with it: what the
// program sees when a focus-out reaches it after the focus-in that followed
// (a busy machine handles them late). The program takes its window for
// inactive, unless it asks the X server where the keys go.
void FocusOutArrivingLate(QWidget* window);
// The pixels the screen shows where the widget is.
QImage Grab(QWidget* widget);
// Where the X server has the widget's top left corner on the screen; the
// program's own idea of it (mapToGlobal) must agree, or its pop-ups open
// elsewhere.
QPoint ScreenPosition(QWidget* widget);

} // namespace qv::test::x

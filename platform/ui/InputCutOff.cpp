#include "platform/ui/InputCutOff.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <utility>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <xcb/xcb.h>

namespace qv::ui {

namespace {

// The X server's time now: the stamp of a property change on a window of a
// connection of our own (the program's own connection would hand the event
// to the toolkit), the one way the protocol gives it.
std::optional<std::uint32_t> ServerTime(Display* program, int& inputOpcode)
{
    Display* d = XOpenDisplay(DisplayString(program));
    if (!d) return std::nullopt;
    int firstEvent = 0, firstError = 0;
    if (!XQueryExtension(d, "XInputExtension", &inputOpcode, &firstEvent, &firstError)) inputOpcode = -1;
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    const Window window = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                        CWEventMask, &attributes);
    const Atom stamp = XInternAtom(d, "_QORVANE_INPUT_CUT_OFF", False);
    XChangeProperty(d, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event{};
    XWindowEvent(d, window, PropertyChangeMask, &event);
    const std::uint32_t time = static_cast<std::uint32_t>(event.xproperty.time);
    XDestroyWindow(d, window);
    XCloseDisplay(d);
    return time;
}

// A press comes late by seconds, by a minute on a machine at its limits:
// held an hour, the moment has done its work.
constexpr std::chrono::milliseconds Held = std::chrono::hours(1);

} // namespace

InputCutOff::InputCutOff(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
        };
    if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
}

InputCutOff::~InputCutOff()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool InputCutOff::Set()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    if (const auto now = ServerTime(display, m_inputOpcode)) Set(*now);
    return m_cutOff.has_value();
}

void InputCutOff::Set(std::uint32_t serverTime)
{
    m_cutOff = serverTime;
    m_setAt = m_clock();
}

bool InputCutOff::Drops(std::uint32_t time)
{
    // The server's clock is 32 bits of milliseconds and wraps every 49
    // days: a stamp is before the moment when it is less than half that
    // round before it. Within the hour held no later stamp can read so.
    if (m_clock() - m_setAt >= Held) {
        m_cutOff.reset();
        return false;
    }
    return static_cast<std::int32_t>(time - *m_cutOff) < 0;
}

bool InputCutOff::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_cutOff || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    std::uint32_t time = 0;
    switch (event->response_type & 0x7F) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: time = reinterpret_cast<const xcb_key_press_event_t*>(event)->time; break;
    case XCB_GE_GENERIC: {
        // The X Input 2 device events the toolkit takes the pointer and keys
        // from: the type, then the device and the time, as every such event lays them out.
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (generic->extension != m_inputOpcode) return false;
        switch (generic->event_type) {
        case XI_KeyPress:
        case XI_KeyRelease:
        case XI_ButtonPress:
        case XI_ButtonRelease:
        case XI_TouchBegin:
        case XI_TouchUpdate:
        case XI_TouchEnd: break;
        default: return false;
        }
        constexpr std::size_t TimeAt = 12;   // after response, extension, sequence, length, type, device
        std::memcpy(&time, reinterpret_cast<const char*>(event) + TimeAt, sizeof time);
        break;
    }
    default: return false;
    }
    return Drops(time);
}

} // namespace qv::ui

// The main of the real-display test programs (tests/xdisplay): the program
// runs on the X server named by QORVANE_XDISPLAY (scripts/test.sh starts one
// with a window manager) on the platform's xcb plug-in. Without such a
// server every test fails with the reason: a silent skip would pass what
// was never tried. Listing the tests (the build does it) needs no display.

#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstring>

// Xlib last: its macros would spoil Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool Listing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

// A window manager announces itself on the root window; the tests need one
// (focus, frames and pop-up placement are its doing).
bool WindowManagerRuns(Display* d) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data);
    const bool found = status == Success && data && count == 1;
    if (data) XFree(data);
    return found;
}

int Refuse(const char* why) {
    std::fprintf(stderr,
                 "REAL-DISPLAY TEST NOT RUN: %s\n"
                 "These tests need an X server with a window manager: bash scripts/test.sh starts Xvfb and openbox "
                 "and sets QORVANE_XDISPLAY; by hand: Xvfb :41 & DISPLAY=:41 openbox & export QORVANE_XDISPLAY=:41\n",
                 why);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (Listing(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return qv::test::RunAllTests(argc, argv);
    }
    const QByteArray name = qgetenv("QORVANE_XDISPLAY");
    if (name.isEmpty()) return Refuse("QORVANE_XDISPLAY is not set.");
    qputenv("DISPLAY", name);
    qputenv("QT_QPA_PLATFORM", "xcb");
    Display* d = XOpenDisplay(name.constData());
    if (!d) return Refuse(("no X server answers at " + name + ".").constData());
    QElapsedTimer clock;
    clock.start();
    bool managed = WindowManagerRuns(d);
    while (!managed && clock.elapsed() < 5000) {
        QThread::msleep(50);
        managed = WindowManagerRuns(d);
    }
    XCloseDisplay(d);
    if (!managed) return Refuse(("no window manager runs on " + name + ".").constData());
    return qv::test::RunAllTests(argc, argv);
}

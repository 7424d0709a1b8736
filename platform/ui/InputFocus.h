#pragma once
// The program's window the X server sends the keys to, as the server sees
// it: null when the keys go to another program's window, to none, or when
// the program does not run on X.

class QPoint;
class QWidget;

namespace qv::ui {

QWidget* WindowWithInputFocus();

// Where the X server has the widget's top left corner on the screen. The
// program's own idea of a window's place can be stale (a configure event
// from the window manager handled late names the screen's corner), so what
// is to open over a window asks the server; off X, the program's own idea.
QPoint ScreenPosition(const QWidget* widget);

} // namespace qv::ui

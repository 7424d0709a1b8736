#pragma once
// The program's window the X server sends the keys to, as the server sees
// it: null when the keys go to another program's window, to none, or when
// the program does not run on X.

class QWidget;

namespace qv::ui {

QWidget* WindowWithInputFocus();

} // namespace qv::ui

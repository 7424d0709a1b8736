#pragma once
// Where a window's typing starts when its code has put the focus nowhere:
// the first box in its tab order that takes typed text (a text box, an
// input combo) and is shown, enabled and not read-only. Option buttons,
// tab strips, date pickers and buttons before it are passed by: text typed
// there would be lost.

class QWidget;

namespace qv::ui {

// Null when the window has no such box.
QWidget* FirstInput(QWidget* window);

// Puts the focus into the window's first input when no control of the
// window holds it yet (one the code chose is kept).
void FocusFirstInput(QWidget* window);

} // namespace qv::ui

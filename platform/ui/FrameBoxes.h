#pragma once
// The boxes a window's frame shows beside its caption.

class QWidget;

namespace qv::ui {

// A window of a fixed size that asks for its close box alone
// (Qt::WindowCloseButtonHint without the minimise and maximise hints) gets
// that frame under openbox too. Openbox draws the minimise and maximise
// boxes of every dialog whatever its hints ask; a tool bar's window it
// frames with the close box only, and gives the keyboard as to any other.
// Under another window manager, or without X, the window stays as it is.
// Call before the window is first shown.
void KeepCloseBoxOnly(QWidget* window);

} // namespace qv::ui

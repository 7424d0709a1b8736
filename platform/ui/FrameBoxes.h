#pragma once
// The boxes a window's frame shows beside its caption.

class QWidget;

namespace qv::ui {

// A window of a fixed size that asks for its close box alone
// (Qt::WindowCloseButtonHint without the minimise and maximise hints) gets
// that frame under openbox too. Openbox draws the minimise and maximise
// boxes of every normal window and dialog whatever its hints ask; a tool
// bar's window it frames with the close box only. Openbox does not always
// give such a window the keyboard when it maps it (not while the clerk
// works in another window), so the window takes it itself once it is on
// the screen: it asks the window manager to activate it, then asks again as
// the clerk's own request, and where the keys still go elsewhere it raises
// its frame and sets the input focus on itself, until the X server sends
// the keys to it. Under another window manager, or without X, the window
// stays as it is. Call before the window is first shown.
void KeepCloseBoxOnly(QWidget* window);

} // namespace qv::ui

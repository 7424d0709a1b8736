#pragma once
// A top-level window whose frame offers the close box alone.
//
// Qt asks for that through the Motif hints, and the window managers that
// read them for the boxes draw close only. Openbox reads them for moving
// and resizing and nothing else: it draws the minimise and maximise boxes
// on every normal window and dialog, maximise even on a window of fixed
// size, which it then cannot maximise. What it frames with a title and the
// close box alone is a window of the torn-off kind (a menu the user pinned
// to the screen), which no window manager minimises or maximises on its
// own: the window is declared so, a normal window for any window manager
// that knows no such kind.
//
// Call it before the window is first shown: a window manager reads the
// kind once, as the window is mapped. Nothing happens off X (offscreen).

class QWidget;

namespace qv::ui {

void AskCloseBoxOnly(QWidget* window);

} // namespace qv::ui

#pragma once
// The program's own pictures, drawn rather than shipped: the faces of the
// main window's bars, the toolbar icons, the two background pictures and
// the about box's pictures.

#include <QImage>

class QWidget;

namespace common::Pictures {

// The pieces of a bar's three-part picture: 0 the left (top) end, 1 the
// middle that is stretched, 2 the right (bottom) end; vertical for the
// left strip.
QImage BarPiece(int piece, bool vertical);
QImage ProgramIcon();
// Icon of toolbar button 0..7.
QImage ToolIcon(int position);
// Background picture 1 (small screens) or 2 (larger ones).
QImage HomePage(int index);
// The about box's pictures 1 and 2.
QImage AboutPicture(int index);

} // namespace common::Pictures

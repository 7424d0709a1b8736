#pragma once
// Mouse and keyboard values as controls hand them to their hosts in
// events: buttons 1 left, 2 right, 4 middle; shift state 1 Shift, 2 Ctrl,
// 4 Alt; key codes of the virtual-key numbering (space 32, Enter 13,
// letters by their upper-case code). A caption's access key, and the
// stored pointer shapes.

#include <QChar>
#include <QImage>
#include <Qt>

class QKeyEvent;
class QWidget;

namespace qv::ui {

int ButtonCode(Qt::MouseButton button);
int ButtonsCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);
int KeyCode(const QKeyEvent& event);
// The character a key press types (KeyAscii), 0 when it types none.
int KeyAscii(const QKeyEvent& event);
// The access key a caption marks with "&" ("打印样式(&P)" gives 'p'), in
// lower case; null for none. "&&" is a drawn ampersand. The rule is Qt's,
// the one its labels and buttons underline by.
QChar CaptionAccessKey(const QString& caption);

// Pointer shapes as stored: 0 default, 1 arrow, 2 cross, 3 I-beam, 4 icon,
// 5 size, 6 size NE-SW, 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up arrow,
// 11 hourglass, 12 no drop, 13 arrow and hourglass, 14 arrow and question
// mark, 15 size all, 99 custom (the given picture, hot spot top left).
inline constexpr int PointerCustom = 99;
void ApplyMousePointer(QWidget* widget, int shape, const QImage& icon);

} // namespace qv::ui

/*
 * Translates Qt's input values into the numbers the controls report. A single button or a button
 * set becomes a 1/2/4 code, and modifiers become 1/2/4 flags. Qt keys become virtual-key numbers,
 * and key text becomes a character code. A caption yields its access key, and a stored pointer
 * number becomes a cursor on the widget.
 */
#include "platform/ui/ControlInput.h"

#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPixmap>
#include <QWidget>

namespace qv::ui {

// Any button other than left, right and middle, such as the side buttons, gives 0.
int ButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int ButtonsCode(Qt::MouseButtons buttons) {
    int code = 0;
    // The bits combine: left and middle held together give 1 | 4 = 5.
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    // Meta and keypad modifiers are not reported; Ctrl+Alt gives 2 | 4 = 6.
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

int KeyCode(const QKeyEvent& event) {
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return key;   // the same numbers in both numberings
    // F1 is 0x70, so F5 gives 0x74 and F24 gives 0x87.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Keys with no mapping here, punctuation keys included, report 0.
    default: return 0;
    }
}

int KeyAscii(const QKeyEvent& event) {
    // These keys are fixed first because their event text is a control character, which the
    // isPrint test below would turn into 0.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return 13;
    if (event.key() == Qt::Key_Escape) return 27;
    if (event.key() == Qt::Key_Backspace) return 8;
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint()) return 0;
    return text.at(0).unicode();
}

QChar CaptionAccessKey(const QString& caption) {
    const QKeySequence sequence = QKeySequence::mnemonic(caption);
    if (sequence.isEmpty()) return {};
    // The mnemonic comes back as a key combination; key() drops the modifier part before the
    // letter is lower-cased.
    return QChar(static_cast<char16_t>(sequence[0].key())).toLower();
}

void ApplyMousePointer(QWidget* widget, int shape, const QImage& icon) {
    if (!widget) return;
    Qt::CursorShape qt = Qt::ArrowCursor;
    switch (shape) {
    // 0 makes the widget inherit its parent's cursor rather than forcing the arrow.
    case 0: widget->unsetCursor(); return;
    case 1: qt = Qt::ArrowCursor; break;
    case 2: qt = Qt::CrossCursor; break;
    case 3: qt = Qt::IBeamCursor; break;
    // 4 (icon) has no Qt counterpart and shows the arrow.
    case 4: qt = Qt::ArrowCursor; break;
    case 5: qt = Qt::SizeAllCursor; break;
    case 6: qt = Qt::SizeBDiagCursor; break;
    case 7: qt = Qt::SizeVerCursor; break;
    case 8: qt = Qt::SizeFDiagCursor; break;
    case 9: qt = Qt::SizeHorCursor; break;
    case 10: qt = Qt::UpArrowCursor; break;
    case 11: qt = Qt::WaitCursor; break;
    case 12: qt = Qt::ForbiddenCursor; break;
    case 13: qt = Qt::BusyCursor; break;
    case 14: qt = Qt::WhatsThisCursor; break;
    case 15: qt = Qt::SizeAllCursor; break;
    case PointerCustom:
        // A null picture falls back to the inherited cursor.
        if (icon.isNull()) widget->unsetCursor();
        else widget->setCursor(QCursor(QPixmap::fromImage(icon), 0, 0));
        return;
    // Any unknown shape number behaves like 0.
    default: widget->unsetCursor(); return;
    }
    widget->setCursor(QCursor(qt));
}

} // namespace qv::ui

/*
 * Works out what a key pressed in a pick grid does to the search box. KeypadCode maps a keypad
 * press back to its code 96 to 111, and ForwardKeypadKey hands that code to the grid's KeyDown
 * handler. ClassifyGridKey says what a code does, and TypeIntoSearch applies it to the box.
 */
#include "masterdata/PickGridKeys.h"
#include "controls/proxies/vkEntryProxy.h"
#include "platform/ui/ControlInput.h"

#include <QKeyEvent>

namespace masterdata {

namespace {

// The character a key of the numeric keypad or the function row puts into
// the search box: the keypad's digits and signs; none for F1 to F11.
QString KeypadText(int keyCode) {
    // Codes 96 to 105 are keypad digits, so 99 gives "3".
    if (keyCode >= 96 && keyCode <= 105) return QString(QChar(u'0' + (keyCode - 96)));
    switch (keyCode) {
    case 106: return QStringLiteral("*");
    case 107: return QStringLiteral("+");
    case 109: return QStringLiteral("-");
    case 110: return QStringLiteral(".");
    case 111: return QStringLiteral("/");
    default: return QString();
    }
}

} // namespace

GridKey ClassifyGridKey(int code) {
    constexpr int kBackspace = 8, kEnter = 13, kSpace = 32, kF3 = 114, kF4 = 115;
    if (code == kEnter || code == kSpace) return {GridKey::Pick};
    if (code == kBackspace) return {GridKey::Backspace};
    // Letters count only as codes 65 to 90. Codes 97 to 122 fall to the keypad branch, where 99
    // gives "3", while F3 (114) or a code with no keypad text only moves the focus.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return {GridKey::Replace, QString(QChar(static_cast<char16_t>(code)))};
    if (code >= 96 && code <= 122) {
        const QString text = KeypadText(code);
        if (code == kF3 || code == kF4 || text.isEmpty()) return {GridKey::Focus};
        return {GridKey::Replace, text};
    }
    return {GridKey::None};
}

int KeypadCode(const QKeyEvent& event) {
    if (!(event.modifiers() & Qt::KeypadModifier)) return 0;
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

bool ForwardKeypadKey(const QEvent& event, const std::function<void(int&, int)>& keyDown) {
    if (event.type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    int code = KeypadCode(key);
    if (code == 0) return false;
    keyDown(code, qv::ui::ShiftCode(key.modifiers()));
    // True only when the handler zeroed the code it was given.
    return code == 0;
}

void TypeIntoSearch(qv::ctl::vkEntryProxy& box, const QString* text, bool backspace) {
    box.SetFocus();
    if (backspace) {
        const QString now = box.Text();
        if (!now.isEmpty()) box.setText(now.chopped(1));
    } else if (text) {
        box.setText(*text);
    }
    // The caret goes to the end after either edit. Backspace on an empty box only moves the focus.
    box.setSelStart(static_cast<int>(box.Text().size()));
}

} // namespace masterdata

#pragma once
// The keys of a pick grid that send the user back to the search box: what
// a key code puts there, and how the box takes it. Shared by the pick lists
// and the part finder.

#include <QString>
#include <functional>

class QEvent;
class QKeyEvent;
namespace qv::ctl {
class vkEntryProxy;
}

namespace masterdata {

// What a key pressed in a pick grid does to the search box.
struct GridKey {
    enum Kind {
        None,        // not a search key: the grid keeps it
        Pick,        // Enter, Space: as a double-click on the current cell
        Backspace,   // remove the last character
        Focus,       // only move the focus (F3, F4, F1 to F11)
        Replace,     // replace the whole search text by text
    } kind = None;
    QString text{};
};

GridKey ClassifyGridKey(int keyCode);

// The key code of a numeric-keypad key (96 to 111), 0 for any other key:
// the grid reports keypad digits as the main keyboard's and the signs not
// at all.
int KeypadCode(const QKeyEvent& event);

// A keypad key pressed in the grid, handed to the grid's KeyDown handler;
// true when the handler took the key (set its code to 0).
bool ForwardKeypadKey(const QEvent& event, const std::function<void(int&, int)>& keyDown);

// The search box takes the focus and loses its last character (backspace) or
// gets text in place of its own; the caret goes to the end.
void TypeIntoSearch(qv::ctl::vkEntryProxy& box, const QString* text, bool backspace);

} // namespace masterdata

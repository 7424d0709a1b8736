#pragma once
// The keys of a pick grid that send the user back to the search box: what
// a key code puts there. Shared by the pick lists and the part finder.

#include <QString>

class QKeyEvent;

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

} // namespace masterdata

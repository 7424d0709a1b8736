#pragma once
// Where the tab strip puts its tabs, its body and its scroll boxes: which
// tabs are shown from the scroll position, whether they overflow, and the
// rectangle of each. Pure: the control paints from the result.

#include "controls/vkPages/mXPHarlo.h"
#include "controls/vkPages/vkPagesTypes.h"

#include <vector>

namespace vkPages {

// The fields the layout reads and writes between runs.
struct TabLayout {
    int FirstTab = 0;
    int LastTab = 0;
    bool AtEnd = false;
    bool RightHeld = false;
    int MaxTabWidth = 0;
    Rect BodyRect;
    std::vector<Rect> TabRects;   // index 0 unused; up to the last tab laid out

    // The cover over the strip's end with the two scroll boxes (box
    // positions relative to it); shown only when the tabs overflow.
    bool BlankShown = false;
    Rect Blank;
    Rect LeftUp;
    Rect RightDown;
};

// One run of the layout for a client area of width x height pixels.
// widths[i] is the width of tab i (automatic or fixed); widths[0] is unused.
void ArrangeTabs(TabLayout& layout, int width, int height, int alignment, int tabHeight,
                 const std::vector<int>& widths);

// The cover and the boxes alone, as the hover repaint places them.
void ArrangeScrollButtons(TabLayout& layout, int width, int height, int alignment, int tabHeight);

} // namespace vkPages

/*
 * Computes the tab strip's geometry into a TabLayout that the caller keeps between runs.
 * ArrangeTabs clamps the stored scroll position and decides whether the tabs overflow the strip.
 * On overflow it calls ArrangeScrollButtons to place the cover, then counts how many tabs fit in
 * front of the cover. Last it carves the body out of the client area and writes a rectangle for
 * each shown tab. FirstTab persists, so a caller scrolls by changing it and running the layout
 * again.
 */
#include "controls/vkPages/TabLayout.h"

#include <algorithm>

namespace vkPages {

void ArrangeScrollButtons(TabLayout& l, int W, int H, int alignment, int tabHeight) {
    const int s = tabHeight - 4;
    switch (alignment) {
    case tLeft:
    case tRight: {
        const int left = alignment == tLeft ? 0 : W - l.MaxTabWidth;
        // Side strips: the cover is the bottom 46 pixels of the tab column, and holds a 20-pixel
        // up box above a 20-pixel down box.
        l.Blank = Rect{left, H - 46, alignment == tLeft ? l.MaxTabWidth : W, H};
        l.LeftUp = Rect{2, 4, 2 + l.MaxTabWidth - 4, 4 + 20};
        l.RightDown = Rect{2, 46 - 20, 2 + l.MaxTabWidth - 4, 46};
        break;
    }
    default: {
        // The cover always ends at the right edge W. With tabHeight 20 it starts at W-36 and is 36
        // wide, and its two boxes are 16 pixels square, 2 pixels down from its top.
        const int left = W - (2 * tabHeight - 8) - 4;
        const int top = alignment == tBottom ? H - tabHeight : 0;
        l.Blank = Rect{left, top, left + 2 * tabHeight - 4, top + tabHeight};
        const int boxTop = (tabHeight - s) / 2;
        l.LeftUp = Rect{2, boxTop, 2 + s, boxTop + s};
        const int right = l.Blank.width() - s;
        l.RightDown = Rect{right, boxTop, right + s, boxTop + s};
        break;
    }
    }
    l.BlankShown = true;
}

void ArrangeTabs(TabLayout& l, int W, int H, int alignment, int tabHeight, const std::vector<int>& widths) {
    // widths[0] is unused, so count is the number of tabs; an empty vector gives -1 and no loop
    // runs.
    const int count = static_cast<int>(widths.size()) - 1;
    const bool vertical = alignment == tLeft || alignment == tRight;
    if (l.FirstTab == 0) l.FirstTab = 1;
    if (l.LastTab == 0) l.LastTab = 1;
    // The scroll position never runs past the last tab.
    if (count > 0 && l.FirstTab > count) l.FirstTab = count;
    l.BlankShown = false;
    auto w = [&](int i) { return i >= 1 && i <= count ? widths[i] : 0; };

    bool overflow = false;
    if (!vertical) {
        // Each tab costs its width plus a 2-pixel gap after a 2-pixel margin; W 200 with four
        // 60-wide tabs reaches 250 and overflows.
        int total = 2;
        for (int i = 1; i <= count; ++i) {
            total += w(i) + 2;
            if (W < total) overflow = true;
        }
    } else {
        l.MaxTabWidth = 0;
        int total = 2;
        for (int i = 1; i <= count; ++i) {
            l.MaxTabWidth = std::max(l.MaxTabWidth, w(i));
            total += tabHeight + 1;
        }
        overflow = H < total;
    }

    if (!overflow) {
        // Everything fits: show every tab from the first, so none stays
        // scrolled out of reach after the strip has grown.
        l.FirstTab = 1;
        l.LastTab = count;
    } else {
        // In the vertical case MaxTabWidth here is the raw maximum from the overflow pass; the
        // 20-pixel floor is applied only further down.
        ArrangeScrollButtons(l, W, H, alignment, tabHeight);
        // The first tab whose running extent passes the cover's near edge is the last laid out,
        // even though the cover hides part of it. With W 200, tabHeight 20 and 60-wide tabs from
        // tab 1, the limit is 164 and tab 3 (extent 186) is last.
        const int limit = vertical ? l.Blank.Top : l.Blank.Left;
        int sum = 0;
        bool crossed = false;
        for (int i = l.FirstTab; i <= count; ++i) {
            sum += vertical ? tabHeight + 1 : w(i) + 2;
            if (limit < sum) {
                l.RightHeld = true;
                l.LastTab = i;
                l.AtEnd = false;
                crossed = true;
                break;
            }
            l.RightHeld = false;
            l.AtEnd = true;
        }
        // The remaining tabs all fit: the last one is the last shown.
        if (!crossed) l.LastTab = count;
    }

    l.BodyRect = Rect{0, 0, W, H};
    switch (alignment) {
    case tTop: l.BodyRect.Top += tabHeight; break;
    case tBottom: l.BodyRect.Bottom -= tabHeight; break;
    default: {
        l.MaxTabWidth = 0;
        for (int i = 1; i <= count; ++i) l.MaxTabWidth = std::max(l.MaxTabWidth, w(i));
        if (l.MaxTabWidth < 20) l.MaxTabWidth = 20;
        if (alignment == tLeft) l.BodyRect.Left += l.MaxTabWidth;
        else l.BodyRect.Right -= l.MaxTabWidth;
        break;
    }
    }

    // TabRects only grows; entries outside FirstTab..LastTab keep whatever an earlier run wrote.
    if (static_cast<int>(l.TabRects.size()) < l.LastTab + 1) l.TabRects.resize(l.LastTab + 1);
    int pos = 2;
    for (int i = l.FirstTab; i <= l.LastTab && i <= count; ++i) {
        Rect r;
        switch (alignment) {
        case tTop:
            r = Rect{pos, 2, pos + w(i), tabHeight};
            pos += w(i) + 2;
            break;
        case tBottom: {
            // Bottom tabs start 2 pixels above the body's lower edge, so they overlap it.
            const int y0 = l.BodyRect.Bottom - 2;
            r = Rect{pos, y0, pos + w(i), y0 + tabHeight};
            pos += w(i) + 2;
            break;
        }
        case tLeft:
            r = Rect{2, pos, l.MaxTabWidth, pos + tabHeight};
            pos += tabHeight + 1;
            break;
        default: {
            const int x0 = l.BodyRect.Right;
            r = Rect{x0, pos, x0 + l.MaxTabWidth - 2, pos + tabHeight};
            pos += tabHeight + 1;
            break;
        }
        }
        l.TabRects[i] = r;
    }
}

} // namespace vkPages

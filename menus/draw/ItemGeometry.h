#pragma once
// Where the parts of one owner-drawn entry go. Lengths are pixels of a 96 dpi screen and are
// taken to the display's scale, so a menu keeps its proportions (and its icons their room) at
// 150 and 200 %; at 100 % they are the pixels themselves.

#include "platform/gdi/GdiDefs.h"

namespace menus {

// n pixels at the display's scale, rounded to nearest.
int px(int n);

// The geometry of 16-pixel popups (small) or of every other kind (32-pixel popups, the menu
// bar, menus without a size).
struct ItemGeometry {
    bool small = true;

    // Where a highlight starts when the entry shows an icon, from the entry's left.
    int highlightShift() const { return px(small ? 21 : 37); }
    // The icon cell: (L+1, T, L+right, B).
    win::RECT iconCell(const win::RECT& r) const {
        return {r.left + px(1), r.top, r.left + px(small ? 20 : 36), r.bottom};
    }
    // Where a popup entry's text starts.
    int textLeft() const { return px(small ? 23 : 42); }
    // Where the check-mark icon is drawn, from the entry's top-left corner.
    win::POINT checkMarkAt() const {
        return small ? win::POINT{px(-6), px(-4)} : win::POINT{px(2), px(1)};
    }
};

} // namespace menus

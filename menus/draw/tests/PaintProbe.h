#pragma once
// Painting one entry into a tiny bitmap, and reading back where the ink went.

#include "kit/testkit/TinyBitmap.h"
#include "menus/draw/DrawItem.h"
#include "menus/draw/tests/TestMenuHost.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/UiFonts.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace menus::testing {

inline constexpr win::COLORREF kMenuGrey = win::RGB(192, 192, 192);

// Paints record n in rect with the menu font selected, as the platform hands a draw request
// to the form.
inline void paintEntry(MenuHost& host, testkit::TinyBitmap& bitmap, int n, win::RECT rect,
                       win::UINT state, win::UINT action = win::ODA_DRAWENTIRE) {
    const win::HGDIOBJ old = win::SelectObject(bitmap.dc, user::menuFont());
    win::DRAWITEMSTRUCT dis;
    dis.CtlType = win::ODT_MENU;
    dis.itemAction = action;
    dis.itemState = state;
    dis.hDC = bitmap.dc;
    dis.rcItem = rect;
    dis.itemData = static_cast<win::DWORD>(n);
    drawMenuItem(host, dis);
    win::SelectObject(bitmap.dc, old);
}

// The smallest box (inclusive edges) around the pixels of a region that pass the test.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

inline Box inkBox(const testkit::TinyBitmap& bitmap, win::RECT region,
                  const std::function<bool(win::COLORREF)>& ink) {
    Box box;
    for (int y = std::max(region.top, 0); y < std::min<int>(region.bottom, bitmap.height()); ++y) {
        for (int x = std::max(region.left, 0); x < std::min<int>(region.right, bitmap.width());
             ++x) {
            if (ink(bitmap.at(x, y))) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

inline std::function<bool(win::COLORREF)> notColour(win::COLORREF background) {
    return [background](win::COLORREF c) { return c != background; };
}

inline std::function<bool(win::COLORREF)> isColour(win::COLORREF wanted) {
    return [wanted](win::COLORREF c) { return c == wanted; };
}

inline int countColour(const testkit::TinyBitmap& bitmap, win::COLORREF wanted) {
    int n = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            n += bitmap.at(x, y) == wanted ? 1 : 0;
        }
    }
    return n;
}

// A 16 x 16 (or side x side) icon of one opaque colour (0xRRGGBB).
inline win::HICON solidIcon(uint32_t rgb, int side = 16) {
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side, 0xFF000000u | rgb);
    return win::CreateIconFromRGBA(side, side, pixels.data());
}

} // namespace menus::testing

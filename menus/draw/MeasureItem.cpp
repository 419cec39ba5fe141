/*
 * Answers a measure request from the host's state: it first brings the stored width and height up
 * to usable values, then picks the size by currentMenuKind.
 */
#include "menus/draw/MeasureItem.h"

#include "menus/draw/ItemGeometry.h"

#include <algorithm>

namespace menus {

bool measureMenuItem(MenuHost& host, win::MEASUREITEMSTRUCT& mis) {
    ControlState& s = host.state();
    if (s.currentMenuWidth == 0) {
        s.currentMenuWidth = kDefaultMenuWidth;
    }
    // The floor is scaled as well: at 150 % a text height of 22 is raised to 30.
    s.itemHeight = std::max(s.itemHeight, static_cast<int16_t>(px(kMinimumItemHeight)));
    if (mis.CtlType != win::ODT_MENU) {
        return false;
    }
    // Negative widths become 0, because the cast to unsigned would turn them into huge ones.
    const auto width = [](int w) { return static_cast<win::UINT>(std::max(w, 0)); };
    const auto height = static_cast<win::UINT>(s.itemHeight);
    switch (s.currentMenuKind) {
    case 1:
        mis.itemWidth = width(px(s.currentMenuWidth));
        mis.itemHeight = height;
        break;
    case 2:
        mis.itemWidth = width(px(s.currentMenuWidth));
        mis.itemHeight = static_cast<win::UINT>(px(kLargeItemHeight));
        break;
    default: {
        const MenuItemRecord* r = host.items().at(static_cast<int>(mis.itemData));
        if (!r) {
            return true; // a record outside the table: the request keeps the system's size
        }
        mis.itemWidth = width(r->menuWidthx);
        mis.itemHeight = height;
        break;
    }
    }
    return true;
}

} // namespace menus

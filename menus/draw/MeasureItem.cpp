#include "menus/draw/MeasureItem.h"

#include <algorithm>

namespace menus {

bool measureMenuItem(MenuHost& host, win::MEASUREITEMSTRUCT& mis) {
    ControlState& s = host.state();
    if (s.currentMenuWidth == 0) {
        s.currentMenuWidth = kDefaultMenuWidth;
    }
    s.itemHeight = std::max(s.itemHeight, kMinimumItemHeight);
    if (mis.CtlType != win::ODT_MENU) {
        return false;
    }
    const auto width = [](int16_t w) { return static_cast<win::UINT>(std::max<int16_t>(w, 0)); };
    const auto height = static_cast<win::UINT>(s.itemHeight);
    switch (s.currentMenuKind) {
    case 1:
        mis.itemWidth = width(s.currentMenuWidth);
        mis.itemHeight = height;
        break;
    case 2:
        mis.itemWidth = width(s.currentMenuWidth);
        mis.itemHeight = kLargeItemHeight;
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

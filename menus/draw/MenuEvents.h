#pragma once
// The two events of the control as the form's messages and painting raise them: MenuHelp for
// one record (its menu, command number, identifier and help text) or cleared, and Click for
// one record.

#include "menus/model/MenuRecords.h"

namespace menus {

// Raises MenuHelp for item record n; nothing when the record does not exist.
inline void raiseMenuHelpFor(MenuHost& host, int n) {
    if (const MenuItemRecord* r = host.items().at(n)) {
        const MenuItemRecord copy = *r; // a handler may change the tables
        host.raiseMenuHelp(copy.ownerMenu, copy.menuCommandNum, copy.menuId, copy.menuSelection);
    }
}

inline void raiseClearedMenuHelp(MenuHost& host) {
    host.raiseMenuHelp(-1, -1, -1, std::string());
}

} // namespace menus

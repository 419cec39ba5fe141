/*
 * Keeps the current menu's data in ControlState and turns commands and mnemonic keys into Click
 * events. Opening a popup or moving the selection goes through takeCurrentMenu, and the menu
 * number it stores limits the entries onMenuChar searches. So a popup has to be announced before
 * its keys can find the right entries.
 */
#include "menus/hook/MenuMessages.h"

#include "menus/draw/MenuEvents.h"
#include "platform/user/MenuCalls.h"

#include <cctype>

namespace menus {

namespace {

// The answer to WM_MENUCHAR carries the action in its high word and the position in its low word;
// MNC_EXECUTE is 2, so position 3 gives 0x20003.
constexpr win::LRESULT kExecute = static_cast<win::LRESULT>(win::MNC_EXECUTE) << 16;

char upper(char c) {
    // toupper is undefined for negative values other than EOF, which a plain char above 127 may
    // be.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string upper(std::string text) {
    for (char& c : text) {
        c = upper(c);
    }
    return text;
}

bool fitsSigned16(win::WPARAM value) {
    return value <= 0x7FFF;
}

} // namespace

void takeCurrentMenu(MenuHost& host, win::HMENU popup) {
    MenuTable& menus = host.menus();
    for (int n = 0; n < menus.size(); ++n) {
        const MenuRecord& m = *menus.at(n);
        if (m.menuHandle == popup) {
            ControlState& s = host.state();
            s.currentMenuKind = m.iconSize;
            s.currentMenuWidth = m.menuWidth;
            s.currentMenuIndex = static_cast<int16_t>(n);
            return;
        }
    }
}

void onInitMenuPopup(MenuHost& host, win::WPARAM popup) {
    // endHotTracking only compares this with zero; the next WM_MENUSELECT overwrites it.
    host.state().menuOpen = 2000;
    takeCurrentMenu(host, win::HMENU(popup));
}

void onMenuSelect(MenuHost& host, win::LPARAM menu) {
    host.state().menuOpen = static_cast<int32_t>(menu);
    // Also when the menu closes (no menu): the first record without a menu then becomes
    // current, and with its size 0 the bar's entries are measured by their own widths again
    // when the bar is laid out next.
    takeCurrentMenu(host, win::HMENU(static_cast<uint32_t>(menu)));
    raiseMenuHelpFor(host, shared().lastDrawnItem);
}

void onCommand(MenuHost& host, win::WPARAM command) {
    // System commands come through here as well: SC_RESTORE is 0xF120, or 61728, and is dropped
    // instead of being cut to a negative number.
    if (!fitsSigned16(command)) {
        return;
    }
    const MenuItemRecord* r = host.items().at(static_cast<int>(command));
    if (r) {
        const int16_t owner = r->ownerMenu;
        const int16_t id = r->menuId;
        host.raiseClick(owner, static_cast<int16_t>(command), id);
    }
}

bool onMenuChar(MenuHost& host, win::HWND form, win::WPARAM wParam, win::LPARAM menu,
                win::LRESULT& retVal) {
    retVal = 0;
    const char c = upper(static_cast<char>(wParam & 0xFF));
    const std::string wanted{'&', c};
    bool barMatch = false;
    const MenuTable& menus = host.menus();
    const bool onBar = win::GetMenu(form).value == static_cast<uint32_t>(menu);
    for (int n = 0; onBar && n < menus.size(); ++n) {
        const MenuRecord& m = *menus.at(n);
        if (upper(m.title).find(wanted) != std::string::npos) {
            retVal = m.barPosition + kExecute; // the last title that matches wins
            barMatch = true;
        }
    }
    if (barMatch) {
        // With false the message goes on down the chain, but the hook still returns retVal as the
        // answer, not what the procedures below say.
        return false;
    }
    const ItemTable& items = host.items();
    const int16_t current = host.state().currentMenuIndex;
    for (int n = 0; n < items.size(); ++n) {
        const MenuItemRecord& r = *items.at(n);
        // An entry counts only if its mnemonic is exactly one character. Unlike the titles, the
        // first match wins.
        if (r.menuTopLevel || r.ownerMenu != current || r.mnemonic.size() != 1 ||
            upper(r.mnemonic[0]) != c) {
            continue;
        }
        // Copied out before the event, because its handler may end the control and the record with
        // it.
        const int16_t owner = r.ownerMenu;
        const int16_t command = r.menuCommandNum;
        const int16_t id = r.menuId;
        retVal = command + kExecute;
        host.raiseClick(owner, command, id);
        return true;
    }
    return false;
}

} // namespace menus

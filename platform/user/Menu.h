#pragma once
// Menus as the platform keeps them: a menu bar or a popup, its items with their type, state,
// command identifier, text, item data and the popup they open. The layout of the items (their
// rectangles) is filled in by the menu bar and popup layouts.

#include "platform/user/MenuDefs.h"

#include <string>
#include <vector>

namespace user {

struct MenuItem {
    win::UINT type = 0;  // MF_OWNERDRAW, MF_SEPARATOR, MF_MENUBARBREAK, MF_MENUBREAK, MF_POPUP
    win::UINT state = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE, MF_DEFAULT
    win::UINT id = 0;
    win::HMENU subMenu;
    std::string text;
    win::DWORD itemData = 0;
    win::RECT rect;         // bar: window coordinates of its window; popup: the popup's client area
    int shortcutOffset = 0; // where the text after a TAB starts, from rect.left

    bool ownerDrawn() const { return (type & win::MF_OWNERDRAW) != 0; }
    bool separator() const { return (type & win::MF_SEPARATOR) != 0; }
    bool disabled() const { return (state & (win::MF_GRAYED | win::MF_DISABLED)) != 0; }
    bool grayed() const { return (state & win::MF_GRAYED) != 0; }
    bool checked() const { return (state & win::MF_CHECKED) != 0; }
    bool opensPopup() const { return static_cast<bool>(subMenu); }
    // Items that keyboard navigation may land on.
    bool selectable() const { return !separator(); }
};

struct Menu {
    win::HMENU handle;
    bool popup = false;  // made by CreatePopupMenu
    bool system = false; // a window's system menu
    std::vector<MenuItem> items;
    win::HWND barWindow;   // the window that shows it as its menu bar
    win::HWND popupWindow; // the window that shows it while it is open
    bool layoutValid = false;
    int layoutWidth = 0; // menu bar: the width it was laid out for
    int barHeight = 0;   // menu bar: the height of its rows
    win::SIZE popupSize; // popup: the size of its window
};

Menu* findMenu(win::HMENU menu);
win::HMENU addMenu(bool popup);
void removeMenu(win::HMENU menu);
size_t liveMenuCount();

// The item addressed by position or command identifier (MF_BYPOSITION / MF_BYCOMMAND). A
// command is looked for in nested popups too; owner is set to the menu that holds it.
MenuItem* findItem(win::HMENU menu, win::UINT item, win::UINT flags, Menu** owner = nullptr,
                   int* position = nullptr);

// A change to a menu's items: the window that shows it must lay it out again.
void menuChanged(Menu& menu);

// The mnemonic of a menu text: the character after the first single '&', 0 when none.
char mnemonicOf(const std::string& text);

} // namespace user

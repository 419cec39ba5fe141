/*
 * Keeps the menus in one table and turns their handles into Menu pointers. Items are found by
 * position in a single menu or by command id through its nested popups. After a change,
 * menuChanged drops the stored layout and tells the window whose bar shows the menu.
 */
#include "platform/gdi/HandleTable.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuBar.h"
#include "platform/user/Window.h"

#include <cctype>

namespace user {

namespace {

constexpr uint32_t kMenuTableTag = 6;

gdi::HandleTable<Menu>& menus() {
    static gdi::HandleTable<Menu> table{kMenuTableTag};
    return table;
}

MenuItem* findByCommand(Menu& menu, win::UINT id, Menu** owner, int* position, int depth) {
    // Nested popups could refer to each other; a depth limit keeps a cycle from recursing
    // without end.
    if (depth > 16) {
        return nullptr;
    }
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        // Items that open popups never match by id; the search goes into their popup instead,
        // before later items, so the first match in that order wins.
        if (!item.opensPopup() && item.id == id) {
            if (owner) {
                *owner = &menu;
            }
            if (position) {
                *position = static_cast<int>(i);
            }
            return &item;
        }
        if (Menu* sub = findMenu(item.subMenu)) {
            if (MenuItem* found = findByCommand(*sub, id, owner, position, depth + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

Menu* findMenu(win::HMENU menu) {
    return menus().peek(menu.value);
}

win::HMENU addMenu(bool popup) {
    auto menu = std::make_shared<Menu>();
    menu->popup = popup;
    // Taken before the move empties the shared pointer, because the handle to store in the menu is
    // known only after add.
    Menu* raw = menu.get();
    win::HMENU handle{menus().add(std::move(menu))};
    raw->handle = handle;
    return handle;
}

void removeMenu(win::HMENU menu) {
    menus().remove(menu.value);
}

size_t liveMenuCount() {
    return menus().size();
}

// On success owner and position describe the menu that directly holds the item, which may be a
// nested popup; on failure they stay untouched.
MenuItem* findItem(win::HMENU handle, win::UINT item, win::UINT flags, Menu** owner,
                   int* position) {
    Menu* menu = findMenu(handle);
    if (!menu) {
        return nullptr;
    }
    if (flags & win::MF_BYPOSITION) {
        if (item >= menu->items.size()) {
            return nullptr;
        }
        if (owner) {
            *owner = menu;
        }
        if (position) {
            *position = static_cast<int>(item);
        }
        return &menu->items[item];
    }
    return findByCommand(*menu, item, owner, position, 0);
}

void menuChanged(Menu& menu) {
    menu.layoutValid = false;
    // The recorded window may have since been given another menu, so its bar is updated only if it
    // still uses this one.
    if (Window* w = findWindow(menu.barWindow); w && w->menu == menu.handle) {
        menuBarChanged(*w);
    }
}

// A doubled ampersand is a literal one and is skipped: A && &B gives B. An ampersand at the very
// end marks nothing.
char mnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] != '&') {
                return text[i + 1];
            }
            ++i;
        }
    }
    return 0;
}

} // namespace user

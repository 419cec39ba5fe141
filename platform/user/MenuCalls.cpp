/*
 * Implements the Win32 menu calls on top of the platform's menu table: creating and destroying
 * menus, editing and querying their items, and attaching a menu to a window. An editing call finds
 * its item with findItem, which also yields the menu that really holds it, changes the item there
 * and reports that owner to menuChanged so that it is laid out again. New items are built by
 * makeItem after popupUsable has accepted the popup handle. Lookups that fail change no menu and
 * return the call's failure value.
 */
#include "platform/user/MenuCalls.h"

#include "platform/user/FrameMetrics.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuBar.h"
#include "platform/user/PopupLayout.h"
#include "platform/user/SystemMenu.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <cstring>

namespace user {

namespace {

// MF_POPUP is left out on purpose: whether an item opens a popup is told by its subMenu alone, and
// GetMenuState adds the flag back.
constexpr win::UINT kTypeBits = win::MF_OWNERDRAW | win::MF_SEPARATOR | win::MF_MENUBARBREAK |
                                win::MF_MENUBREAK | win::MF_BITMAP | win::MF_RIGHTJUSTIFY;
// The states SetMenuItemInfoA accepts. makeItem takes the same ones except MF_HILITE, so a new
// item never starts highlighted.
constexpr win::UINT kStateBits =
    win::MF_GRAYED | win::MF_DISABLED | win::MF_CHECKED | win::MF_HILITE | win::MF_DEFAULT;

struct ItemContent {
    const char* text = nullptr;
    win::DWORD itemData = 0;
};

// MF_POPUP decides how idNewItem is read: as the handle of a popup, leaving the id 0, or as the
// command identifier. Text is kept only for items that are neither owner-drawn nor separators,
// item data only for owner-drawn ones.
MenuItem makeItem(win::UINT flags, win::UINT idNewItem, const ItemContent& content) {
    MenuItem item;
    item.type = flags & kTypeBits;
    item.state = flags & (win::MF_GRAYED | win::MF_DISABLED | win::MF_CHECKED | win::MF_DEFAULT);
    if (flags & win::MF_POPUP) {
        item.subMenu = win::HMENU{idNewItem};
    } else {
        item.id = idNewItem;
    }
    if (item.ownerDrawn()) {
        item.itemData = content.itemData;
    } else if (!item.separator() && content.text) {
        item.text = content.text;
    }
    return item;
}

// Without MF_POPUP there is no handle to check. With it, the popup must be a live menu other than
// the one it is being put into.
bool popupUsable(win::UINT flags, win::UINT idNewItem, win::HMENU parent) {
    if (!(flags & win::MF_POPUP)) {
        return true;
    }
    win::HMENU sub{idNewItem};
    return sub != parent && findMenu(sub) != nullptr;
}

win::BOOL appendItem(win::HMENU handle, win::UINT flags, win::UINT idNewItem,
                     const ItemContent& content) {
    Menu* menu = findMenu(handle);
    if (!menu || !popupUsable(flags, idNewItem, handle)) {
        return 0;
    }
    menu->items.push_back(makeItem(flags, idNewItem, content));
    menuChanged(*menu);
    return 1;
}

// The flags serve twice, for finding the old item and for describing the new one. The item is
// replaced whole, so state or text that the call does not give again is lost.
win::BOOL modifyItem(win::HMENU handle, win::UINT position, win::UINT flags, win::UINT idNewItem,
                     const ItemContent& content) {
    Menu* owner = nullptr;
    MenuItem* item = findItem(handle, position, flags, &owner);
    if (!item || !popupUsable(flags, idNewItem, owner->handle)) {
        return 0;
    }
    MenuItem replacement = makeItem(flags, idNewItem, content);
    // A popup that the item no longer opens goes with the old item.
    if (item->subMenu && item->subMenu != replacement.subMenu) {
        win::DestroyMenu(item->subMenu);
    }
    // The old place stands until the next layout gives the new item its own.
    replacement.rect = item->rect;
    *item = std::move(replacement);
    menuChanged(*owner);
    return 1;
}

win::BOOL takeOutItem(win::HMENU handle, win::UINT position, win::UINT flags, bool destroyPopup) {
    Menu* owner = nullptr;
    int index = -1;
    MenuItem* item = findItem(handle, position, flags, &owner, &index);
    if (!item) {
        return 0;
    }
    // Read before the erase, which ends the item's life. Without destroyPopup the popup stays a
    // live menu that the caller must destroy or attach again.
    win::HMENU sub = item->subMenu;
    owner->items.erase(owner->items.begin() + index);
    if (destroyPopup && sub) {
        win::DestroyMenu(sub);
    }
    menuChanged(*owner);
    return 1;
}

// Destroys a menu and then the popups below it, down to depth 16. The popup handles are collected
// first because the item list goes with the menu; a popup listed twice is simply not found the
// second time.
void destroyMenuTree(win::HMENU handle, int depth) {
    Menu* menu = findMenu(handle);
    if (!menu || depth > 16) {
        return;
    }
    std::vector<win::HMENU> subs;
    for (const MenuItem& item : menu->items) {
        if (item.subMenu) {
            subs.push_back(item.subMenu);
        }
    }
    // barWindow can be out of date, since SetMenu does not clear it on the menu it replaces. Only
    // a window that still shows this menu loses its bar and has its client area computed again.
    if (Window* w = findWindow(menu->barWindow); w && w->menu == handle) {
        w->menu = {};
        updateClientRect(*w);
    }
    removeMenu(handle);
    for (win::HMENU sub : subs) {
        destroyMenuTree(sub, depth + 1);
    }
}

// maxCount includes the terminating zero, the result does not: "Open" with maxCount 3 writes "Op"
// and returns 2. A null buffer asks for the full length, here 4.
int copyText(const std::string& text, char* buffer, int maxCount) {
    if (!buffer) {
        return static_cast<int>(text.size());
    }
    if (maxCount <= 0) {
        return 0;
    }
    size_t n = std::min(text.size(), static_cast<size_t>(maxCount - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

} // namespace

} // namespace user

namespace win {

HMENU CreateMenu() {
    return user::addMenu(false);
}

HMENU CreatePopupMenu() {
    return user::addMenu(true);
}

BOOL DestroyMenu(HMENU menu) {
    if (!user::findMenu(menu)) {
        return 0;
    }
    user::destroyMenuTree(menu, 0);
    return 1;
}

BOOL IsMenu(HMENU menu) {
    return user::findMenu(menu) ? 1 : 0;
}

HMENU GetMenu(HWND hwnd) {
    const user::Window* w = user::findWindow(hwnd);
    return w && !w->isChild() ? w->menu : HMENU{};
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    user::Window* w = user::findWindow(hwnd);
    user::Menu* m = user::findMenu(menu);
    if (!w || w->isChild() || (menu && !m)) {
        return 0;
    }
    // An empty handle takes the bar away. The menu shown before is not destroyed and remains the
    // caller's to destroy.
    w->menu = menu;
    if (m) {
        m->barWindow = hwnd;
        m->layoutValid = false;
    }
    user::refreshMenuBar(*w);
    return 1;
}

BOOL DrawMenuBar(HWND hwnd) {
    user::Window* w = user::findWindow(hwnd);
    if (!w || !w->menu) {
        return 0;
    }
    if (user::Menu* m = user::findMenu(w->menu)) {
        // Forces the items to be measured again even if the width is the same.
        m->layoutValid = false;
    }
    user::refreshMenuBar(*w);
    return 1;
}

HMENU GetSubMenu(HMENU menu, int position) {
    user::Menu* m = user::findMenu(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) {
        return {};
    }
    return m->items[static_cast<size_t>(position)].subMenu;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return {};
    }
    if (revert) {
        if (w->sysMenu) {
            DestroyMenu(w->sysMenu);
            w->sysMenu = {};
        }
        return {};
    }
    // The menu is made on first request and kept. Looking it up, instead of testing for an empty
    // handle, also replaces one the program has destroyed.
    if (!user::findMenu(w->sysMenu)) {
        w->sysMenu = user::makeSystemMenu(*w);
    }
    return w->sysMenu;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT idNewItem, const char* text) {
    return user::appendItem(menu, flags, idNewItem, {text, 0});
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT idNewItem, LONG itemData) {
    return user::appendItem(menu, flags, idNewItem, {nullptr, static_cast<DWORD>(itemData)});
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, const char* text) {
    user::Menu* owner = user::findMenu(menu);
    int index = static_cast<int>(owner ? owner->items.size() : 0);
    // The new item goes in front of the one found, and by command that may be in a nested popup,
    // to which owner then points. In a menu of three items, position 2 inserts before the third,
    // while 0xFFFFFFFF skips the search and appends at index 3.
    if (position != 0xFFFFFFFFu && !user::findItem(menu, position, flags, &owner, &index)) {
        return 0;
    }
    if (!owner || !user::popupUsable(flags, idNewItem, owner->handle)) {
        return 0;
    }
    owner->items.insert(owner->items.begin() + index, user::makeItem(flags, idNewItem, {text, 0}));
    user::menuChanged(*owner);
    return 1;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, const char* text) {
    return user::modifyItem(menu, position, flags, idNewItem, {text, 0});
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, LONG itemData) {
    return user::modifyItem(menu, position, flags, idNewItem,
                            {nullptr, static_cast<DWORD>(itemData)});
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return user::takeOutItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return user::takeOutItem(menu, position, flags, false);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    user::Menu* owner = nullptr;
    user::MenuItem* it = user::findItem(menu, item, enable, &owner);
    if (!it) {
        return 0xFFFFFFFFu;
    }
    UINT previous = it->state & (MF_GRAYED | MF_DISABLED);
    // The one argument carries both the lookup flag and the new state; with neither bit set the
    // item becomes enabled.
    it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    user::menuChanged(*owner);
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    user::Menu* owner = nullptr;
    user::MenuItem* it = user::findItem(menu, item, check, &owner);
    if (!it) {
        return 0xFFFFFFFFu;
    }
    DWORD previous = it->state & MF_CHECKED;
    it->state = (it->state & ~MF_CHECKED) | (check & MF_CHECKED);
    user::menuChanged(*owner);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    user::MenuItem* it = user::findItem(menu, item, flags);
    if (!it) {
        return 0xFFFFFFFFu;
    }
    UINT state = it->type | it->state;
    if (user::Menu* sub = user::findMenu(it->subMenu)) {
        // For an item with a popup the low byte holds the flags and the next byte the popup's item
        // count, capped at 255. A grayed item whose popup has 3 items gives 0x311. Masking to the
        // low byte keeps higher type bits out of the count.
        UINT count = static_cast<UINT>(std::min<size_t>(sub->items.size(), 0xFF));
        return (count << 8) | ((state | MF_POPUP) & 0xFF);
    }
    return state;
}

int GetMenuItemCount(HMENU menu) {
    user::Menu* m = user::findMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    user::Menu* m = user::findMenu(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) {
        return 0xFFFFFFFFu;
    }
    const user::MenuItem& item = m->items[static_cast<size_t>(position)];
    return item.opensPopup() ? 0xFFFFFFFFu : item.id;
}

int GetMenuStringA(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags) {
    user::MenuItem* it = user::findItem(menu, item, flags);
    if (!it) {
        if (buffer && maxCount > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return user::copyText(it->text, buffer, maxCount);
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info) {
    user::MenuItem* it = user::findItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!it || !info) {
        return 0;
    }
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) {
        info->fType = it->type;
    }
    if (info->fMask & MIIM_STATE) {
        info->fState = it->state;
    }
    if (info->fMask & MIIM_ID) {
        info->wID = it->id;
    }
    if (info->fMask & MIIM_SUBMENU) {
        info->hSubMenu = it->subMenu;
    }
    if (info->fMask & MIIM_DATA) {
        info->dwItemData = it->itemData;
    }
    if (info->fMask & (MIIM_TYPE | MIIM_STRING)) {
        if (it->separator() || (it->ownerDrawn() && !(info->fMask & MIIM_STRING))) {
            // On entry cch is the buffer's size with the terminating zero, on return the length
            // without it. A caller can therefore ask without a buffer first, get 4 for "Open", and
            // call again with 5.
            info->cch = 0;
        } else if (info->dwTypeData && info->cch > 0) {
            info->cch = static_cast<UINT>(
                user::copyText(it->text, info->dwTypeData, static_cast<int>(info->cch)));
        } else {
            info->cch = static_cast<UINT>(it->text.size());
        }
    }
    return 1;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    user::Menu* owner = nullptr;
    user::MenuItem* it =
        user::findItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &owner);
    if (!it || !info) {
        return 0;
    }
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) {
        it->type = info->fType & user::kTypeBits;
    }
    if (info->fMask & MIIM_STATE) {
        it->state = info->fState & user::kStateBits;
    }
    if (info->fMask & MIIM_ID) {
        it->id = info->wID;
    }
    // A dead handle is ignored while the other fields still apply; an empty one detaches the
    // popup. Unlike modifyItem, this does not destroy the popup that was there.
    if ((info->fMask & MIIM_SUBMENU) && (!info->hSubMenu || user::findMenu(info->hSubMenu))) {
        it->subMenu = info->hSubMenu;
    }
    if (info->fMask & MIIM_DATA) {
        it->itemData = info->dwItemData;
    }
    if ((info->fMask & (MIIM_TYPE | MIIM_STRING)) && info->dwTypeData) {
        it->text = info->dwTypeData;
    }
    user::menuChanged(*owner);
    return 1;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* rect) {
    user::Menu* m = user::findMenu(menu);
    if (!m || !rect || position >= m->items.size()) {
        return 0;
    }
    user::Window* w = user::findWindow(hwnd);
    // Bar items are placed relative to the window, popup items to the popup's client area, so each
    // kind has its own conversion to screen coordinates.
    if (w && w->menu == menu) {
        return user::barItemScreenRect(*w, static_cast<int>(position), rect) ? 1 : 0;
    }
    return user::popupItemScreenRect(*m, static_cast<int>(position), rect) ? 1 : 0;
}

} // namespace win

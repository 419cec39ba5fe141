#pragma once
// The menu calls: building and changing menus, reading their items, attaching a menu bar to a
// window, the system menu, and showing a popup menu.

#include "platform/user/MenuDefs.h"

namespace win {

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the popups its items open.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL DrawMenuBar(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
// revert FALSE: the window's own copy of the system menu, made on first use; TRUE: the copy is
// thrown away and 0 returned.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// With MF_POPUP, idNewItem is the value of the popup's handle. With MF_OWNERDRAW the item data
// takes the place of the text.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT idNewItem, const char* text);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT idNewItem, LONG itemData);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, const char* text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, const char* text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT idNewItem, LONG itemData);
// DeleteMenu destroys the popup an item opens; RemoveMenu keeps it.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);

// Return the previous state (MF_GRAYED/MF_DISABLED, MF_CHECKED), or 0xFFFFFFFF when the item
// does not exist.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// The item's flags; for an item that opens a popup, the popup's item count in bits 8..15 and
// the flags in bits 0..7. 0xFFFFFFFF when the item does not exist.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// 0xFFFFFFFF for an item that opens a popup or a position that does not exist.
UINT GetMenuItemID(HMENU menu, int position);
// Copies at most maxCount - 1 characters and a NUL; returns the characters copied (the text's
// length when buffer is null).
int GetMenuStringA(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
// The item's rectangle in screen coordinates: of a menu bar item of hwnd's menu, or of an item
// of a popup that is open.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* rect);

// Shows the popup at (x, y) and tracks it until an item is chosen or the menu is dismissed.
// With TPM_RETURNCMD returns the chosen command (0 for none) instead of posting WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* ignored);

} // namespace win

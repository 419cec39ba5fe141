#pragma once
// Layout of a popup menu: items stacked in columns (MF_MENUBREAK and MF_MENUBARBREAK start a
// new one), each column as wide as its widest item, text items with a shortcut column; the
// popup's window adds a raised border around them.

#include "platform/user/Menu.h"

namespace user {

// Measures the items (owner-drawn ones through WM_MEASUREITEM to owner) and places them in the
// popup's client coordinates; sets menu.popupSize.
void layoutPopup(Menu& menu, win::HWND owner);
int popupBorder();
bool popupItemScreenRect(const Menu& menu, int index, win::RECT* rect);
// The item of an open popup under a screen point, -1 for none.
int popupItemAt(const Menu& menu, win::POINT screen);

} // namespace user

#pragma once
// The window that shows an open popup menu (class "#32768"): a topmost popup that never takes
// the activation, paints its border and items, and keeps the highlighted item.

#include "platform/user/Menu.h"

namespace user {

void registerPopupMenuClass();
// Shows a menu that has been laid out (layoutPopup) with its top-left corner at a screen point,
// moved to stay on the screen, and paints it at once.
win::HWND openPopupWindow(Menu& menu, win::HWND owner, win::POINT topLeft);
void closePopupWindow(win::HMENU menu);
// Moves the highlight, repainting the item that loses it and the one that gets it.
void setPopupSelection(win::HMENU menu, int index);
int popupSelection(win::HMENU menu);
// The etched lines between the columns of MF_MENUBARBREAK items.
void paintColumnBars(win::HDC hdc, win::HMENU menu);

} // namespace user

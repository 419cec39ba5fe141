#pragma once
// What the control does with the form's menu messages, apart from measuring, painting and the
// menu bar's hot tracking. Each function may raise an event; the host's handler may end the
// control, so callers touch nothing of it afterwards.

#include "menus/model/MenuRecords.h"
#include "platform/user/UserDefs.h"

namespace menus {

// Looks the popup up among the menu records; on a match its size, width and number become the
// current menu's. A popup that is no menu record (a nested popup) changes nothing.
void takeCurrentMenu(MenuHost& host, win::HMENU popup);

void onInitMenuPopup(MenuHost& host, win::WPARAM popup);
void onMenuSelect(MenuHost& host, win::LPARAM menu);

// A command: Click for the record of that number, when the number fits 16 signed bits.
void onCommand(MenuHost& host, win::WPARAM command);

// The mnemonic search for a key typed in `menu` of the form. True when an entry of the open
// popup was chosen: the answer is in retVal and the message must not be passed on. Otherwise
// retVal holds the menu bar position to open (or 0) and the message is passed on. Titles are
// searched only for a key typed on the menu bar: the answer names a position in the menu the
// key was typed in, and a title's bar position would choose an unrelated entry of a popup.
bool onMenuChar(MenuHost& host, win::HWND form, win::WPARAM wParam, win::LPARAM menu,
                win::LRESULT& retVal);

} // namespace menus

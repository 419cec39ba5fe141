#pragma once
// Drawing one menu item, in a menu bar or a popup: owner-drawn items through WM_DRAWITEM to the
// owner window, the others in the classic look (highlight bar, grey text with a white shadow
// for disabled items, check mark, popup arrow, shortcut column).

#include "platform/user/Menu.h"

namespace user {

struct ItemPaint {
    const Menu* menu = nullptr;
    int index = 0;
    win::HDC hdc;
    win::HWND owner; // receives WM_DRAWITEM for owner-drawn items
    bool selected = false;
    bool inBar = false;
    win::UINT action = win::ODA_DRAWENTIRE;
};

void paintMenuItem(const ItemPaint& paint);

// Measures an owner-drawn item through WM_MEASUREITEM to its owner; the result includes the
// space the system adds beside every owner-drawn item.
win::SIZE measureOwnerDrawnItem(const MenuItem& item, win::HWND owner);
// Width and height of a text, with its mnemonic marker removed, in the menu font.
win::SIZE menuTextSize(const std::string& text);
// Space the system adds to an owner-drawn item's measured width.
int ownerDrawnExtraWidth();

} // namespace user

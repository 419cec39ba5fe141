#pragma once
// Painting one owner-drawn entry of the form's menus, as the form's draw request asks: the
// highlight or the menu's background, the entry's icon or check mark in its cell, and its
// caption and shortcut in its own colour and font.

#include "menus/model/MenuRecords.h"
#include "platform/user/MenuDefs.h"

namespace menus {

// Paints the entry whose record number is the request's item data; nothing when there is no
// such record. Raises MenuHelp for an entry painted highlighted.
void drawMenuItem(MenuHost& host, const win::DRAWITEMSTRUCT& dis);

} // namespace menus

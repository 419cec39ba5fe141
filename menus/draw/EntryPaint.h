#pragma once
// One entry being painted: its record, where it is, its state, and the steps after the
// background (the picture in the icon cell, the text).

#include "menus/draw/ItemGeometry.h"
#include "menus/model/MenuRecords.h"
#include "platform/user/MenuDefs.h"

namespace menus {

struct EntryPaint {
    win::HDC hdc;
    win::RECT rect;          // as received
    const MenuItemRecord* r; // looked up again after every event
    ItemGeometry geometry;
    bool selected = false;
    bool disabled = false;
    bool selectAction = false; // the request only changes the selection (ODA_SELECT)

    bool bar() const { return r->menuTopLevel; }
    // The record holds an icon handle or a marker drawn in the icon cell.
    bool hasIcon() const { return r->menuIcon != kNoIcon && r->menuIcon != 0; }
};

// The entry's icon (or its file's shell icon) in the icon cell.
void paintEntryIcon(const EntryPaint& p);
// The sunken cell and the check-mark icon of a checked entry.
void paintEntryCheckMark(const EntryPaint& p);
// Caption and shortcut, with the disabled look, the pressed menu-bar look, or plain.
void paintEntryText(const EntryPaint& p);

} // namespace menus

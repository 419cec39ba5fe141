#pragma once
// Capture of a form's menu: the menu-bar entries and then the entries of their popups become
// owner-drawn entries whose item data is their record number, and the records take what the
// menu says (captions, shortcuts, check and disabled state) plus the icons their saved values
// name. The numbering is a stored format: bar entries first (0 .. n-1), then each popup's
// entries in order, a nested popup's entries right after the entry that opens it, and one
// unused number after each popup of the bar.

#include "menus/model/MenuRecords.h"

#include <string>
#include <vector>

namespace menus {

// The file a record's icon comes from: its own file, else record 0's when it shares that file,
// else the system icon library; files are named relative to the system directory.
std::string iconSourceOf(const ItemTable& items, int record, const std::string& systemDir);

// The character after the first "&" of a menu text; empty when there is none.
std::string mnemonicOf(const std::string& text);

class MenuCapture {
public:
    MenuCapture(ItemTable& items, MenuTable& menus, ControlState& state)
        : items_(items), menus_(menus), state_(state) {}

    // Pass 1: the menu bar's entries become owner-drawn popup entries (records 0 .. n-1).
    void convertBar(win::HWND form);
    // Pass 2: the popups' entries, numbered from state.nextItem. False when it needed a record
    // beyond the end of the item table: the pass ends there, leaving the rest of the menu as it
    // was, and writes no design-time file.
    bool convertPopups(win::HWND form, bool writeDesignFile);

    // The menu outline pass 2 built.
    const std::vector<std::string>& outline() const { return outline_; }

private:
    struct Entry {
        win::HMENU menu;
        int position = 0;
        int bar = 0;     // the bar position whose popup holds it
        int16_t command; // MenuCommandNum
        bool nested = false;
    };
    // One popup entry (steps shared by the popup and its nested popups); false: past the table.
    bool convertEntry(const Entry& e, win::HMENU& nestedPopup);
    int32_t extract(int record, bool large);

    ItemTable& items_;
    MenuTable& menus_;
    ControlState& state_;
    std::vector<std::string> outline_;
};

} // namespace menus

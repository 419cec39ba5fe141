// Menus built in code: registering popups as menu records, adding owner-drawn entries, showing,
// enabling, checking and renaming entries, and the list-box helpers of the property page.
#include "menus/control/Plumet.h"
#include "menus/model/Capture.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/shell/ShellIcons.h"
#include "platform/user/User.h"

#include <array>

namespace menus {

using container::Variant;

namespace {

// Strips only the space character, so tabs stay, and a string of nothing but spaces gives an empty
// one. For "  a b " the first kept index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters
// remain: "a b".
std::string trimSpaces(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A null list reads as -1, the same as a list with nothing selected, so the range checks in insert
// and remove turn away both cases.
int16_t listIndexOf(const container::ObjectRef& list) {
    return list ? list->get("ListIndex").toInteger() : int16_t{-1};
}

// The position of the entry of `menu` whose item data is `data`; -1 when none.
int positionOfData(win::HMENU menu, int data) {
    // For an invalid menu the count is -1, so the loop does not run and the result is -1.
    const int n = win::GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        win::MENUITEMINFOA info;
        info.fMask = win::MIIM_DATA;
        if (win::GetMenuItemInfoA(menu, static_cast<win::UINT>(i), 1, &info) &&
            static_cast<int>(info.dwItemData) == data) {
            return i;
        }
    }
    return -1;
}

} // namespace

// Shared last step of the three functions below. A negative number skips the table and just hands
// the handle back; otherwise the record is made if needed and its handle, icon size and width are
// overwritten.
win::HMENU Plumet::registerMenu(int16_t menuNum, win::HMENU handle, int16_t iconSize,
                                int16_t width) {
    if (menuNum < 0) {
        return handle;
    }
    MenuRecord& m = menus_.ensure(menuNum);
    m.menuHandle = handle;
    m.iconSize = iconSize;
    m.menuWidth = width;
    return handle;
}

win::HMENU Plumet::createFormMenu(int16_t menuNum, int16_t iconSize, int16_t width) {
    const win::HMENU popup = win::CreatePopupMenu();
    // Only popups created here enter this set; the form's own menus and its system menu are
    // registered without it.
    state_.createdMenus.insert(popup.value);
    return registerMenu(menuNum, popup, iconSize, width);
}

win::HMENU Plumet::getFormMenu(int16_t menuNum, int16_t iconSize, int16_t width) {
    // The number does double duty: it is the zero-based position of the submenu on the form's menu
    // bar and also the number of the record that will hold it.
    return registerMenu(menuNum, win::GetSubMenu(win::GetMenu(state_.formWindow), menuNum),
                        iconSize, width);
}

win::HMENU Plumet::getFormSystemMenu(int16_t menuNum, int16_t iconSize, int16_t width) {
    // Passing 0 asks for the window's own modifiable copy of the system menu; a nonzero value
    // would reset that menu to the default instead.
    return registerMenu(menuNum, win::GetSystemMenu(state_.formWindow, 0), iconSize, width);
}

void Plumet::destroyPopUp(int16_t menuNum) {
    if (const MenuRecord* m = menus_.at(menuNum); m != nullptr && m->menuHandle) {
        win::DestroyMenu(m->menuHandle);
        state_.createdMenus.erase(m->menuHandle.value);
    }
}

// Size 2 takes the large icon, any other size the small one, and an empty file name falls back to
// the shell library. Each icon obtained is kept in extractedIcons and becomes lastIcon. When
// nothing is extracted, the result is the handle of the latest earlier extraction, not 0.
int32_t Plumet::extractFor(int16_t k, int16_t iconNum, const std::string& file, bool displayIcon) {
    const std::string shellLibrary = shared().systemDir + "\\Shell32.dll";
    win::HICON icon;
    auto take = [&](const std::string& from, bool large) {
        if (win::ExtractIconExA(from, iconNum, large ? &icon : nullptr, large ? nullptr : &icon,
                                1) == 0) {
            icon = {};
        }
    };
    if (k == 2) {
        if (file.empty()) {
            take(shellLibrary, true);
        } else if (displayIcon) {
            win::WORD index = 0;
            // The icon number plays no part here: the icon is the one the shell associates with
            // the file, and index only gives the call somewhere to write.
            icon = win::ExtractAssociatedIconA({}, trimSpaces(file), &index);
        } else {
            take(file, true);
        }
    } else if (file.empty()) {
        take(shellLibrary, false);
    } else if (k != 1 || iconNum != kShellIcon) {
        take(file, false);
    }
    if (icon) {
        state_.extractedIcons.push_back(icon);
        state_.lastIcon = static_cast<int32_t>(icon.value);
    }
    return state_.lastIcon;
}

void Plumet::addMenuItems(int16_t menuNum, int16_t commandNum, int16_t id,
                          const std::string& caption, int16_t iconNumInFile, int32_t sepBar,
                          const AddItemOptions& o) {
    const MenuRecord* m = menus_.at(menuNum);
    const win::HMENU h = m != nullptr ? m->menuHandle : win::HMENU{};
    const int16_t k = m != nullptr ? m->iconSize : int16_t{0};
    // The record must exist before it is looked up and filled below. A negative command number
    // gets no record, so the function stops after appending the entry and extracting the icon.
    if (commandNum >= 0) {
        items_.ensure(commandNum);
    }
    const auto command = static_cast<win::UINT>(commandNum);
    // A submenu takes precedence over sepBar. Owner-drawn entries carry the command number as item
    // data, which is how drawMenuItem finds the record: command 7 paints from record 7. For a
    // submenu the id argument holds the popup's handle, so item data is its only link to the
    // record.
    if (o.popUp) {
        win::AppendMenuA(h, win::MF_OWNERDRAW | win::MF_POPUP, o.popUp.value,
                         win::LONG{commandNum});
    } else if (sepBar == 1) {
        // A plain separator is drawn by the system and has neither command id nor item data, so it
        // cannot be traced back to its record.
        win::AppendMenuA(h, win::MF_SEPARATOR, 0, nullptr);
    } else if (sepBar == 2) {
        win::AppendMenuA(h, win::MF_OWNERDRAW | win::MF_MENUBARBREAK, command,
                         win::LONG{commandNum});
    } else {
        win::AppendMenuA(h, win::MF_OWNERDRAW, command, win::LONG{commandNum});
    }
    // This runs after the append, so in a menu that was empty the entry at position 0 is the one
    // just added.
    if (o.removeFirstItem) {
        win::DeleteMenu(h, 0, win::MF_BYPOSITION);
    }
    const int32_t icon = extractFor(k, iconNumInFile, o.fileToExtractIconFrom, o.displayIcon);
    MenuItemRecord* r = items_.at(commandNum);
    if (r == nullptr) {
        return;
    }
    r->menuCaption = caption;
    // The order of these choices matters. kNoIcon wins over the shell marker, which needs
    // displayIcon and size 1, and the extracted handle comes last. After that loadFromOther
    // replaces any of them, and a checked entry replaces even that with the check marker.
    r->menuIcon = iconNumInFile == kNoIcon ? kNoIcon : o.displayIcon && k == 1 ? kShellIcon : icon;
    if (o.loadFromOther) {
        r->menuIcon = *o.loadFromOther;
    }
    r->mnemonic = mnemonicOf(caption);
    r->menuSelection = o.hilightText;
    r->menuFile = o.fileToExtractIconFrom;
    r->menuDisplay = o.displayIcon;
    r->menuBold = o.bold;
    r->menuItalic = o.italic;
    r->menuColor = o.textColor;
    r->menuIconSize = k;
    r->menuChecked = o.checked;
    if (o.checked) {
        r->menuIcon = kCheckedIcon;
        // The entry itself shows the check too, so painting (which follows the entry's state)
        // keeps it.
        win::CheckMenuItem(h, command, win::MF_BYCOMMAND | win::MF_CHECKED);
    }
    r->menuCommandNum = commandNum;
    // Owner menu and id together form the key that addressed() searches for when an entry is not
    // named by its command number.
    r->ownerMenu = menuNum;
    r->menuId = id;
}

// Here 2 means by position and 1 by command id; any other value removes nothing. Only the menu
// entry goes. Its record stays in the table, so the numbers of other records do not shift.
void Plumet::removeMenuItem(int16_t menuNum, int16_t item, int16_t positionInMenu) {
    const MenuRecord* m = menus_.at(menuNum);
    if (m == nullptr) {
        return;
    }
    if (positionInMenu == 2) {
        win::DeleteMenu(m->menuHandle, static_cast<win::UINT>(item), win::MF_BYPOSITION);
    } else if (positionInMenu == 1) {
        win::DeleteMenu(m->menuHandle, static_cast<win::UINT>(item), win::MF_BYCOMMAND);
    }
}

void Plumet::popMenuUp(const container::ObjectRef& lineUpTo, int16_t menuNum, int16_t alignment,
                       int16_t x, int16_t y) {
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    const win::HWND form = state_.formWindow;
    // The form must be in the foreground before the popup is tracked, or the menu would not close
    // when the user clicks outside it.
    win::SetForegroundWindow(form);
    const MenuRecord* m = menus_.at(menuNum);
    // Stays empty when the alignment is unknown or the control has no usable window, and then no
    // menu appears. All three sources give screen coordinates or are passed on as such, which is
    // what TrackPopupMenu expects.
    std::optional<win::POINT> at;
    if (alignment == int16_t(MenuOptions::AlignToControl) && lineUpTo) {
        try {
            win::RECT r{};
            const auto hwnd = win::HWND(static_cast<uint32_t>(lineUpTo->get("hWnd").toLong()));
            if (win::GetWindowRect(hwnd, &r)) {
                // The menu's top left corner goes to the control's bottom left corner, so it opens
                // directly below.
                at = win::POINT{r.left, r.bottom};
            }
        } catch (const win::RuntimeError&) {
            // An object without a window: nothing to line the menu up to.
        }
    } else if (alignment == int16_t(MenuOptions::MoveToXYCoordinates)) {
        at = win::POINT{x, y};
    } else if (alignment == int16_t(MenuOptions::MouseCoordinates)) {
        at = cursor;
    }
    if (at && m != nullptr) {
        win::TrackPopupMenu(m->menuHandle, win::TPM_RIGHTBUTTON, at->x, at->y, 0, form, nullptr);
    }
    win::SetForegroundWindow(form);
}

void Plumet::enableMenuItem(int16_t menu, int16_t item, int16_t positionInMenu, bool topLevel,
                            bool refresh, bool enable) {
    win::HMENU target;
    // For a top-level entry the item is looked up on the menu bar and the menu number is ignored.
    if (topLevel) {
        target = win::GetMenu(state_.formWindow);
    } else if (const MenuRecord* m = menus_.at(menu)) {
        target = m->menuHandle;
    }
    // Only 1 selects by command id; every other value counts as a position, unlike in
    // removeMenuItem.
    const win::UINT by = positionInMenu == 1 ? win::MF_BYCOMMAND : win::MF_BYPOSITION;
    win::EnableMenuItem(target, static_cast<win::UINT>(item),
                        by | (enable ? win::MF_ENABLED : win::MF_GRAYED));
    // Changing an entry's state does not redraw the menu bar, so the whole window frame is asked
    // to repaint. Popups need no such step because they are painted when opened.
    if (topLevel && refresh) {
        win::SendMessageA(state_.formWindow, win::WM_NCPAINT, 1, 0);
    }
}

// A command number names exactly one record and raises when there is none. Otherwise every record
// with this owner and id is returned, which may be several or none. The pointers lead into the
// table itself, so use them before records are inserted or erased.
std::vector<MenuItemRecord*> Plumet::addressed(int16_t menu, int16_t item, int16_t positionInMenu) {
    std::vector<MenuItemRecord*> found;
    if (positionInMenu == int16_t(MenuItemPosition::CommandNum)) {
        MenuItemRecord* r = items_.at(item);
        if (r == nullptr) {
            throw win::RuntimeError(win::err::SubscriptOutOfRange);
        }
        found.push_back(r);
        return found;
    }
    for (int n = 0; n < items_.size(); ++n) {
        MenuItemRecord* r = items_.at(n);
        if (r->ownerMenu == menu && r->menuId == item) {
            found.push_back(r);
        }
    }
    return found;
}

void Plumet::checkMenu(int16_t menu, int16_t item, int16_t positionInMenu, bool checked) {
    std::vector<MenuItemRecord*> records;
    // An unknown command number is ignored here, whereas isChecked, getCaption and setCaption let
    // the error reach the caller.
    try {
        records = addressed(menu, item, positionInMenu);
    } catch (const win::RuntimeError&) {
        return;
    }
    const MenuRecord* m = menus_.at(menu);
    for (MenuItemRecord* r : records) {
        r->menuChecked = checked;
        // Unchecking leaves the entry without an icon; the one it had before being checked is not
        // brought back.
        r->menuIcon = checked ? kCheckedIcon : kNoIcon;
        if (m == nullptr) {
            continue;
        }
        // The entry's own check state follows, so painting keeps what the record says.
        const int number = static_cast<int>(r - items_.at(0));
        // The number is the record's index, found by pointer distance from record 0, and equals
        // the item data set by addMenuItems. Searching by data also finds submenu entries, which
        // have no command id to search for.
        const int pos = positionOfData(m->menuHandle, number);
        if (pos >= 0) {
            win::CheckMenuItem(m->menuHandle, static_cast<win::UINT>(pos),
                               win::MF_BYPOSITION |
                                   (checked ? win::MF_CHECKED : win::MF_UNCHECKED));
        }
    }
}

bool Plumet::isChecked(int16_t menu, int16_t item, int16_t positionInMenu) {
    const auto records = addressed(menu, item, positionInMenu);
    // When several records match, the last one answers; with no match the entry counts as
    // unchecked.
    return !records.empty() && records.back()->menuChecked;
}

std::string Plumet::getCaption(int16_t menu, int16_t item, int16_t positionInMenu) {
    const auto records = addressed(menu, item, positionInMenu);
    return records.empty() ? std::string() : records.back()->menuCaption;
}

void Plumet::setCaption(int16_t menu, int16_t item, int16_t positionInMenu,
                        const std::string& text) {
    for (MenuItemRecord* r : addressed(menu, item, positionInMenu)) {
        r->menuCaption = text;
    }
}

void Plumet::setIcon(int16_t item, const Variant& pic) {
    MenuItemRecord* r = items_.at(item);
    if (r == nullptr) {
        return;
    }
    try {
        // Accepts either a picture object, read through its Handle, or a plain number.
        r->menuIcon = pic.isObject() ? pic.toObject()->get("Handle").toLong() : pic.toLong();
    } catch (const win::RuntimeError&) {
        // A value that is no icon handle leaves the record as it was.
    }
}

int32_t Plumet::getMenuHwnd(int16_t menuNum) {
    const MenuRecord* m = menus_.at(menuNum);
    return m != nullptr ? static_cast<int32_t>(m->menuHandle.value) : 0;
}

int32_t Plumet::getSubMenuHwnd(int16_t menuNum) {
    // Reads the form's menu bar by position and does not consult the record table, unlike
    // getMenuHwnd.
    return static_cast<int32_t>(win::GetSubMenu(win::GetMenu(state_.formWindow), menuNum).value);
}

std::string Plumet::getMenuFile(int16_t commandNum) {
    const MenuItemRecord* r = items_.at(commandNum);
    return r != nullptr ? r->menuFile : std::string();
}

void Plumet::insert(const container::ObjectRef& list) {
    const int16_t p = listIndexOf(list);
    // An index equal to the table size is allowed and appends: with 5 records, 5 is accepted and 6
    // raises, as does -1 for no selection.
    if (p < 0 || p > items_.size()) {
        throw win::RuntimeError(win::err::SubscriptOutOfRange);
    }
    // The records from p on move up by one; record p keeps what the reset leaves alone.
    MenuItemRecord fresh = p < items_.size() ? *items_.at(p) : MenuItemRecord{};
    fresh.menuCaption.clear();
    fresh.menuTopLevel = false;
    fresh.menuBold = false;
    fresh.menuChecked = false;
    fresh.menuDisplay = false;
    fresh.menuColor = 0;
    fresh.menuIconSize = 1;
    fresh.menuWidthx = 0;
    fresh.separator = 0;
    fresh.menuOrder = p;
    fresh.menuCommandNum = p;
    items_.insertAt(p, std::move(fresh));
    // The blank row goes in at the same index as the record, keeping row p and record p paired.
    std::vector<Variant> args{Variant(std::string()), Variant(p)};
    list->call("AddItem", args);
    list->let("ListIndex", Variant(p));
}

void Plumet::remove(const container::ObjectRef& list) {
    try {
        const int16_t p = listIndexOf(list);
        if (p < 0 || p >= items_.size()) {
            return;
        }
        // The record is erased first, so it stays gone even if the list then refuses to remove its
        // row.
        items_.eraseAt(p);
        std::vector<Variant> args{Variant(p)};
        list->call("RemoveItem", args);
        list->let("ListIndex", Variant(p));
    } catch (const win::RuntimeError&) {
        // Failures are skipped: the list may already be shorter than the table.
    }
}

// Writes the form's menu to the list, three levels deep, with dashes marking the depth. A bar
// entry "File" at position 0 spanning 8 to 40 becomes "File, 0, 8, 40"; deeper lines show an id in
// place of the position.
void Plumet::getFormInfo(const container::ObjectRef& list) {
    const container::ObjectRef form = site() != nullptr ? site()->parentForm() : nullptr;
    if (!form || !list) {
        throw win::RuntimeError(win::err::ObjectNotSet);
    }
    const auto hwnd = win::HWND(static_cast<uint32_t>(form->get("hWnd").toLong()));
    list->call("Clear");
    auto text = [](win::HMENU menu, int pos) {
        // Holds 49 characters and the terminator, so longer captions are cut.
        std::array<char, 50> buffer{};
        const int n = win::GetMenuStringA(menu, static_cast<win::UINT>(pos), buffer.data(),
                                          static_cast<int>(buffer.size()), win::MF_BYPOSITION);
        return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
    };
    auto add = [&](const std::string& line, win::HMENU menu, int pos) {
        // Zeroed first, so an entry whose rectangle cannot be read is listed with 0, 0.
        win::RECT r{};
        win::GetMenuItemRect(hwnd, menu, static_cast<win::UINT>(pos), &r);
        std::vector<Variant> args{
            Variant(line + ", " + std::to_string(r.left) + ", " + std::to_string(r.right))};
        list->call("AddItem", args);
    };
    const win::HMENU bar = win::GetMenu(hwnd);
    for (int p = 0; p < win::GetMenuItemCount(bar); ++p) {
        add(text(bar, p) + ", " + std::to_string(p), bar, p);
        const win::HMENU popup = win::GetSubMenu(bar, p);
        // An entry without a submenu gives a null handle and a count of -1, so this loop, like the
        // nested one, is skipped.
        for (int j = 0; j < win::GetMenuItemCount(popup); ++j) {
            const win::HMENU nested = win::GetSubMenu(popup, j);
            // An entry that opens a submenu has no command id, so a number is made up from its
            // position: j = 2 under p = 1 gives 103. It is not unique, since j = 1 under p = 2
            // gives the same.
            const long id = nested ? j + p + 100 : static_cast<long>(win::GetMenuItemID(popup, j));
            add("---" + text(popup, j) + ", " + std::to_string(id), popup, j);
            for (int i = 0; i < win::GetMenuItemCount(nested); ++i) {
                add("------" + text(nested, i) + ", " +
                        std::to_string(win::GetMenuItemID(nested, i)),
                    nested, i);
            }
        }
    }
}

} // namespace menus

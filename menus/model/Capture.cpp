/*
 * Turns a form's existing menu into owner-drawn entries whose item data is a record number, and
 * copies what the menu said into those records. convertBar has to run first: it restarts
 * state_.nextItem at 0 and fills in the captions and icon sizes that convertPopups reads while
 * numbering on from there. Both passes read text, state and submenu from an entry before replacing
 * it. Icons pass through state_.lastIcon, which keeps its value when an extraction gives nothing,
 * so the passes reset it between entries or popups.
 */
#include "menus/model/Capture.h"

#include "menus/model/DesignFile.h"
#include "platform/shell/ShellIcons.h"
#include "platform/user/MenuCalls.h"

#include <array>
#include <cstring>

namespace menus {

namespace {

// GetMenuState reports failure with all bits set, which unfiltered would read as greyed, checked
// and a separator at once.
constexpr win::UINT kFailed = 0xFFFFFFFFu;

// A state read that failed (a position past the end) carries no bits.
win::UINT stateOf(win::HMENU menu, int position) {
    const win::UINT s =
        win::GetMenuState(menu, static_cast<win::UINT>(position), win::MF_BYPOSITION);
    return s == kFailed ? 0 : s;
}

// The buffer holds 49 characters and the terminator, so a longer text is cut. A failed read gives
// an empty string, which is what the extra position after a popup yields.
std::string menuString(win::HMENU menu, int position) {
    std::array<char, 50> buffer{};
    const int n = win::GetMenuStringA(menu, static_cast<win::UINT>(position), buffer.data(),
                                      static_cast<int>(buffer.size()), win::MF_BYPOSITION);
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

std::string barCaption(win::HMENU bar, int position) {
    std::array<char, 32> buffer{};
    win::MENUITEMINFOA info;
    info.fMask = win::MIIM_TYPE;
    info.dwTypeData = buffer.data();
    info.cch = buffer.size();
    if (!win::GetMenuItemInfoA(bar, static_cast<win::UINT>(position), 1, &info)) {
        return {};
    }
    // strnlen keeps the read inside the buffer even if no terminator was written.
    return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

} // namespace

// "Save &As" gives "A"; an "&" that ends the text gives an empty string, like a text without one.
std::string mnemonicOf(const std::string& text) {
    const size_t amp = text.find('&');
    return amp == std::string::npos || amp + 1 >= text.size() ? std::string()
                                                              : text.substr(amp + 1, 1);
}

std::string iconSourceOf(const ItemTable& items, int record, const std::string& systemDir) {
    const MenuItemRecord* r = items.at(record);
    const MenuItemRecord* first = items.at(0);
    if (r != nullptr && !r->menuFile.empty()) {
        return systemDir + "\\" + r->menuFile;
    }
    if (r != nullptr && first != nullptr && !first->menuFile.empty() && r->sameIconFile) {
        return systemDir + "\\" + first->menuFile;
    }
    return systemDir + "\\Shell32.dll";
}

// Returns state_.lastIcon whether or not this call changed it: with no record or no icon in the
// file, the caller gets the previous value back. Each new handle is also added to extractedIcons,
// since lastIcon remembers just the latest.
int32_t MenuCapture::extract(int record, bool large) {
    const MenuItemRecord* r = items_.at(record);
    if (r == nullptr) {
        return state_.lastIcon;
    }
    win::HICON icon;
    const std::string file = iconSourceOf(items_, record, shared().systemDir);
    // One of the two pointers is null, so a single icon of the wanted size is extracted.
    const win::UINT n = win::ExtractIconExA(file, r->menuIconNum, large ? &icon : nullptr,
                                            large ? nullptr : &icon, 1);
    if (n > 0 && icon) {
        state_.extractedIcons.push_back(icon);
        state_.lastIcon = static_cast<int32_t>(icon.value);
    }
    return state_.lastIcon;
}

// Owner-drawn copies are appended behind the originals, which are removed afterwards. With three
// entries, the originals stay at positions 0 to 2 while the copies take 3 to 5, so every read by
// position in the loop still meets an original.
void MenuCapture::convertBar(win::HWND form) {
    state_.nextItem = 0;
    const win::HMENU bar = win::GetMenu(form);
    const int n = win::GetMenuItemCount(bar);
    for (int p = 0; p < n; ++p) {
        const std::string caption = barCaption(bar, p);
        const win::HMENU popup = win::GetSubMenu(bar, p);
        win::RECT rect{};
        win::GetMenuItemRect(form, bar, static_cast<win::UINT>(p), &rect);
        MenuItemRecord* rec = items_.at(p);
        if (rec != nullptr) {
            rec->menuCaption = caption;
            rec->menuTopLevel = true;
        }
        if (MenuRecord* m = menus_.at(p)) {
            m->barPosition = static_cast<int16_t>(p);
            m->menuHandle = popup;
            m->title = caption;
            if (rec != nullptr) {
                const bool big = rec->menuIconSize == 2;
                m->iconSize = big ? 2 : 1;
                // A width saved in the record wins; otherwise 140 goes with large icons and 120
                // with small ones.
                m->menuWidth = rec->popupWidth != 0 ? rec->popupWidth : (big ? 140 : 120);
            }
        }
        if (rec != nullptr) {
            rec->menuOrder = static_cast<int16_t>(p);
            if (rec->menuIconNum != kNoIcon) {
                rec->menuIcon = extract(p, false);
                rec->menuWidthx = static_cast<int16_t>(rect.width());
            } else {
                rec->menuIcon = kNoIcon;
                // An entry without an icon is recorded 14 pixels narrower than its measured
                // rectangle: 60 becomes 46.
                rec->menuWidthx = static_cast<int16_t>(rect.width() - 14);
            }
            rec->mnemonic = mnemonicOf(caption);
            rec->ownerMenu = static_cast<int16_t>(p);
        }
        const win::UINT state = stateOf(bar, p);
        if (popup) {
            win::AppendMenuA(bar, win::MF_OWNERDRAW | win::MF_POPUP, popup.value,
                             static_cast<win::LONG>(p));
        } else {
            // A bar entry that is a command of its own keeps its command; dropping it (as an
            // append of a popup entry without a popup would) would lose it from the bar.
            win::AppendMenuA(bar, win::MF_OWNERDRAW, win::GetMenuItemID(bar, p),
                             static_cast<win::LONG>(p));
        }
        // The copy was appended without its disabled state. It is the last entry now, hence count
        // - 1.
        if ((state & win::MF_GRAYED) != 0) {
            win::EnableMenuItem(bar, static_cast<win::UINT>(win::GetMenuItemCount(bar) - 1),
                                win::MF_BYPOSITION | win::MF_GRAYED);
        }
        ++state_.nextItem;
        state_.lastIcon = kNoIcon;
    }
    // Position 0 is removed each time because the rest move up. RemoveMenu detaches a popup
    // without destroying it, and the copies still use those popups.
    for (int p = 0; p < n; ++p) {
        win::RemoveMenu(bar, 0, win::MF_BYPOSITION);
    }
}

// Takes record number state_.nextItem and advances it on success. The table check comes before any
// change, so a false result leaves this entry untouched.
bool MenuCapture::convertEntry(const Entry& e, win::HMENU& nestedPopup) {
    const int r = state_.nextItem;
    MenuItemRecord* rec = items_.at(r);
    nestedPopup = {};
    if (rec == nullptr) {
        return false;
    }
    const auto pos = static_cast<win::UINT>(e.position);
    const std::string text = menuString(e.menu, e.position);
    const win::UINT state = stateOf(e.menu, e.position);
    // One nested level is followed: an entry already inside a nested popup is not looked into
    // further.
    const win::HMENU sub = e.nested ? win::HMENU{} : win::GetSubMenu(e.menu, e.position);
    const win::UINT column = rec->separator == 2 ? win::MF_MENUBARBREAK : 0;
    if (sub) {
        win::ModifyMenuA(e.menu, pos,
                         win::MF_BYPOSITION | win::MF_OWNERDRAW | win::MF_POPUP | column, sub.value,
                         static_cast<win::LONG>(r));
        nestedPopup = sub;
    } else {
        win::ModifyMenuA(e.menu, pos, win::MF_BYPOSITION | win::MF_OWNERDRAW | column,
                         win::GetMenuItemID(e.menu, e.position), static_cast<win::LONG>(r));
    }
    if ((state & win::MF_GRAYED) != 0) {
        win::EnableMenuItem(e.menu, pos, win::MF_BYPOSITION | win::MF_GRAYED);
    }
    if ((state & win::MF_CHECKED) != 0) {
        // The change above cleared the entry's own check; painting follows the entry's state,
        // so it is set again, or the first paint would take the check mark away.
        win::CheckMenuItem(e.menu, pos, win::MF_BYPOSITION | win::MF_CHECKED);
        rec->menuChecked = true;
        rec->menuIcon = kCheckedIcon;
    }
    // Separators go back to being plain, not owner-drawn, yet still use up a record number.
    if ((state & win::MF_SEPARATOR) != 0) {
        win::ModifyMenuA(e.menu, pos, win::MF_BYPOSITION | win::MF_SEPARATOR, 0, nullptr);
    }
    if (rec->menuIconNum == kNoIcon) {
        rec->menuIcon = kNoIcon;
    }
    rec->ownerMenu = static_cast<int16_t>(e.bar);
    if (rec->menuIconNum != kNoIcon) {
        const MenuRecord* m = menus_.at(e.bar);
        if (m != nullptr && (m->iconSize == 1 || m->iconSize == 2)) {
            extract(r, m->iconSize == 2);
        }
    }
    rec->menuCaption = text;
    // A checked record keeps the check icon set above instead of the extracted one.
    if (!rec->menuChecked) {
        rec->menuIcon = state_.lastIcon;
    }
    rec->menuOrder = static_cast<int16_t>(r);
    // Repeated because the assignment above may have copied lastIcon into a record that names no
    // icon.
    if (rec->menuIconNum == kNoIcon) {
        rec->menuIcon = kNoIcon;
    }
    // "Save\tCtrl+S" becomes caption "Save" and shortcut "Ctrl+S", padded with four spaces, or two
    // when bold. Nested entries get no padding, and without a tab the record's shortcut is left
    // alone.
    const size_t tab = text.find('\t');
    if (tab != std::string::npos) {
        rec->menuCaption = text.substr(0, tab);
        rec->shortcut = text.substr(tab + 1);
        if (!e.nested) {
            rec->shortcut += rec->menuBold ? "  " : "    ";
        }
    }
    rec->mnemonic = mnemonicOf(text);
    rec->menuTopLevel = false;
    rec->menuCommandNum = e.command;
    rec->menuId = static_cast<int16_t>(r);
    const MenuItemRecord* barRec = items_.at(e.bar);
    rec->menuWidthx = barRec != nullptr ? barRec->popupWidth : int16_t{0};
    ++state_.nextItem;
    // Six dashes mark a nested entry, three a direct one. Direct entries with no text, such as the
    // extra position after a popup, stay out of the outline.
    if (e.nested) {
        outline_.push_back("------" + text);
    } else if (!text.empty()) {
        outline_.push_back("---" + text);
    }
    return true;
}

// With three bar titles (records 0 to 2) and four entries in the first popup, those take 3 to 6,
// the extra position takes 7, and the second popup starts at 8.
bool MenuCapture::convertPopups(win::HWND form, bool writeDesignFile) {
    outline_.clear();
    const win::HMENU bar = win::GetMenu(form);
    const int n = win::GetMenuItemCount(bar);
    for (int p = 0; p < n; ++p) {
        state_.lastIcon = kNoIcon;
        const MenuItemRecord* barRec = items_.at(p);
        if (barRec == nullptr) {
            return false;
        }
        outline_.push_back(barRec->menuCaption);
        const win::HMENU popup = win::GetSubMenu(bar, p);
        const int m = win::GetMenuItemCount(popup);
        // One position past the popup's end: the calls on it fail, but it takes a number.
        for (int j = 0; j <= m; ++j) {
            win::HMENU nested;
            // Direct entries use their position as command number; nested ones below are given the
            // position of the entry that opens them.
            const Entry entry{popup, j, p, static_cast<int16_t>(j), false};
            if (!convertEntry(entry, nested)) {
                return false;
            }
            const int k = nested ? win::GetMenuItemCount(nested) : 0;
            for (int i = 0; i < k; ++i) {
                // Reset for each nested entry, so one whose extraction yields nothing does not
                // show its neighbour's icon.
                state_.lastIcon = kNoIcon;
                win::HMENU ignored;
                if (!convertEntry({nested, i, p, static_cast<int16_t>(j), true}, ignored)) {
                    return false;
                }
            }
        }
    }
    if (writeDesignFile && !outline_.empty()) {
        std::vector<std::string> captions;
        // Missing records add an empty caption, keeping each index equal to its record number.
        for (int k = 0; k < state_.nextItem; ++k) {
            const MenuItemRecord* r = items_.at(k);
            captions.push_back(r != nullptr ? r->menuCaption : std::string());
        }
        // The qualifier is needed because the bool parameter hides the function of the same name.
        menus::writeDesignFile(shared().formName, state_.nextItem, captions, outline_);
    }
    return true;
}

} // namespace menus

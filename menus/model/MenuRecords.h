#pragma once
// The two tables the owner-draw menu control draws from: one record per menu entry and one per
// popup menu the control serves. Record numbers are a stored format: saved forms bind their
// per-entry values to them, so the numbering rules of the capture must not change.

#include "platform/kernel/Handles.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace menus {

// Icon markers held in MenuItemRecord::menuIcon instead of an icon handle.
inline constexpr int32_t kNoIcon = -1;
inline constexpr int32_t kShellIcon = 1000;   // draw the small shell icon of menuFile
inline constexpr int32_t kCheckedIcon = 2000; // draw the check mark

enum class SeparatorType : int32_t { None = 0, HorzSeparator = 1, NewVertColumn = 2 };
enum class MenuType : int16_t { IconSize16 = 1, IconSize32 = 2 };

struct MenuItemRecord {
    int16_t popupWidth = 0;
    std::string menuCaption;
    int32_t menuIcon = 0; // an icon handle's value or one of the markers above
    std::string menuSelection;
    std::string menuFile;
    bool menuDisplay = false;
    bool menuBold = false;
    bool menuItalic = false;
    uint32_t menuColor = 0; // OLE colour
    int32_t menuIconSize = 0;
    std::string mnemonic;
    int16_t menuCommandNum = 0;
    int16_t ownerMenu = 0;
    int16_t menuId = 0;
    bool menuTopLevel = false;
    int16_t menuWidthx = 0;
    bool menuChecked = false;
    int16_t menuIconNum = 0;
    int16_t menuOrder = 0;
    bool addToSystem = false;
    int32_t separator = 0; // SeparatorType
    bool popChild = false;
    std::string shortcut;
    bool sameIconFile = false;
};

struct MenuRecord {
    std::string title;
    int16_t iconSize = 0;
    int16_t menuWidth = 0;
    win::HMENU menuHandle;
    int16_t barPosition = 0;
};

// A growable table numbered from 0. Loading creates numbers 0 to 100; an operation addressing a
// higher number enlarges it first (ensure), keeping the contents. at() is for reads and for
// operations that must skip a number outside the table: it gives nullptr there.
template <class Record> class RecordTable {
public:
    static constexpr int kLoadedLast = 100;

    void createLoaded() { records_.assign(kLoadedLast + 1, Record{}); }
    bool exists() const { return !records_.empty(); }
    int size() const { return static_cast<int>(records_.size()); }
    Record* at(int n) { return n >= 0 && n < size() ? &records_[static_cast<size_t>(n)] : nullptr; }
    const Record* at(int n) const {
        return n >= 0 && n < size() ? &records_[static_cast<size_t>(n)] : nullptr;
    }
    Record& ensure(int n) {
        if (n >= size())
            records_.resize(static_cast<size_t>(n) + 1);
        return records_[static_cast<size_t>(n)];
    }
    void clear() { records_.clear(); }
    // A fresh record at n, the records from n on moving up by one (n at most size()).
    void insertAt(int n, Record r = {}) { records_.insert(records_.begin() + n, std::move(r)); }
    // Removes record n, the records after it moving down by one.
    void eraseAt(int n) { records_.erase(records_.begin() + n); }

private:
    std::vector<Record> records_;
};

using ItemTable = RecordTable<MenuItemRecord>;
using MenuTable = RecordTable<MenuRecord>;

// Values every instance of the control in one process shares.
struct SharedValues {
    int16_t currentItem = 0;
    std::string systemDir;
    std::string windowsDir;
    std::string formName;
    int16_t lastDrawnItem = 0;
};
SharedValues& shared();

// One control's state besides its tables, used by capture, the form hook and painting.
struct ControlState {
    win::HWND formWindow;
    bool hooked = false; // the form's procedure is replaced (PrevWndProc not empty)
    int16_t nextItem = 0;
    int32_t lastIcon = kNoIcon;
    int16_t currentMenuKind = 0;
    int16_t currentMenuWidth = 0;
    int16_t currentMenuIndex = 0;
    int16_t itemHeight = 0;
    int32_t menuOpen = 0;
    int16_t menuItemCount = 10;
    bool appPath = false;
    int16_t menuNum = 0;
    // The form's menu bar was converted; later activations leave it alone.
    bool menuCaptured = false;
    // Icons the control extracted itself (records may share one); destroyed when it terminates.
    // Handles the host gave (SetIcon, LoadFromOther) are the host's and not listed.
    std::vector<win::HICON> extractedIcons;
    // Popups the control created (CreateFormMenu), by handle value: the only menus it destroys.
    std::set<uint32_t> createdMenus;
};

// What the form hook and painting need from the control: its tables, its state and its two
// events (arguments in declaration order; by-reference arguments the host changes are ignored).
class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual ItemTable& items() = 0;
    virtual MenuTable& menus() = 0;
    virtual ControlState& state() = 0;
    virtual void raiseMenuHelp(int16_t menuNum, int16_t commandNum, int16_t index,
                               const std::string& helpText) = 0;
    virtual void raiseClick(int16_t menuNum, int16_t commandNum, int16_t index) = 0;
};

} // namespace menus

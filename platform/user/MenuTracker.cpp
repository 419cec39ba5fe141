// Menu tracking, a state machine run by a modal message loop.
//
// States:
//   BarSelected  A menu bar item is highlighted and no popup is open. Entered with Alt or F10
//                alone, or by Escape from a first-level popup: the user moves along the bar
//                with Left/Right and opens an item with Down, Up, Enter or its mnemonic.
//   PopupsOpen   One or more popups are open, kept as a stack of levels (the first opened
//                from a bar item, the system menu icon or TrackPopupMenu; each further one
//                from an item of the level below). Each level has its own highlighted item.
//   Finished     The loop ends: with a command (an enabled item was chosen), or with none
//                (Escape at the outermost level, Alt, a click outside every menu, EndMenu, a
//                quit request, or a headless run with no input left). A click outside goes on
//                to the window under the pointer once the loop has let the mouse go.
//
// Why a modal loop: the system runs menus inside DefWindowProcA (SC_MOUSEMENU, SC_KEYMENU) and
// TrackPopupMenu, so an owner sees its notifications in a fixed order and the command only after
// the loop: WM_ENTERMENULOOP, WM_INITMENU, then for each selection WM_MENUSELECT, for each
// popup WM_INITMENUPOPUP, WM_MEASUREITEM, WM_DRAWITEM; at the end WM_MENUSELECT with 0xFFFF in
// the high word and no menu, WM_EXITMENULOOP, and WM_COMMAND or WM_SYSCOMMAND posted.
// Every input message the loop takes, and every WM_MENUSELECT it sends, passes first through
// the thread's message-filter hooks (MSGF_MENU); a hook that returns non-zero swallows it.
// Timers, painting and posted messages keep being dispatched while the loop runs.

#include "platform/user/MenuTracker.h"

#include "platform/user/DisplayLink.h"
#include "platform/user/Focus.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/Hooks.h"
#include "platform/user/InputRouting.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MenuCalls.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Messages.h"
#include "platform/user/PopupLayout.h"
#include "platform/user/PopupWindow.h"
#include "platform/user/SystemMenu.h"
#include "platform/user/WindowCalls.h"

#include <cctype>
#include <optional>
#include <vector>

namespace user {

namespace {

bool& loopActive() {
    static thread_local bool active = false;
    return active;
}

bool& endRequested() {
    static thread_local bool requested = false;
    return requested;
}

bool contains(const win::RECT& r, win::POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

const MenuItem* itemAt(win::HMENU handle, int index) {
    const Menu* menu = findMenu(handle);
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->items.size()) {
        return nullptr;
    }
    return &menu->items[static_cast<size_t>(index)];
}

int itemCount(win::HMENU handle) {
    const Menu* menu = findMenu(handle);
    return menu ? static_cast<int>(menu->items.size()) : 0;
}

class MenuTracker {
public:
    enum class Kind { Bar, System, Popup };

    MenuTracker(win::HWND owner, Kind kind, win::UINT flags = 0)
        : owner_(owner), kind_(kind), flags_(flags), bar_(win::GetMenu(owner)) {}

    win::UINT runBarByMouse(win::POINT screen);
    win::UINT runBarByKey(char key);
    win::UINT runSystemMenu(bool byKey);
    win::UINT runPopup(win::HMENU menu, win::POINT at);

private:
    enum class State { BarSelected, PopupsOpen, Finished };

    struct Level {
        win::HMENU menu;
        bool system = false;
    };

    // The loop.
    void begin(win::HMENU initMenu);
    win::UINT loop();
    void end();
    void handleInput(const win::MSG& msg);
    static bool isInput(win::UINT message);

    // Mouse.
    void onMouseMove(win::POINT p);
    // True when the press fell outside every menu and the bar, and so ended the loop.
    bool onButtonDown(win::POINT p, bool right);
    void passOnIfOutside(const win::MSG& msg, bool outside) {
        if (outside && !passOn_) {
            passOn_ = msg;
        }
    }
    void onButtonUp(win::POINT p, bool right);
    int levelAt(win::POINT p) const;

    // Keyboard.
    void onKey(win::UINT vk);
    void onBarKey(win::UINT vk);
    void onPopupKey(win::UINT vk);
    void onBarChar(char c);
    void onPopupChar(char c);
    int nextSelectable(win::HMENU menu, int from, int step) const;

    // Changes of state.
    void selectBar(int index, bool byMouse);
    void openBarPopup(int index, bool selectFirst);
    void openPopup(win::HMENU menu, int parentIndex, win::POINT at, win::UINT align,
                   bool selectFirst, bool system);
    void openSubmenu(size_t level, int index, bool selectFirst);
    void select(size_t level, int index, bool byMouse);
    void closeLevelsFrom(size_t level);
    void chooseByKey(size_t level, int index);
    // The loop ends with the command of an item of the level, or without a command.
    void choose(win::UINT command, const Level& level);
    void chooseOnBar(win::UINT command);
    void closeWithoutCommand();

    // Notifications.
    void sendMenuSelect(win::WPARAM wParam, win::LPARAM lParam);
    void sendItemSelect(win::HMENU menu, int index, bool byMouse, bool system);
    win::LRESULT sendMenuChar(char c, win::HMENU menu, bool system);
    bool notify() const { return !(flags_ & win::TPM_NONOTIFY); }

    win::HWND owner_;
    Kind kind_;
    win::UINT flags_;
    win::HMENU bar_;
    int barSelected_ = -1;
    State state_ = State::BarSelected;
    std::vector<Level> levels_;
    win::UINT command_ = 0;
    bool commandIsSystem_ = false;
    bool pressOpenedBarItem_ = false;
    bool popupsShown_ = false;
    // The press outside every menu that ended the loop: it goes on to the window under it.
    std::optional<win::MSG> passOn_;
};

// ---- the loop --------------------------------------------------------------------------

bool MenuTracker::isInput(win::UINT m) {
    return (m >= win::WM_MOUSEMOVE && m <= win::WM_MOUSEWHEEL) ||
           (m >= win::WM_NCMOUSEMOVE && m <= win::WM_NCRBUTTONDBLCLK) ||
           (m >= win::WM_KEYDOWN && m <= win::WM_SYSCHAR);
}

void MenuTracker::begin(win::HMENU initMenu) {
    loopActive() = true;
    endRequested() = false;
    win::SetCapture(owner_);
    win::SendMessageA(owner_, win::WM_ENTERMENULOOP, kind_ == Kind::Popup ? 1 : 0, 0);
    if (notify()) {
        win::SendMessageA(owner_, win::WM_INITMENU, initMenu.value, 0);
    }
}

win::UINT MenuTracker::loop() {
    while (state_ != State::Finished) {
        if (endRequested() || !win::IsWindow(owner_)) {
            closeWithoutCommand();
            break;
        }
        win::MSG msg;
        if (!win::PeekMessageA(&msg, {}, 0, 0, win::PM_REMOVE)) {
            if (!waitForWork()) {
                closeWithoutCommand();
            }
            continue;
        }
        if (msg.message == win::WM_QUIT) {
            win::PostQuitMessage(static_cast<int>(msg.wParam));
            closeWithoutCommand();
        } else if (isInput(msg.message)) {
            if (!win::CallMsgFilterA(&msg, win::MSGF_MENU)) {
                handleInput(msg);
            }
        } else {
            win::DispatchMessageA(&msg);
        }
    }
    end();
    return command_;
}

void MenuTracker::end() {
    closeLevelsFrom(0);
    if (Window* w = findWindow(owner_); w && barSelected_ >= 0 && kind_ == Kind::Bar) {
        drawBarItem(*w, barSelected_, false, win::ODA_SELECT);
    }
    if (win::GetCapture() == owner_) {
        win::ReleaseCapture();
        // What the capture sent the owner while the menu was open and the loop did not take (a
        // click right after Escape closed the menu, in the same batch of input) goes where the
        // pointer is, the press that closed the menu first.
        redeliverCapturedMouse(owner_, passOn_ ? &*passOn_ : nullptr);
    }
    // The keyboard stays with the owner's window while menus are open; this gives it back
    // in case the window system moved it anyway.
    if (Window* top = topLevelOf(findWindow(owner_)); top && popupsShown_) {
        link::focusSurface(top->handle);
    }
    // The key that chose or closed the menu also brought its character (the window system
    // sends text apart from keys); that character belonged to the menu and must not reach
    // the focus window once the menu is gone.
    for (win::UINT character : {win::WM_CHAR, win::WM_SYSCHAR}) {
        win::MSG typed;
        while (win::PeekMessageA(&typed, {}, character, character, win::PM_REMOVE)) {
        }
    }
    loopActive() = false;
    sendMenuSelect(win::MAKELONG(0, 0xFFFF), 0);
    win::SendMessageA(owner_, win::WM_EXITMENULOOP, kind_ == Kind::Popup ? 1 : 0, 0);
}

void MenuTracker::handleInput(const win::MSG& msg) {
    switch (msg.message) {
    case win::WM_MOUSEMOVE:
    case win::WM_NCMOUSEMOVE:
        onMouseMove(msg.pt);
        break;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_NCLBUTTONDOWN:
    case win::WM_NCLBUTTONDBLCLK:
        passOnIfOutside(msg, onButtonDown(msg.pt, false));
        break;
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_NCRBUTTONDOWN:
        passOnIfOutside(msg, onButtonDown(msg.pt, true));
        break;
    case win::WM_LBUTTONUP:
    case win::WM_NCLBUTTONUP:
        onButtonUp(msg.pt, false);
        break;
    case win::WM_RBUTTONUP:
    case win::WM_NCRBUTTONUP:
        onButtonUp(msg.pt, true);
        break;
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
        onKey(msg.wParam);
        break;
    default:
        break;
    }
}

// ---- notifications ---------------------------------------------------------------------

void MenuTracker::sendMenuSelect(win::WPARAM wParam, win::LPARAM lParam) {
    if (!notify()) {
        return;
    }
    win::MSG msg{owner_, win::WM_MENUSELECT, wParam, lParam};
    win::GetCursorPos(&msg.pt);
    if (!win::CallMsgFilterA(&msg, win::MSGF_MENU)) {
        win::SendMessageA(owner_, win::WM_MENUSELECT, wParam, lParam);
    }
}

void MenuTracker::sendItemSelect(win::HMENU menu, int index, bool byMouse, bool system) {
    const MenuItem* item = itemAt(menu, index);
    if (!item) {
        return;
    }
    win::UINT flags = item->type | item->state | win::MF_HILITE;
    flags |= item->opensPopup() ? win::MF_POPUP : 0;
    flags |= byMouse ? win::MF_MOUSESELECT : 0;
    flags |= system ? win::MF_SYSMENU : 0;
    win::UINT idOrPosition = item->opensPopup() ? static_cast<win::UINT>(index) : item->id;
    sendMenuSelect(
        win::MAKELONG(static_cast<win::WORD>(idOrPosition), static_cast<win::WORD>(flags)),
        static_cast<win::LPARAM>(menu.value));
}

win::LRESULT MenuTracker::sendMenuChar(char c, win::HMENU menu, bool system) {
    win::WORD type = static_cast<win::WORD>(system ? win::MF_SYSMENU : win::MF_POPUP);
    return win::SendMessageA(owner_, win::WM_MENUCHAR,
                             win::MAKELONG(static_cast<unsigned char>(c), type),
                             static_cast<win::LPARAM>(menu.value));
}

// ---- changes of state ------------------------------------------------------------------

void MenuTracker::selectBar(int index, bool byMouse) {
    Window* w = findWindow(owner_);
    if (!w || index == barSelected_) {
        return;
    }
    if (barSelected_ >= 0) {
        drawBarItem(*w, barSelected_, false, win::ODA_SELECT);
    }
    barSelected_ = index;
    if (index >= 0 && (w = findWindow(owner_))) {
        drawBarItem(*w, index, true, win::ODA_SELECT);
        sendItemSelect(bar_, index, byMouse, false);
    }
}

void MenuTracker::openBarPopup(int index, bool selectFirst) {
    closeLevelsFrom(0);
    const MenuItem* item = itemAt(bar_, index);
    Window* w = findWindow(owner_);
    win::RECT r;
    if (!item || !w || !item->opensPopup() || item->disabled() ||
        !barItemScreenRect(*w, index, &r)) {
        state_ = State::BarSelected;
        return;
    }
    openPopup(item->subMenu, index, {r.left, r.bottom}, 0, selectFirst, false);
    state_ = levels_.empty() ? State::BarSelected : State::PopupsOpen;
}

void MenuTracker::openPopup(win::HMENU handle, int parentIndex, win::POINT at, win::UINT align,
                            bool selectFirst, bool system) {
    if (system) {
        prepareSystemMenu(owner_, handle);
    }
    if (notify()) {
        win::SendMessageA(owner_, win::WM_INITMENUPOPUP, handle.value,
                          win::MAKELPARAM(parentIndex, system ? 1 : 0));
    }
    Menu* menu = findMenu(handle);
    if (!menu || menu->items.empty()) {
        return;
    }
    layoutPopup(*menu, owner_);
    win::SIZE size = menu->popupSize;
    at.x -= (align & win::TPM_RIGHTALIGN)    ? size.cx
            : (align & win::TPM_CENTERALIGN) ? size.cx / 2
                                             : 0;
    at.y -= (align & win::TPM_BOTTOMALIGN)    ? size.cy
            : (align & win::TPM_VCENTERALIGN) ? size.cy / 2
                                              : 0;
    if (!openPopupWindow(*menu, owner_, at)) {
        return;
    }
    levels_.push_back({handle, system});
    popupsShown_ = true;
    if (selectFirst) {
        select(levels_.size() - 1, nextSelectable(handle, -1, 1), false);
    }
}

void MenuTracker::openSubmenu(size_t level, int index, bool selectFirst) {
    const MenuItem* item = itemAt(levels_[level].menu, index);
    if (!item || !item->opensPopup() || item->disabled()) {
        return;
    }
    if (levels_.size() > level + 1 && levels_[level + 1].menu == item->subMenu) {
        return;
    }
    closeLevelsFrom(level + 1);
    const Menu* parent = findMenu(levels_[level].menu);
    const Window* parentWindow = parent ? findWindow(parent->popupWindow) : nullptr;
    win::RECT itemRect;
    if (!parentWindow || !popupItemScreenRect(*parent, index, &itemRect)) {
        return;
    }
    win::HMENU sub = item->subMenu;
    win::POINT at{parentWindow->rect.right - popupBorder(), itemRect.top - popupBorder()};
    openPopup(sub, index, at, 0, selectFirst, levels_[level].system);
}

void MenuTracker::select(size_t level, int index, bool byMouse) {
    if (level >= levels_.size()) {
        return;
    }
    win::HMENU menu = levels_[level].menu;
    if (popupSelection(menu) == index) {
        return;
    }
    const MenuItem* current = itemAt(menu, popupSelection(menu));
    if (current && current->opensPopup() && levels_.size() > level + 1) {
        closeLevelsFrom(level + 1);
    }
    setPopupSelection(menu, index);
    if (index >= 0) {
        sendItemSelect(menu, index, byMouse, levels_[level].system);
    }
}

void MenuTracker::closeLevelsFrom(size_t level) {
    while (levels_.size() > level) {
        closePopupWindow(levels_.back().menu);
        levels_.pop_back();
    }
}

void MenuTracker::chooseByKey(size_t level, int index) {
    const MenuItem* item = itemAt(levels_[level].menu, index);
    if (!item || item->separator()) {
        return;
    }
    if (item->disabled()) {
        closeWithoutCommand(); // a disabled item cannot be chosen: the menu closes without a
                               // command
    } else if (item->opensPopup()) {
        select(level, index, false);
        openSubmenu(level, index, true);
    } else {
        choose(item->id, levels_[level]);
    }
}

void MenuTracker::choose(win::UINT command, const Level& level) {
    command_ = command;
    commandIsSystem_ = level.system;
    state_ = State::Finished;
}

void MenuTracker::chooseOnBar(win::UINT command) {
    command_ = command;
    commandIsSystem_ = false;
    state_ = State::Finished;
}

void MenuTracker::closeWithoutCommand() {
    chooseOnBar(0);
}

// ---- mouse -----------------------------------------------------------------------------

int MenuTracker::levelAt(win::POINT p) const {
    for (size_t i = levels_.size(); i-- > 0;) {
        const Menu* menu = findMenu(levels_[i].menu);
        const Window* w = menu ? findWindow(menu->popupWindow) : nullptr;
        if (w && contains(w->rect, p)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MenuTracker::onMouseMove(win::POINT p) {
    int level = levelAt(p);
    if (level >= 0) {
        size_t l = static_cast<size_t>(level);
        int index = popupItemAt(*findMenu(levels_[l].menu), p);
        if (index >= 0) {
            select(l, index, true);
            openSubmenu(l, index, false);
        }
        return;
    }
    Window* w = findWindow(owner_);
    int barIndex = (w && kind_ == Kind::Bar) ? barItemAt(*w, p) : -1;
    if (barIndex >= 0 && barIndex != barSelected_) {
        bool reopen = state_ == State::PopupsOpen;
        selectBar(barIndex, true);
        if (reopen) {
            openBarPopup(barIndex, false);
        }
    }
}

bool MenuTracker::onButtonDown(win::POINT p, bool right) {
    if (right && kind_ != Kind::Popup) {
        right = false; // the right button works like the left one in the menu bar's menus
    }
    int level = levelAt(p);
    if (level >= 0) {
        if (!right || (flags_ & win::TPM_RIGHTBUTTON)) {
            onMouseMove(p);
        }
        return false;
    }
    Window* w = findWindow(owner_);
    int barIndex = (w && kind_ == Kind::Bar) ? barItemAt(*w, p) : -1;
    if (barIndex < 0) {
        closeWithoutCommand();
        return true;
    }
    if (barIndex == barSelected_ && state_ == State::PopupsOpen && !pressOpenedBarItem_) {
        closeWithoutCommand();
        return false;
    }
    selectBar(barIndex, true);
    openBarPopup(barIndex, false);
    pressOpenedBarItem_ = false;
    return false;
}

void MenuTracker::onButtonUp(win::POINT p, bool right) {
    if (right && kind_ == Kind::Popup && !(flags_ & win::TPM_RIGHTBUTTON)) {
        return;
    }
    int level = levelAt(p);
    if (level >= 0) {
        size_t l = static_cast<size_t>(level);
        int index = popupItemAt(*findMenu(levels_[l].menu), p);
        const MenuItem* item = itemAt(levels_[l].menu, index);
        // Releasing over a separator, a disabled item or a popup's own item keeps the menu open.
        if (item && !item->separator() && !item->disabled() && !item->opensPopup()) {
            choose(item->id, levels_[l]);
        }
        return;
    }
    Window* w = findWindow(owner_);
    int barIndex = (w && kind_ == Kind::Bar) ? barItemAt(*w, p) : -1;
    const MenuItem* barItem = itemAt(bar_, barIndex);
    if (barItem && !barItem->opensPopup() && !barItem->disabled() && !barItem->separator()) {
        chooseOnBar(barItem->id);
    }
}

// ---- keyboard --------------------------------------------------------------------------

int MenuTracker::nextSelectable(win::HMENU menu, int from, int step) const {
    int count = itemCount(menu);
    for (int i = 1; i <= count; ++i) {
        int index = ((from + step * i) % count + count) % count;
        const MenuItem* item = itemAt(menu, index);
        if (item && item->selectable()) {
            return index;
        }
    }
    return -1;
}

void MenuTracker::onKey(win::UINT vk) {
    if (vk == win::VK_MENU || vk == kVkF10) {
        closeWithoutCommand();
        return;
    }
    if (state_ == State::BarSelected) {
        onBarKey(vk);
    } else if (!levels_.empty()) {
        onPopupKey(vk);
    }
}

void MenuTracker::onBarKey(win::UINT vk) {
    int count = itemCount(bar_);
    switch (vk) {
    case win::VK_LEFT:
    case win::VK_RIGHT:
        if (count > 0) {
            int step = vk == win::VK_RIGHT ? 1 : -1;
            selectBar(((barSelected_ + step) % count + count) % count, false);
        }
        break;
    case win::VK_DOWN:
    case win::VK_UP:
    case win::VK_RETURN: {
        const MenuItem* item = itemAt(bar_, barSelected_);
        if (item && !item->opensPopup() && vk == win::VK_RETURN) {
            chooseOnBar(item->disabled() ? 0 : item->id);
        } else {
            openBarPopup(barSelected_, true);
        }
        break;
    }
    case win::VK_ESCAPE:
        closeWithoutCommand();
        break;
    default:
        if (char c = characterOfKey(vk); c > ' ') {
            onBarChar(c);
        }
        break;
    }
}

void MenuTracker::onPopupKey(win::UINT vk) {
    size_t last = levels_.size() - 1;
    win::HMENU menu = levels_[last].menu;
    int selected = popupSelection(menu);
    switch (vk) {
    case win::VK_DOWN:
    case win::VK_UP:
        select(last, nextSelectable(menu, selected, vk == win::VK_DOWN ? 1 : -1), false);
        break;
    case win::VK_RIGHT: {
        const MenuItem* item = itemAt(menu, selected);
        if (item && item->opensPopup() && !item->disabled()) {
            openSubmenu(last, selected, true);
        } else if (kind_ == Kind::Bar && itemCount(bar_) > 0) {
            selectBar((barSelected_ + 1) % itemCount(bar_), false);
            openBarPopup(barSelected_, true);
        }
        break;
    }
    case win::VK_LEFT:
        if (levels_.size() > 1) {
            closeLevelsFrom(last);
        } else if (kind_ == Kind::Bar && itemCount(bar_) > 0) {
            int count = itemCount(bar_);
            selectBar((barSelected_ - 1 + count) % count, false);
            openBarPopup(barSelected_, true);
        }
        break;
    case win::VK_RETURN:
        if (selected >= 0) {
            chooseByKey(last, selected);
        }
        break;
    case win::VK_ESCAPE:
        if (levels_.size() > 1) {
            closeLevelsFrom(last);
        } else if (kind_ == Kind::Bar) {
            closeLevelsFrom(0);
            state_ = State::BarSelected;
            int index = barSelected_;
            barSelected_ = -1;
            selectBar(index, false);
        } else {
            closeWithoutCommand();
        }
        break;
    default:
        if (char c = characterOfKey(vk); c > ' ') {
            onPopupChar(c);
        }
        break;
    }
}

std::vector<int> mnemonicMatches(win::HMENU handle, char c) {
    std::vector<int> matches;
    const Menu* menu = findMenu(handle);
    for (size_t i = 0; menu && i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        char m = item.ownerDrawn() || item.separator() ? 0 : mnemonicOf(item.text);
        if (m && std::toupper(static_cast<unsigned char>(m)) ==
                     std::toupper(static_cast<unsigned char>(c))) {
            matches.push_back(static_cast<int>(i));
        }
    }
    return matches;
}

void MenuTracker::onBarChar(char c) {
    std::vector<int> matches = mnemonicMatches(bar_, c);
    int index = matches.empty() ? -1 : matches.front();
    if (index < 0) {
        win::LRESULT r = sendMenuChar(c, bar_, false);
        if (win::HIWORD(static_cast<win::DWORD>(r)) == win::MNC_EXECUTE) {
            index = win::LOWORD(static_cast<win::DWORD>(r));
        } else if (win::HIWORD(static_cast<win::DWORD>(r)) == win::MNC_CLOSE) {
            closeWithoutCommand();
            return;
        }
    }
    if (!itemAt(bar_, index)) {
        return;
    }
    selectBar(index, false);
    const MenuItem* item = itemAt(bar_, index);
    if (item && !item->opensPopup()) {
        chooseOnBar(item->disabled() ? 0 : item->id);
    } else {
        openBarPopup(index, true);
    }
}

void MenuTracker::onPopupChar(char c) {
    size_t last = levels_.size() - 1;
    win::HMENU menu = levels_[last].menu;
    std::vector<int> matches = mnemonicMatches(menu, c);
    if (matches.size() == 1) {
        select(last, matches.front(), false);
        chooseByKey(last, matches.front());
        return;
    }
    if (matches.size() > 1) {
        // Several items share the letter: each press moves to the next of them.
        int selected = popupSelection(menu);
        auto next =
            std::find_if(matches.begin(), matches.end(), [&](int i) { return i > selected; });
        select(last, next == matches.end() ? matches.front() : *next, false);
        return;
    }
    win::LRESULT r = sendMenuChar(c, menu, levels_[last].system);
    win::WORD action = win::HIWORD(static_cast<win::DWORD>(r));
    int index = win::LOWORD(static_cast<win::DWORD>(r));
    if (action == win::MNC_EXECUTE && itemAt(menu, index)) {
        select(last, index, false);
        chooseByKey(last, index);
    } else if (action == win::MNC_SELECT && itemAt(menu, index)) {
        select(last, index, false);
    } else if (action == win::MNC_CLOSE) {
        closeWithoutCommand();
    }
}

// ---- entry points ----------------------------------------------------------------------

win::UINT MenuTracker::runBarByMouse(win::POINT screen) {
    Window* w = findWindow(owner_);
    int index = w ? barItemAt(*w, screen) : -1;
    if (index < 0) {
        return 0;
    }
    begin(bar_);
    selectBar(index, true);
    openBarPopup(index, false);
    pressOpenedBarItem_ = true;
    return loop();
}

win::UINT MenuTracker::runBarByKey(char key) {
    if (itemCount(bar_) == 0) {
        return 0;
    }
    begin(bar_);
    state_ = State::BarSelected;
    if (key == 0) {
        selectBar(0, false);
    } else {
        onBarChar(key);
        if (barSelected_ < 0 && state_ != State::Finished) {
            closeWithoutCommand();
        }
    }
    return loop();
}

win::UINT MenuTracker::runSystemMenu(bool byKey) {
    Window* w = findWindow(owner_);
    win::HMENU menu = win::GetSystemMenu(owner_, 0);
    if (!w || !menu) {
        return 0;
    }
    win::RECT r = screenRect(*w);
    int border = borderThickness(*w);
    win::POINT at{r.left + border, r.top + border + captionHeight(*w)};
    begin(menu);
    openPopup(menu, 0, at, 0, byKey, true);
    state_ = levels_.empty() ? State::Finished : State::PopupsOpen;
    return loop();
}

win::UINT MenuTracker::runPopup(win::HMENU menu, win::POINT at) {
    begin(menu);
    openPopup(menu, 0, at, flags_, false, false);
    state_ = levels_.empty() ? State::Finished : State::PopupsOpen;
    win::UINT command = loop();
    return command;
}

// Posts the chosen command after the loop, as the system does.
void postCommand(win::HWND owner, win::UINT command, bool system) {
    if (command != 0) {
        win::PostMessageA(owner, system ? win::WM_SYSCOMMAND : win::WM_COMMAND, command, 0);
    }
}

} // namespace

void trackMenuBarByMouse(win::HWND hwnd, win::POINT screen) {
    if (loopActive()) {
        return;
    }
    MenuTracker tracker(hwnd, MenuTracker::Kind::Bar);
    win::UINT command = tracker.runBarByMouse(screen);
    postCommand(hwnd, command, false);
}

void trackMenuByKey(win::HWND hwnd, char key) {
    if (loopActive()) {
        return;
    }
    if (key == ' ') {
        trackSystemMenu(hwnd, true);
        return;
    }
    MenuTracker tracker(hwnd, MenuTracker::Kind::Bar);
    win::UINT command = tracker.runBarByKey(key);
    postCommand(hwnd, command, false);
}

void trackSystemMenu(win::HWND hwnd, bool byKey) {
    const Window* w = findWindow(hwnd);
    if (loopActive() || !w || !(w->style & win::WS_SYSMENU)) {
        return;
    }
    MenuTracker tracker(hwnd, MenuTracker::Kind::System);
    win::UINT command = tracker.runSystemMenu(byKey);
    postCommand(hwnd, command, true);
}

bool menuLoopActive() {
    return loopActive();
}

} // namespace user

namespace win {

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!user::findMenu(menu) || !user::findWindow(owner) || user::loopActive()) {
        return 0;
    }
    user::MenuTracker tracker(owner, user::MenuTracker::Kind::Popup, flags);
    UINT command = tracker.runPopup(menu, {x, y});
    if (flags & TPM_RETURNCMD) {
        return static_cast<BOOL>(command);
    }
    user::postCommand(owner, command, false);
    return 1;
}

BOOL EndMenu() {
    if (!user::loopActive()) {
        return 0;
    }
    user::endRequested() = true;
    return 1;
}

} // namespace win

/*
 * Runs the windows that display open popup menus. A table keyed by window handle records the menu,
 * owner and highlighted item of each popup; openPopupWindow adds the entry and WM_NCDESTROY
 * removes it. The menu in turn holds the handle of its window, and painting checks that link
 * before drawing an item. The menu must be laid out and the window class registered before a popup
 * is opened. Highlight changes are drawn directly, without going through invalidation.
 */
#include "platform/user/PopupWindow.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/MenuPainter.h"
#include "platform/user/Messages.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/PopupLayout.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowClass.h"

#include <map>

namespace user {

namespace {

struct OpenPopup {
    win::HMENU menu;
    win::HWND owner;
    int selected = -1;
};

std::map<uint32_t, OpenPopup>& openPopups() {
    static std::map<uint32_t, OpenPopup> popups;
    return popups;
}

// The pointer refers into the table and is good only until the popup's WM_NCDESTROY erases the
// entry; callers that paint take a copy first.
OpenPopup* popupOf(win::HWND hwnd) {
    auto it = openPopups().find(hwnd.value);
    return it == openPopups().end() ? nullptr : &it->second;
}

void paintItem(win::HWND hwnd, const OpenPopup& popup, win::HDC hdc, int index, win::UINT action) {
    const Menu* menu = findMenu(popup.menu);
    // Looked up for each item, so painting stops as soon as the menu is gone or no longer belongs
    // to this window.
    if (!menu || menu->popupWindow != hwnd) {
        return;
    }
    ItemPaint paint{menu, index, hdc, popup.owner, index == popup.selected, false, action};
    paintMenuItem(paint);
}

void onPaint(win::HWND hwnd) {
    win::PAINTSTRUCT ps;
    win::HDC hdc = win::BeginPaint(hwnd, &ps);
    win::RECT r;
    win::GetClientRect(hwnd, &r);
    win::FillRect(hdc, &r, win::GetSysColorBrush(win::COLOR_MENU));
    win::DrawEdge(hdc, &r, win::EDGE_RAISED, win::BF_RECT);
    if (OpenPopup* popup = popupOf(hwnd)) {
        // The copy stays usable even if the entry is erased while the items are being painted.
        OpenPopup copy = *popup;
        const Menu* menu = findMenu(copy.menu);
        size_t count = menu ? menu->items.size() : 0;
        for (size_t i = 0; i < count; ++i) {
            paintItem(hwnd, copy, hdc, static_cast<int>(i), win::ODA_DRAWENTIRE);
        }
        paintColumnBars(hdc, copy.menu);
    }
    win::EndPaint(hwnd, &ps);
}

win::LRESULT popupProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_PAINT:
        onPaint(hwnd);
        return 0;
    // Claims the background as erased, since onPaint fills the whole client area itself.
    case win::WM_ERASEBKGND:
        return 1;
    // The entire window is client area, including the raised border that onPaint draws.
    case win::WM_NCHITTEST:
        return win::HTCLIENT;
    // Cleaning up here covers each way the window can be destroyed, not just closePopupWindow.
    case win::WM_NCDESTROY:
        openPopups().erase(hwnd.value);
        return 0;
    default:
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// The limit to 0 is applied last, so a popup larger than the screen keeps its top-left corner
// visible. On an 800 wide screen, a 200 wide popup asked for at x = 700 moves to 600; a 900 wide
// one gets -100, then 0.
win::POINT keepOnScreen(win::POINT p, win::SIZE size) {
    win::SIZE screen{win::GetSystemMetrics(win::SM_CXSCREEN),
                     win::GetSystemMetrics(win::SM_CYSCREEN)};
    p.x = std::max(0, std::min(p.x, screen.cx - size.cx));
    p.y = std::max(0, std::min(p.y, screen.cy - size.cy));
    return p;
}

} // namespace

void paintColumnBars(win::HDC hdc, win::HMENU handle) {
    const Menu* menu = findMenu(handle);
    if (!menu) {
        return;
    }
    for (const MenuItem& item : menu->items) {
        if (item.type & win::MF_MENUBARBREAK) {
            // Places the line in the gap that layoutPopup leaves before the column. Unscaled, an
            // item starting at x = 100 has the gap from 96 to 100 and the line from 98 to 100.
            int x = item.rect.left - popupBorder() + 1;
            win::RECT line{x, popupBorder(), x + 2, menu->popupSize.cy - popupBorder()};
            win::DrawEdge(hdc, &line, win::EDGE_ETCHED, win::BF_LEFT);
        }
    }
}

void registerPopupMenuClass() {
    registerSystemClass("#32768", popupProc, win::CS_SAVEBITS);
}

win::HWND openPopupWindow(Menu& menu, win::HWND owner, win::POINT topLeft) {
    win::POINT p = keepOnScreen(topLeft, menu.popupSize);
    win::HWND hwnd =
        win::CreateWindowExA(win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW, "#32768", "",
                             win::WS_POPUP | win::WS_CLIPSIBLINGS, p.x, p.y, menu.popupSize.cx,
                             menu.popupSize.cy, owner, win::HMENU{}, win::HMODULE{}, 0);
    if (!hwnd) {
        return {};
    }
    // Both links must exist before the window is shown and updated: onPaint finds the popup
    // through the table, and paintItem draws nothing unless menu.popupWindow matches.
    menu.popupWindow = hwnd;
    openPopups()[hwnd.value] = {menu.handle, owner, -1};
    win::ShowWindow(hwnd, win::SW_SHOWNA);
    win::UpdateWindow(hwnd);
    return hwnd;
}

void closePopupWindow(win::HMENU handle) {
    Menu* menu = findMenu(handle);
    if (!menu || !menu->popupWindow) {
        return;
    }
    win::HWND hwnd = menu->popupWindow;
    // Unlinked before the destruction, so calls made while DestroyWindow runs find the menu
    // already closed and a nested close returns at once.
    menu->popupWindow = {};
    win::DestroyWindow(hwnd);
}

void setPopupSelection(win::HMENU handle, int index) {
    Menu* menu = findMenu(handle);
    OpenPopup* popup = menu ? popupOf(menu->popupWindow) : nullptr;
    if (!popup || popup->selected == index) {
        return;
    }
    win::HWND hwnd = menu->popupWindow;
    int previous = popup->selected;
    // Stored before painting, because paintItem decides on the highlight by comparing the index
    // with selected. The previous item is thus drawn plain and the new one highlighted; an index
    // of -1 just removes the highlight.
    popup->selected = index;
    OpenPopup copy = *popup;
    win::HDC hdc = win::GetDC(hwnd);
    if (previous >= 0) {
        paintItem(hwnd, copy, hdc, previous, win::ODA_SELECT);
    }
    if (index >= 0) {
        paintItem(hwnd, copy, hdc, index, win::ODA_SELECT);
    }
    win::ReleaseDC(hwnd, hdc);
}

// The result -1 stands both for a popup without a highlight and for a menu that is not open.
int popupSelection(win::HMENU handle) {
    const Menu* menu = findMenu(handle);
    const OpenPopup* popup = menu ? popupOf(menu->popupWindow) : nullptr;
    return popup ? popup->selected : -1;
}

} // namespace user

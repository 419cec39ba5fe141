/*
 * Builds a window's system menu from a fixed table and greys its items by the window's style bits.
 * makeSystemMenu ends by calling prepareSystemMenu, which can run again on the same menu because
 * it sets each state it handles to either enabled or greyed.
 */
#include "platform/user/SystemMenu.h"

#include "platform/user/Menu.h"
#include "platform/user/MenuCalls.h"

namespace user {

namespace {

struct SystemItem {
    win::UINT command;
    const char* text;
};

// The order here is the order shown, and a null text stands for a separator. Close gets no
// enableIf call, so it stays as appended.
constexpr SystemItem kItems[] = {
    {win::SC_RESTORE, "&Restore"},     {win::SC_MOVE, "&Move"},         {win::SC_SIZE, "&Size"},
    {win::SC_MINIMIZE, "Mi&nimize"},   {win::SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},
    {win::SC_CLOSE, "&Close\tAlt+F4"},
};

void enableIf(win::HMENU menu, win::UINT command, bool enabled) {
    win::EnableMenuItem(menu, command,
                        win::MF_BYCOMMAND | (enabled ? win::MF_ENABLED : win::MF_GRAYED));
}

} // namespace

win::HMENU makeSystemMenu(const Window& window) {
    win::HMENU menu = win::CreatePopupMenu();
    for (const SystemItem& item : kItems) {
        if (item.text) {
            win::AppendMenuA(menu, win::MF_STRING, item.command, item.text);
        } else {
            win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
        }
    }
    if (Menu* m = findMenu(menu)) {
        m->system = true;
    }
    prepareSystemMenu(window.handle, menu);
    return menu;
}

void prepareSystemMenu(win::HWND hwnd, win::HMENU menu) {
    const Window* w = findWindow(hwnd);
    if (!w) {
        return;
    }
    bool minimized = (w->style & win::WS_MINIMIZE) != 0;
    bool maximized = (w->style & win::WS_MAXIMIZE) != 0;
    // For a maximized window with both boxes and a sizing frame, Restore and Minimize are enabled,
    // while Move, Size and Maximize are greyed.
    enableIf(menu, win::SC_RESTORE, minimized || maximized);
    enableIf(menu, win::SC_MOVE, !maximized);
    enableIf(menu, win::SC_SIZE, (w->style & win::WS_THICKFRAME) && !maximized && !minimized);
    enableIf(menu, win::SC_MINIMIZE, (w->style & win::WS_MINIMIZEBOX) && !minimized);
    enableIf(menu, win::SC_MAXIMIZE, (w->style & win::WS_MAXIMIZEBOX) && !maximized);
}

} // namespace user

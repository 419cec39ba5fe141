/*
 * Lays out, hit-tests and paints the rows of menu items below a window's caption. Item rectangles
 * and the bar's height are cached in the Menu and computed again when layoutValid is cleared or
 * the width differs. menuBarHeight is the gate to that cache, so code that needs current
 * rectangles calls it first. When the height no longer fits the frame, refreshMenuBar moves the
 * client area.
 */
#include "platform/user/MenuBar.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/MenuPainter.h"
#include "platform/user/Messages.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/PaintState.h"
#include "platform/user/UiFonts.h"
#include "platform/user/WindowCalls.h"

#include <algorithm>

namespace user {

namespace {

win::SIZE barItemSize(const MenuItem& item, win::HWND owner) {
    if (item.ownerDrawn()) {
        return measureOwnerDrawnItem(item, owner);
    }
    if (item.separator()) {
        return {0, 0};
    }
    win::SIZE text = menuTextSize(item.text);
    return {text.cx + scaled(12), text.cy};
}

// Places the items in rows from the bar's top-left corner; returns the rows' total height.
int layoutBar(Window& window, Menu& menu, int width) {
    // Rectangles count from the window's corner, so the border and caption are added here; width
    // covers only the space inside the border.
    int border = borderThickness(window);
    int left = border;
    int right = border + std::max(width, 1);
    int top = border + captionHeight(window);
    int rowHeight = win::GetSystemMetrics(win::SM_CYMENU);
    int x = left, y = top, rowStart = 0, height = 0;
    // Until its row is closed, an item's rectangle holds its own measured height. Closing
    // stretches the row's items to the tallest of them, and to at least SM_CYMENU, so they share
    // one bottom edge.
    auto closeRow = [&](size_t end) {
        int h = rowHeight;
        for (size_t i = static_cast<size_t>(rowStart); i < end; ++i) {
            h = std::max(h, menu.items[i].rect.height());
        }
        for (size_t i = static_cast<size_t>(rowStart); i < end; ++i) {
            menu.items[i].rect.top = y;
            menu.items[i].rect.bottom = y + h;
        }
        y += h;
        height += h;
    };
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        win::SIZE size = barItemSize(item, window.handle);
        bool breakHere = (item.type & (win::MF_MENUBREAK | win::MF_MENUBARBREAK)) != 0;
        // The x > left test keeps a break flag or an overwide item from leaving an empty row above
        // it. With left 4 and right 104, widths 60, 30 and 50 put the first two at 4 and 64; the
        // third would end at 144, so it starts a new row at 4.
        if (x > left && (breakHere || x + size.cx > right)) {
            closeRow(i);
            x = left;
            rowStart = static_cast<int>(i);
        }
        item.rect = {x, y, x + size.cx, y + size.cy};
        x += size.cx;
    }
    // The loop closes a row only when the next one begins, so the last is closed here.
    closeRow(menu.items.size());
    return menu.items.empty() ? rowHeight : height;
}

Menu* barMenu(Window& window) {
    return hasMenuBar(window) ? findMenu(window.menu) : nullptr;
}

} // namespace

int menuBarHeight(Window& window, int width) {
    Menu* menu = barMenu(window);
    if (!menu) {
        return 0;
    }
    if (!menu->layoutValid || menu->layoutWidth != width) {
        menu->barWindow = window.handle;
        menu->barHeight = layoutBar(window, *menu, width);
        menu->layoutWidth = width;
        menu->layoutValid = true;
    }
    return menu->barHeight;
}

void menuBarChanged(Window& window) {
    window.framePending = true;
}

void refreshMenuBar(Window& window) {
    win::HWND hwnd = window.handle;
    win::SIZE before{window.client.right - window.client.left,
                     window.client.bottom - window.client.top};
    updateClientRect(window);
    win::SIZE after{window.client.right - window.client.left,
                    window.client.bottom - window.client.top};
    window.framePending = true;
    if (before.cx != after.cx || before.cy != after.cy) {
        invalidateTree(window, true);
        // Sent last, because the window procedure may do anything to the window, even destroy it;
        // nothing after this touches it.
        win::SendMessageA(hwnd, win::WM_SIZE, win::SIZE_RESTORED,
                          win::MAKELPARAM(after.cx, after.cy));
    }
}

bool barItemScreenRect(Window& window, int index, win::RECT* rect) {
    Menu* menu = barMenu(window);
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->items.size()) {
        return false;
    }
    menuBarHeight(window, window.client.right - window.client.left);
    win::RECT r = menu->items[static_cast<size_t>(index)].rect;
    win::RECT w = screenRect(window);
    *rect = {r.left + w.left, r.top + w.top, r.right + w.left, r.bottom + w.top};
    return true;
}

int barItemAt(Window& window, win::POINT screen) {
    Menu* menu = barMenu(window);
    if (!menu) {
        return -1;
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        win::RECT r;
        // Right and bottom edges are exclusive, so adjoining items never both match and a
        // zero-width separator is never hit.
        if (barItemScreenRect(window, static_cast<int>(i), &r) && screen.x >= r.left &&
            screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void paintMenuBar(Window& window, win::HDC hdc) {
    Menu* menu = barMenu(window);
    if (!menu) {
        return;
    }
    win::HWND hwnd = window.handle;
    int height = menuBarHeight(window, window.client.right - window.client.left);
    if (height != menuBarRect(window).height()) {
        // The items changed the bar's height since the frame was laid out: the client area
        // moves first, and the frame is painted again with the new bar.
        refreshMenuBar(window);
        return;
    }
    win::RECT bar = menuBarRect(window);
    win::FillRect(hdc, &bar, win::GetSysColorBrush(win::COLOR_MENU));
    // Drawing an owner-drawn item runs program code that may swap or destroy the menu, so the menu
    // is looked up again before each item.
    for (size_t i = 0; i < menu->items.size() && findMenu(window.menu) == menu; ++i) {
        ItemPaint paint{menu, static_cast<int>(i), hdc, hwnd, false, true, win::ODA_DRAWENTIRE};
        paintMenuItem(paint);
    }
}

void drawBarItem(Window& window, int index, bool selected, win::UINT action) {
    Menu* menu = barMenu(window);
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->items.size()) {
        return;
    }
    // The handle is copied so that ReleaseDC need not read the window after painting has run
    // program code.
    win::HWND hwnd = window.handle;
    win::HDC hdc = win::GetWindowDC(hwnd);
    ItemPaint paint{menu, index, hdc, hwnd, selected, true, action};
    paintMenuItem(paint);
    win::ReleaseDC(hwnd, hdc);
}

} // namespace user

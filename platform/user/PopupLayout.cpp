/*
 * Computes where each item of a popup menu goes and how large the popup must be, and maps between
 * items and screen points. layoutPopup first measures all items into columns, because an item's
 * width is known only once its whole column has been measured, and then assigns rectangles from
 * left to right. The rectangles are stored in the menu, so the lookups by screen point need a
 * finished layout and an open popup window.
 */
#include "platform/user/PopupLayout.h"

#include "platform/user/FrameMetrics.h"
#include "platform/user/MenuPainter.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCalls.h"

#include <algorithm>

namespace user {

namespace {

// One column of the menu, holding the items from first up to but not including end. The caption
// and shortcut widths are separate maxima and may come from different items.
struct Column {
    size_t first = 0;
    size_t end = 0;
    int width = 0;
    int captionWidth = 0;
    int shortcutWidth = 0;
    int height = 0;
    bool hasText = false;
};

int checkColumn() {
    return scaled(18);
}
int shortcutGap() {
    return scaled(16);
}
// The etched line between columns of an MF_MENUBARBREAK.
int barBreakGap() {
    return scaled(4);
}

// Text items and separators report width 0, because measureColumns works out the text width for
// the column as a whole. The text splits at the first tab: "Open\tCtrl+O" has the caption "Open"
// and the shortcut "Ctrl+O"; without a tab the whole text is the caption.
win::SIZE itemSize(MenuItem& item, win::HWND owner, int* captionWidth, int* shortcutWidth) {
    *captionWidth = *shortcutWidth = 0;
    if (item.ownerDrawn()) {
        return measureOwnerDrawnItem(item, owner);
    }
    if (item.separator()) {
        return {0, scaled(9)};
    }
    size_t tab = item.text.find('\t');
    win::SIZE caption = menuTextSize(item.text.substr(0, tab));
    *captionWidth = caption.cx;
    if (tab != std::string::npos) {
        *shortcutWidth = menuTextSize(item.text.substr(tab + 1)).cx;
    }
    return {0, std::max(caption.cy + scaled(6), scaled(17))};
}

// sizes must already have one entry per menu item, since it is filled by index.
std::vector<Column> measureColumns(Menu& menu, win::HWND owner, std::vector<win::SIZE>& sizes) {
    std::vector<Column> columns(1);
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        // A break flag on the very first item opens no new column, which would leave an empty one
        // in front.
        if (i > 0 && (item.type & (win::MF_MENUBREAK | win::MF_MENUBARBREAK))) {
            columns.back().end = i;
            columns.push_back({i});
        }
        int caption = 0, shortcut = 0;
        win::SIZE size = itemSize(item, owner, &caption, &shortcut);
        sizes[i] = size;
        Column& c = columns.back();
        c.width = std::max(c.width, size.cx);
        c.captionWidth = std::max(c.captionWidth, caption);
        c.shortcutWidth = std::max(c.shortcutWidth, shortcut);
        c.hasText = c.hasText || (!item.ownerDrawn() && !item.separator());
        c.height += size.cy;
    }
    columns.back().end = menu.items.size();
    for (Column& c : columns) {
        if (!c.hasText) {
            continue;
        }
        // The check column's width is counted twice, once before the caption and once as room at
        // the right. If scaling leaves values unchanged, a caption of 60 and a shortcut of 30 give
        // 36 + 60 + 16 + 30 = 142. A wider owner-drawn item still wins.
        int textWidth = 2 * checkColumn() + c.captionWidth +
                        (c.shortcutWidth ? shortcutGap() + c.shortcutWidth : 0);
        c.width = std::max(c.width, textWidth);
    }
    return columns;
}

} // namespace

int popupBorder() {
    return scaled(3);
}

void layoutPopup(Menu& menu, win::HWND owner) {
    std::vector<win::SIZE> sizes(menu.items.size());
    std::vector<Column> columns = measureColumns(menu, owner, sizes);
    int border = popupBorder();
    int x = border, height = 0;
    for (const Column& c : columns) {
        if (c.first > 0 && (menu.items[c.first].type & win::MF_MENUBARBREAK)) {
            x += barBreakGap();
        }
        int y = border;
        for (size_t i = c.first; i < c.end; ++i) {
            MenuItem& item = menu.items[i];
            item.rect = {x, y, x + c.width, y + sizes[i].cy};
            // The same offset for the whole column, so shortcuts line up behind the widest
            // caption: 18 + 60 + 16 = 94 in the unscaled example above.
            item.shortcutOffset = checkColumn() + c.captionWidth + shortcutGap();
            y += sizes[i].cy;
        }
        height = std::max(height, c.height);
        x += c.width;
    }
    // x already includes the left border, so only the right one is added. The minimum height gives
    // a menu without items a visible body between its borders.
    menu.popupSize = {x + border, std::max(height, scaled(4)) + 2 * border};
    menu.layoutValid = true;
}

bool popupItemScreenRect(const Menu& menu, int index, win::RECT* rect) {
    const Window* w = findWindow(menu.popupWindow);
    if (!w || index < 0 || static_cast<size_t>(index) >= menu.items.size()) {
        return false;
    }
    // Item rectangles are relative to the popup's client area, whose origin is the window's corner
    // because the border is painted inside the client. On failure rect is left untouched.
    win::RECT r = menu.items[static_cast<size_t>(index)].rect;
    *rect = {r.left + w->rect.left, r.top + w->rect.top, r.right + w->rect.left,
             r.bottom + w->rect.top};
    return true;
}

// Separators are returned like other items, so a caller that wants only selectable ones must
// check. A closed popup gives -1, as popupItemScreenRect then fails for each item.
int popupItemAt(const Menu& menu, win::POINT screen) {
    for (size_t i = 0; i < menu.items.size(); ++i) {
        win::RECT r;
        if (popupItemScreenRect(menu, static_cast<int>(i), &r) && screen.x >= r.left &&
            screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace user

/*
 * Paints single menu items and measures them for layout. paintMenuItem checks the index, copies
 * the item and hands it to one of three painters: the owner window by message, the etched
 * separator, or the text painter, which adds the check mark and arrow in popups. Painting relies
 * on the rectangle and shortcut offset already stored in the item, so layout has to come first.
 * Item text holds caption and shortcut in one string, parted by a tab.
 */
#include "platform/user/MenuPainter.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/LentPointer.h"
#include "platform/user/Messages.h"
#include "platform/user/UiFonts.h"
#include "platform/user/WindowCalls.h"

#include <algorithm>

namespace user {

namespace {

// Popup items leave a column for the check mark on the left and one for the arrow on the right.
int checkColumn() {
    return scaled(18);
}

// Without a tab, find returns npos and substr then yields the whole text, so no separate case is
// needed.
std::string captionPart(const std::string& text) {
    return text.substr(0, text.find('\t'));
}

// For Copy, a tab and Ctrl+C, the tab is at 4 and the text from 5 on is returned. The npos test
// matters: npos + 1 wraps to 0 and would return the caption as its own shortcut.
std::string shortcutPart(const std::string& text) {
    size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// Translates bit by bit because the item's MF_ values differ from the ODS_ values the owner
// expects.
win::UINT ownerDrawState(const MenuItem& item, bool selected) {
    win::UINT state = selected ? win::ODS_SELECTED : 0;
    state |= (item.state & win::MF_GRAYED) ? win::ODS_GRAYED : 0;
    state |= (item.state & win::MF_DISABLED) ? win::ODS_DISABLED : 0;
    state |= item.checked() ? win::ODS_CHECKED : 0;
    return state;
}

void paintOwnerDrawn(const ItemPaint& p, const MenuItem& item) {
    win::DRAWITEMSTRUCT dis;
    dis.CtlType = win::ODT_MENU;
    // An item that opens a popup is identified by the popup's handle value instead of a command
    // id; measuring uses the same rule, so the owner sees one identity in both messages.
    dis.itemID = item.opensPopup() ? item.subMenu.value : item.id;
    dis.itemAction = p.action;
    dis.itemState = ownerDrawState(item, p.selected);
    dis.hwndItem = p.menu->handle.value;
    dis.hDC = p.hdc;
    dis.rcItem = item.rect;
    dis.itemData = item.itemData;
    // The owner's procedure may select its own objects and change colours in this device context;
    // restoring the saved state keeps that from leaking into the next item.
    int saved = win::SaveDC(p.hdc);
    win::SelectObject(p.hdc, menuFont());
    win::SetTextColor(
        p.hdc, win::GetSysColor(p.selected ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_MENUTEXT));
    win::SetBkColor(p.hdc, win::GetSysColor(p.selected ? win::COLOR_HIGHLIGHT : win::COLOR_MENU));
    // The record lives on this stack frame, which is long enough because SendMessageA returns only
    // after the owner has handled the message.
    win::LentPointer<win::DRAWITEMSTRUCT> lent(&dis);
    win::SendMessageA(p.owner, win::WM_DRAWITEM, 0, lent.token());
    win::RestoreDC(p.hdc, saved);
}

void drawLine(win::HDC hdc, int x0, int y0, int x1, int y1) {
    win::MoveToEx(hdc, x0, y0, nullptr);
    win::LineTo(hdc, x1, y1);
}

// The check mark and the sub-menu arrow are drawn at the display scale: 7 by 6 and 4 by 7
// pixels at scale 1.
void drawCheck(win::HDC hdc, const win::RECT& r, win::COLORREF colour) {
    win::HGDIOBJ pen = win::CreatePen(win::PS_SOLID, 1, colour);
    win::HGDIOBJ old = win::SelectObject(hdc, pen);
    int width = scaled(7), down = scaled(2), up = scaled(5), thick = scaled(3);
    int x = r.left + (checkColumn() - width) / 2;
    int y = (r.top + r.bottom) / 2 - scaled(1);
    // Stacks copies of a two-part stroke, each one pixel lower, to give it thickness. LineTo
    // leaves out its end pixel, so at scale 1 the short part fills columns x and x + 1 and the
    // long one x + 2 to x + 6, seven in all.
    for (int d = 0; d < thick; ++d) {
        drawLine(hdc, x, y + d, x + down, y + down + d);
        drawLine(hdc, x + down, y + down + d, x + width, y + down - up + d);
    }
    // The pen has to leave the device context before it can be deleted.
    win::SelectObject(hdc, old);
    win::DeleteObject(pen);
}

void drawArrow(win::HDC hdc, const win::RECT& r, win::COLORREF colour) {
    win::HGDIOBJ pen = win::CreatePen(win::PS_SOLID, 1, colour);
    win::HGDIOBJ old = win::SelectObject(hdc, pen);
    int columns = scaled(4);
    int x = r.right - checkColumn() / 2 - scaled(2);
    int cy = (r.top + r.bottom) / 2;
    // Each column is one pixel shorter at both ends than the one before. With 4 columns the first
    // runs from cy - 3 to cy + 3, seven pixels, and the last is the single pixel at cy.
    for (int i = 0; i < columns; ++i) {
        drawLine(hdc, x + i, cy - (columns - 1) + i, x + i, cy + columns - i);
    }
    win::SelectObject(hdc, old);
    win::DeleteObject(pen);
}

// A bar item shows its caption alone, centred; a shortcut in its text is dropped. In a popup the
// shortcut starts at the item's stored offset, measured from the left edge.
void drawItemText(win::HDC hdc, const MenuItem& item, win::RECT r, bool inBar) {
    win::UINT format = win::DT_SINGLELINE | win::DT_VCENTER;
    std::string caption = captionPart(item.text);
    if (inBar) {
        win::DrawTextA(hdc, caption.c_str(), -1, &r, format | win::DT_CENTER);
        return;
    }
    win::RECT textRect{r.left + checkColumn(), r.top, r.right - checkColumn(), r.bottom};
    win::DrawTextA(hdc, caption.c_str(), -1, &textRect, format | win::DT_LEFT);
    std::string shortcut = shortcutPart(item.text);
    if (!shortcut.empty()) {
        win::RECT keys{r.left + item.shortcutOffset, r.top, r.right - checkColumn(), r.bottom};
        win::DrawTextA(hdc, shortcut.c_str(), -1, &keys, format | win::DT_LEFT);
    }
}

void paintSeparator(win::HDC hdc, const MenuItem& item) {
    win::FillRect(hdc, &item.rect, win::GetSysColorBrush(win::COLOR_MENU));
    // Centres the two-pixel line: for an item from 10 to 18, mid is 13 and the line takes rows 13
    // and 14.
    int mid = (item.rect.top + item.rect.bottom) / 2 - 1;
    win::RECT line{item.rect.left + 1, mid, item.rect.right - 1, mid + 2};
    win::DrawEdge(hdc, &line, win::EDGE_ETCHED, win::BF_TOP);
}

void paintBarBackground(win::HDC hdc, const MenuItem& item, bool selected, win::RECT* textRect) {
    win::FillRect(hdc, &item.rect, win::GetSysColorBrush(win::COLOR_MENU));
    if (selected) {
        win::RECT edge = item.rect;
        win::DrawEdge(hdc, &edge, win::BDR_SUNKENOUTER, win::BF_RECT);
        // All four sides move by one, so the text shifts down and right without changing size and
        // the item looks pressed.
        textRect->left += 1;
        textRect->top += 1;
        textRect->right += 1;
        textRect->bottom += 1;
    }
}

void paintTextItem(const ItemPaint& p, const MenuItem& item) {
    win::HDC hdc = p.hdc;
    win::RECT textRect = item.rect;
    // Only popup items get the highlight colours; a selected bar item is shown by its sunken edge.
    bool highlight = p.selected && !p.inBar;
    if (p.inBar) {
        paintBarBackground(hdc, item, p.selected, &textRect);
    } else {
        win::FillRect(hdc, &item.rect,
                      win::GetSysColorBrush(highlight ? win::COLOR_HIGHLIGHT : win::COLOR_MENU));
    }
    win::HGDIOBJ oldFont = win::SelectObject(hdc, menuFont());
    win::SetBkMode(hdc, win::TRANSPARENT);
    win::COLORREF text =
        win::GetSysColor(highlight ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_MENUTEXT);
    if (item.grayed()) {
        if (!highlight) {
            // Disabled text is grey with a white shadow below and to the right.
            win::RECT shadow{textRect.left + 1, textRect.top + 1, textRect.right + 1,
                             textRect.bottom + 1};
            // The shadow goes first so that the grey text covers it where they overlap. On a
            // highlighted item it is left out, but the text is still grey.
            win::SetTextColor(hdc, win::GetSysColor(win::COLOR_3DHILIGHT));
            drawItemText(hdc, item, shadow, p.inBar);
        }
        text = win::GetSysColor(win::COLOR_GRAYTEXT);
    }
    win::SetTextColor(hdc, text);
    drawItemText(hdc, item, textRect, p.inBar);
    if (!p.inBar && item.checked()) {
        drawCheck(hdc, item.rect, text);
    }
    if (!p.inBar && item.opensPopup()) {
        drawArrow(hdc, item.rect, text);
    }
    win::SelectObject(hdc, oldFont);
}

} // namespace

void paintMenuItem(const ItemPaint& p) {
    if (!p.menu || p.index < 0 || static_cast<size_t>(p.index) >= p.menu->items.size()) {
        return;
    }
    // A copy: the owner's procedure may change the menu while it draws.
    MenuItem item = p.menu->items[static_cast<size_t>(p.index)];
    // Owner drawing is tested first, so a separator that is also owner-drawn goes to the owner.
    if (item.ownerDrawn()) {
        paintOwnerDrawn(p, item);
    } else if (item.separator()) {
        paintSeparator(p.hdc, item);
    } else {
        paintTextItem(p, item);
    }
}

int ownerDrawnExtraWidth() {
    return win::GetSystemMetrics(win::SM_CXMENUCHECK) - 1;
}

// The height starts at the system's menu height, so an owner that leaves the record alone gets
// that height and a width of just the extra space.
win::SIZE measureOwnerDrawnItem(const MenuItem& item, win::HWND owner) {
    win::MEASUREITEMSTRUCT mis;
    mis.CtlType = win::ODT_MENU;
    mis.itemID = item.opensPopup() ? item.subMenu.value : item.id;
    mis.itemHeight = static_cast<win::UINT>(win::GetSystemMetrics(win::SM_CYMENU));
    mis.itemData = item.itemData;
    win::LentPointer<win::MEASUREITEMSTRUCT> lent(&mis);
    win::SendMessageA(owner, win::WM_MEASUREITEM, 0, lent.token());
    // The limit is applied while the value is still unsigned: 0xFFFFFFFF becomes 4096 rather than
    // a negative width. The extra space is added afterwards, so the result can exceed 4096.
    int width = static_cast<int>(std::min<win::UINT>(mis.itemWidth, 4096));
    int height = static_cast<int>(std::min<win::UINT>(mis.itemHeight, 4096));
    return {width + ownerDrawnExtraWidth(), height};
}

win::SIZE menuTextSize(const std::string& text) {
    win::HDC hdc = win::CreateCompatibleDC({});
    win::HGDIOBJ old = win::SelectObject(hdc, menuFont());
    win::RECT r{0, 0, 0, 0};
    // DT_CALCRECT makes the call grow the rectangle to fit the text instead of drawing, so an
    // empty starting rectangle is enough.
    win::DrawTextA(hdc, text.c_str(), -1, &r, win::DT_SINGLELINE | win::DT_CALCRECT);
    win::SelectObject(hdc, old);
    win::DeleteDC(hdc);
    return {r.width(), r.height()};
}

} // namespace user

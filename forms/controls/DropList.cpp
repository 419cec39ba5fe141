/*
 * Shows a combo box's items in a pop-up window and hands the chosen row back to the combo. The
 * constructor measures the font, creates the window, enters it in a handle-to-object map and takes
 * the mouse capture; after that the window procedure finds the object in the map and passes
 * messages to handle(). Mouse messages change top_, hot_ and grab_, and paint() draws from them. A
 * click on a row ends in release(), which hides the list and then sets the combo's index.
 */
#include "forms/controls/DropList.h"

#include "forms/controls/ComboBox.h"
#include "forms/controls/Paint.h"
#include "platform/user/User.h"

#include <algorithm>
#include <map>

namespace forms::controls {

namespace {

constexpr const char* kClass = "FormworkDropList";
constexpr int kRows = 8;

std::map<uint32_t, DropList*>& lists() {
    static std::map<uint32_t, DropList*> map;
    return map;
}

win::LRESULT dropProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // Messages sent while CreateWindowExA runs, or after the destructor has erased the entry, find
    // no object here and get the default handling.
    auto it = lists().find(hwnd.value);
    if (it == lists().end()) {
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return it->second->handle(msg, wParam, lParam);
}

void ensureClass() {
    if (user::findClass(kClass)) {
        return;
    }
    win::WNDCLASSA wc;
    wc.lpfnWndProc = dropProc;
    wc.lpszClassName = kClass;
    wc.hbrBackground = win::HGDIOBJ{win::COLOR_WINDOW + 1};
    win::RegisterClassA(&wc);
}

} // namespace

DropList::DropList(ComboBox& owner) : owner_(owner) {
    ensureClass();
    win::HDC dc = win::GetDC(owner.hwnd());
    {
        ScopedFont f(dc, owner.font());
        win::TEXTMETRICA tm;
        win::GetTextMetricsA(dc, &tm);
        // At least 1, because mouse positions are divided by the row height.
        rowHeight_ = std::max<int>(1, tm.tmHeight);
    }
    win::ReleaseDC(owner.hwnd(), dc);
    win::RECT r;
    win::GetWindowRect(owner.hwnd(), &r);
    hwnd_ = win::CreateWindowExA(win::WS_EX_TOOLWINDOW | win::WS_EX_TOPMOST, kClass, "",
                                 win::WS_POPUP | win::WS_BORDER, r.left, r.bottom, r.right - r.left,
                                 rows() * rowHeight_ + 2, {}, {}, win::HMODULE{}, 0);
    if (hwnd_) {
        // The entry must exist before UpdateWindow, which sends WM_PAINT at once; without it the
        // first paint would go to the default procedure.
        lists()[hwnd_.value] = this;
        follow();
        win::ShowWindow(hwnd_, win::SW_SHOWNA);
        win::UpdateWindow(hwnd_);
        // Holding the mouse keeps the list from being activated (the combo keeps the focus)
        // and lets a click elsewhere close it.
        win::SetCapture(hwnd_);
    }
}

DropList::~DropList() {
    if (hwnd_) {
        // Erased first, so that messages sent by DestroyWindow no longer reach an object being
        // destroyed.
        lists().erase(hwnd_.value);
        if (win::IsWindow(hwnd_)) {
            win::DestroyWindow(hwnd_);
        }
    }
}

bool DropList::open() const {
    return hwnd_ && win::IsWindow(hwnd_) && win::IsWindowVisible(hwnd_);
}

void DropList::close() {
    if (hwnd_ && win::GetCapture() == hwnd_) {
        win::ReleaseCapture();
    }
    if (hwnd_ && win::IsWindow(hwnd_)) {
        win::ShowWindow(hwnd_, win::SW_HIDE);
    }
    owner_.refresh();
}

int DropList::rows() const {
    // An empty combo still gets one blank row.
    return std::clamp(owner_.items().count(), 1, kRows);
}

bool DropList::hasScrollBar() const {
    return owner_.items().count() > kRows;
}

win::RECT DropList::scrollRect() const {
    win::RECT client{};
    win::GetClientRect(hwnd_, &client);
    if (!hasScrollBar()) {
        // No width, at the right edge: rows then fill the whole client area and no click can hit
        // the bar.
        return {client.right, 0, client.right, 0};
    }
    return {client.right - win::GetSystemMetrics(win::SM_CXVSCROLL), 0, client.right,
            client.bottom};
}

ScrollGeometry DropList::scrollLayout() const {
    win::RECT s = scrollRect();
    int range = std::max(0, owner_.items().count() - rows());
    return scrollGeometry(s.bottom - s.top, s.right - s.left, range, rows(), top_);
}

void DropList::setTop(int32_t top) {
    top = std::clamp(top, 0, std::max(0, owner_.items().count() - rows()));
    if (top != top_) {
        top_ = top;
        win::InvalidateRect(hwnd_, nullptr, 1);
    }
}

void DropList::scroll(int rowsBy) {
    setTop(top_ + rowsBy);
}

int32_t DropList::highlighted() const {
    return hot_ >= 0 ? hot_ : owner_.listIndex();
}

void DropList::follow() {
    // Dropping the pointer's row makes highlighted() fall back to the combo's index. With 8 rows
    // from top 0, item 10 sets the top to 3, which puts it on the last row; index -1 scrolls
    // nothing.
    hot_ = -1;
    int32_t at = owner_.listIndex();
    if (at >= 0 && at < top_) {
        setTop(at);
    } else if (at >= top_ + rows()) {
        setTop(at - rows() + 1);
    }
    if (hwnd_) {
        win::InvalidateRect(hwnd_, nullptr, 1);
    }
}

void DropList::release(int x, int y) {
    win::RECT client;
    win::GetClientRect(hwnd_, &client);
    bool inside = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
    // -1 outside the window, where the list just closes. With top_ 3 and 13-pixel rows, y 30 gives
    // row 5.
    int32_t row = inside ? top_ + y / rowHeight_ : -1;
    close();
    // The list is hidden before the index changes, so whatever the combo does in response runs
    // with it closed. The count check covers the blank row of an empty list.
    if (row >= 0 && row < owner_.items().count()) {
        owner_.setListIndex(row);
    }
}

win::LRESULT DropList::handle(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    int x = win::GET_X_LPARAM(lParam), y = win::GET_Y_LPARAM(lParam);
    win::RECT bar = scrollRect();
    switch (msg) {
    case win::WM_PAINT:
        paint();
        return 0;
    case win::WM_ERASEBKGND:
        // Reports the background as erased; paint() fills it, which avoids flicker.
        return 1;
    case win::WM_MOUSEMOVE: {
        if (grab_ >= 0) {
            int range = std::max(0, owner_.items().count() - rows());
            setTop(scrollOffsetAt(scrollLayout(), y - grab_, range));
            return 0;
        }
        // Division rounds toward zero, so a y just above the window would still give top_; hence
        // the test for y >= 0.
        int32_t row = top_ + y / rowHeight_;
        if (x < bar.left && row != hot_ && y >= 0 && row < owner_.items().count()) {
            hot_ = row;
            win::InvalidateRect(hwnd_, nullptr, 1);
        }
        return 0;
    }
    case win::WM_LBUTTONDOWN: {
        // Where the press lands decides what the release does: on the bar it only ends the
        // scrolling, elsewhere it goes to release(), even for a press outside the window, which
        // the capture delivers here.
        onScrollBar_ = x >= bar.left && x < bar.right && y >= 0 && y < bar.bottom;
        if (!onScrollBar_) {
            pressed_ = true;
            return 0;
        }
        ScrollGeometry g = scrollLayout();
        switch (scrollPartAt(g, y)) {
        case ScrollPart::LineBack:
            scroll(-1);
            break;
        case ScrollPart::LineForward:
            scroll(1);
            break;
        case ScrollPart::PageBack:
            scroll(-rows());
            break;
        case ScrollPart::PageForward:
            scroll(rows());
            break;
        case ScrollPart::Thumb:
            // Keeps the pointer's distance from the thumb's top: taken at 40 with the thumb at 30
            // it is 10, so a move to 55 asks for a thumb at 45. Zero is a valid distance, hence -1
            // for no drag.
            grab_ = y - g.thumbPos;
            break;
        default:
            break;
        }
        return 0;
    }
    case win::WM_LBUTTONUP:
        if (onScrollBar_) {
            onScrollBar_ = false;
            grab_ = -1;
            return 0;
        }
        if (pressed_) {
            release(x, y);
        } // else the release of the press that opened the list
        return 0;
    default:
        return win::DefWindowProcA(hwnd_, msg, wParam, lParam);
    }
}

void DropList::paint() {
    win::PAINTSTRUCT ps;
    win::HDC dc = win::BeginPaint(hwnd_, &ps);
    win::RECT client;
    win::GetClientRect(hwnd_, &client);
    win::RECT bar = scrollRect();
    fillSolid(dc, client, win::GetSysColor(win::COLOR_WINDOW));
    {
        ScopedFont f(dc, owner_.font());
        int32_t current = highlighted();
        // The item count bounds the loop as well, since rows() is 1 for an empty combo.
        for (int32_t i = top_; i < owner_.items().count() && i < top_ + rows(); ++i) {
            int y = (i - top_) * rowHeight_;
            win::RECT row{0, y, bar.left, y + rowHeight_};
            bool on = i == current;
            if (on) {
                fillSolid(dc, row, win::GetSysColor(win::COLOR_HIGHLIGHT));
            }
            win::RECT text{row.left + 2, row.top, row.right, row.bottom};
            drawTextIn(dc, owner_.items().at(i).text, text,
                       win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOPREFIX,
                       win::GetSysColor(on ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_WINDOWTEXT));
        }
    }
    if (hasScrollBar()) {
        paintScrollBar(dc, bar, true, scrollLayout(), true, ScrollPart::None,
                       win::GetSysColor(win::COLOR_SCROLLBAR));
    }
    win::EndPaint(hwnd_, &ps);
}

} // namespace forms::controls

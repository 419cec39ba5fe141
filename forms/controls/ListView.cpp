#include "forms/controls/ListView.h"

#include "forms/controls/Paint.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>

namespace forms::controls {

void ListView::setListIndex(int32_t index) {
    if (items_.setListIndex(index)) {
        scrollTo(index);
        invalidate();
        listIndexChanged();
    }
}

void ListView::setTopIndex(int32_t v) {
    if (v < 0 || (v >= items_.count() && v != 0)) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    top_ = v;
    invalidate();
}

void ListView::itemsChanged() {
    top_ = std::clamp(top_, 0, std::max(0, items_.count() - 1));
    invalidate();
}

int ListView::rowHeight() {
    if (rowHeight_ == 0 && hwnd()) {
        win::HDC dc = win::GetDC(hwnd());
        {
            ScopedFont f(dc, font());
            win::TEXTMETRICA tm;
            win::GetTextMetricsA(dc, &tm);
            rowHeight_ = std::max<int>(1, tm.tmHeight);
        }
        win::ReleaseDC(hwnd(), dc);
    }
    return rowHeight_ > 0 ? rowHeight_ : 13;
}

int ListView::visibleRows() {
    win::RECT r = pixelBounds();
    return std::max(1, (r.bottom - r.top - 4) / rowHeight());
}

void ListView::scrollTo(int32_t index) {
    if (index < 0) {
        return;
    }
    int rows = visibleRows();
    if (index < top_) {
        top_ = index;
    } else if (index >= top_ + rows) {
        top_ = index - rows + 1;
    }
}

void ListView::mouseDown(int, int y) {
    int32_t row = top_ + (y - 2) / rowHeight();
    if (y >= 2 && row < items_.count()) {
        setListIndex(row);
    }
}

void ListView::keyDown(win::UINT vk) {
    int32_t n = items_.count();
    if (n == 0) {
        return;
    }
    int32_t at = listIndex(), page = visibleRows();
    switch (static_cast<int>(vk)) {
    case win::VK_UP:
        at = std::max(0, at - 1);
        break;
    case win::VK_DOWN:
        at = std::min(n - 1, at + 1);
        break;
    case win::VK_HOME:
        at = 0;
        break;
    case win::VK_END:
        at = n - 1;
        break;
    case win::VK_PRIOR:
        at = std::max(0, at - page + 1);
        break;
    case win::VK_NEXT:
        at = std::min(n - 1, std::max(0, at) + page - 1);
        break;
    default:
        return;
    }
    setListIndex(at);
}

void ListView::paint(win::HDC dc, const win::RECT& client) {
    win::RECT r = client;
    drawSunkenFrame(dc, r);
    fillSolid(dc, r, enabled() ? rgbOf(backColor()) : win::GetSysColor(win::COLOR_BTNFACE));
    int saved = win::SaveDC(dc);
    win::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    ScopedFont f(dc, font());
    int h = rowHeight();
    bool focused = hwnd() && win::GetFocus() == hwnd();
    for (int32_t i = top_; i < items_.count(); ++i) {
        int y = r.top + (i - top_) * h;
        if (y >= r.bottom) {
            break;
        }
        win::RECT row{r.left, y, r.right, y + h};
        bool current = i == listIndex();
        if (current) {
            fillSolid(dc, row, win::GetSysColor(win::COLOR_HIGHLIGHT));
        }
        win::COLORREF ink = !enabled() ? win::GetSysColor(win::COLOR_GRAYTEXT)
                            : current  ? win::GetSysColor(win::COLOR_HIGHLIGHTTEXT)
                                       : rgbOf(foreColor());
        win::RECT text{row.left + 2, row.top, row.right, row.bottom};
        drawTextIn(dc, rowText(i), text,
                   win::DT_SINGLELINE | win::DT_NOPREFIX | win::DT_VCENTER | win::DT_LEFT, ink);
        if (current && focused) {
            win::DrawFocusRect(dc, &row);
        }
    }
    win::RestoreDC(dc, saved);
}

} // namespace forms::controls

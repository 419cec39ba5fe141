/*
 * Keeps a scrollable list on screen: input moves either the current item or the top row, and
 * painting draws from the top row down. Row presses, drags over rows, keys and typed letters end
 * in setListIndex(), which scrolls the row into view, repaints and reports the change. The scroll
 * bar and the wheel end in scrollTop(), which leaves the current item alone. The bar's layout is
 * worked out anew from bounds, item count and top row at each use, so hit tests, dragging and
 * painting agree. A press starts a hold that mouseUp() ends, and losing the focus counts as a
 * release.
 */
#include "forms/controls/ListView.h"

#include "forms/controls/Paint.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>

namespace forms::controls {

void ListView::setListIndex(int32_t index) {
    // False means there is nothing to do: no scroll, repaint or Click. The notification comes
    // last, so a Click handler already sees the new index and top row.
    if (items_.setListIndex(index)) {
        scrollTo(index);
        invalidate();
        listIndexChanged();
    }
}

void ListView::setTopIndex(int32_t v) {
    // 0 is let through for an empty list. Unlike scrollTop(), this accepts any existing row, so
    // with 10 items row 9 may stand at the top with blank space below.
    if (v < 0 || (v >= items_.count() && v != 0)) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    top_ = v;
    invalidate();
}

void ListView::itemsChanged() {
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp needs its bounds in
    // order.
    top_ = std::clamp(top_, 0, std::max(0, items_.count() - 1));
    invalidate();
}

void ListView::fontChanged() {
    // 0 marks the height as not measured; rowHeight() measures it at the next use.
    rowHeight_ = 0;
    invalidate();
}

int ListView::rowHeight() {
    // Measuring needs a window's device context. Before there is one, the fallback of 13 is
    // returned but not stored, so the real font is still measured later.
    if (rowHeight_ == 0 && hwnd()) {
        win::HDC dc = win::GetDC(hwnd());
        {
            // The inner block ends the font's scope before the device context is released.
            ScopedFont f(dc, font());
            win::TEXTMETRICA tm;
            win::GetTextMetricsA(dc, &tm);
            // Never 0, because visibleRows() and rowAt() divide by it.
            rowHeight_ = std::max<int>(1, tm.tmHeight);
        }
        win::ReleaseDC(hwnd(), dc);
    }
    return rowHeight_ > 0 ? rowHeight_ : 13;
}

int ListView::visibleRows() {
    win::RECT r = pixelBounds();
    // The 4 is the two-pixel frame at top and bottom. A control 100 pixels high with rows of 13
    // has 96 / 13 = 7 rows; a partly visible row does not count.
    return std::max(1, (r.bottom - r.top - 4) / rowHeight());
}

bool ListView::hasScrollBar() {
    return items_.count() > visibleRows();
}

win::RECT ListView::scrollRect() {
    win::RECT r = pixelBounds();
    int w = r.right - r.left, h = r.bottom - r.top;
    if (!hasScrollBar()) {
        // An empty rectangle at the right edge: left equals right, so the hit test in mouseDown()
        // can't match it.
        return {w - 2, 2, w - 2, h - 2};
    }
    return {std::max(2, w - 2 - win::GetSystemMetrics(win::SM_CXVSCROLL)), 2, w - 2, h - 2};
}

ScrollGeometry ListView::scrollLayout() {
    win::RECT s = scrollRect();
    int range = std::max(0, items_.count() - visibleRows());
    return scrollGeometry(s.bottom - s.top, s.right - s.left, range, visibleRows(), top_);
}

void ListView::scrollTop(int32_t top) {
    // The last top row still fills the view: 20 items with 7 visible rows stop at 13.
    top = std::clamp(top, 0, std::max(0, items_.count() - visibleRows()));
    if (top != top_) {
        top_ = top;
        invalidate();
    }
}

void ListView::scrollTo(int32_t index) {
    if (index < 0) {
        return;
    }
    int rows = visibleRows();
    if (index < top_) {
        top_ = index;
    } else if (index >= top_ + rows) {
        // Makes the row the last full one: with 7 rows and top 0, index 9 gives top 3, which shows
        // 3 to 9. There is no repaint here; setListIndex() does that itself.
        top_ = index - rows + 1;
    }
}

int32_t ListView::rowAt(int y) {
    return top_ + (y - 2) / rowHeight();
}

void ListView::scrollStep() {
    win::RECT s = scrollRect();
    // held_ stays as it is, so a later tick steps again if the pointer is back on the same part.
    if (scrollPartAt(scrollLayout(), pointerY_ - s.top) != held_) {
        return; // the pointer left the arrow, or the thumb reached it
    }
    int page = visibleRows();
    switch (held_) {
    case ScrollPart::LineBack:
        scrollTop(top_ - 1);
        break;
    case ScrollPart::LineForward:
        scrollTop(top_ + 1);
        break;
    case ScrollPart::PageBack:
        scrollTop(top_ - page);
        break;
    case ScrollPart::PageForward:
        scrollTop(top_ + page);
        break;
    default:
        break;
    }
}

void ListView::mouseDown(int x, int y) {
    win::RECT s = scrollRect();
    if (x >= s.left && x < s.right && y >= s.top && y < s.bottom) {
        ScrollGeometry g = scrollLayout();
        pointerY_ = y;
        held_ = scrollPartAt(g, y - s.top);
        if (held_ == ScrollPart::Thumb) {
            // Where in the thumb it was taken, kept so that the thumb does not jump to the
            // pointer. With the bar's top at 2 and the thumb at 30, a press at y 40 gives 8.
            grab_ = y - s.top - g.thumbPos;
        } else if (held_ != ScrollPart::None) {
            repeat_.start(hwnd(), [this] { scrollStep(); });
        }
        invalidate();
        return;
    }
    int32_t row = rowAt(y);
    // The test on y is needed because integer division rounds toward zero, so rowAt() would give
    // the top row for a press on the frame.
    if (y >= 2 && row < items_.count()) {
        selecting_ = true;
        setListIndex(row);
    }
}

void ListView::mouseMove(int, int y, bool leftHeld) {
    pointerY_ = y;
    if (!leftHeld) {
        return;
    }
    if (grab_ >= 0) {
        win::RECT s = scrollRect();
        int range = std::max(0, items_.count() - visibleRows());
        scrollTop(scrollOffsetAt(scrollLayout(), y - s.top - grab_, range));
    } else if (selecting_ && items_.count() > 0) {
        // Dragging over the rows moves the current item with the pointer.
        int32_t row = std::clamp(rowAt(std::max(y, 2)), top_,
                                 std::min(items_.count(), top_ + visibleRows()) - 1);
        // The row was clamped to the full rows in view, so dragging past the edge stops there and
        // does not scroll. With top 3 and 7 rows of 20 items that is 3 to 9.
        setListIndex(row);
    }
}

bool ListView::mouseUp(int, int) {
    // focusChanged() also calls this, so it has to do no harm when nothing is held.
    repeat_.stop();
    grab_ = -1;
    selecting_ = false;
    if (held_ != ScrollPart::None) {
        held_ = ScrollPart::None;
        invalidate();
    }
    return false;
}

bool ListView::timer(uintptr_t id) {
    return repeat_.tick(id);
}

void ListView::focusChanged(bool gained) {
    if (!gained) {
        mouseUp(0, 0);
    }
    invalidate();
}

void ListView::wheel(int notches) {
    // Three rows a notch; a positive count goes toward the start, so one notch moves top 10 to 7.
    scrollTop(top_ - 3 * notches);
}

void ListView::character(std::string_view ch) {
    // Skips control characters such as Backspace and Enter. The cast keeps bytes above 127 from
    // comparing as negative where char is signed.
    if (!ch.empty() && static_cast<unsigned char>(ch[0]) >= 32) {
        int32_t found = typeAhead_.find(items_, listIndex(), ch);
        if (found >= 0) {
            setListIndex(found);
        }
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
        // With no current item (-1), both Up and Down land on row 0.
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
        // A page keeps one row in common: with 7 rows, row 10 goes down to 16 or up to 4. No
        // current item counts as row 0 here, so the first press gives 6.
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
    win::RECT bar = scrollRect();
    if (hasScrollBar()) {
        // A held thumb is not drawn as pressed; only arrows and track are.
        ScrollPart shown = held_ == ScrollPart::Thumb ? ScrollPart::None : held_;
        paintScrollBar(dc, bar, true, scrollLayout(), enabled(), shown,
                       win::GetSysColor(win::COLOR_SCROLLBAR));
        r.right = bar.left;
    }
    int saved = win::SaveDC(dc);
    win::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    ScopedFont f(dc, font());
    int h = rowHeight();
    bool focused = hwnd() && win::GetFocus() == hwnd();
    for (int32_t i = top_; i < items_.count(); ++i) {
        int y = r.top + (i - top_) * h;
        // Rows are drawn until one starts below the frame, so a last row that fits only in part is
        // still painted and then clipped.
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
        win::RECT text{row.left + 2 + rowIndent(i), row.top, row.right, row.bottom};
        drawTextIn(dc, rowText(i), text,
                   win::DT_SINGLELINE | win::DT_NOPREFIX | win::DT_VCENTER | win::DT_LEFT, ink);
        if (current && focused) {
            win::DrawFocusRect(dc, &row);
        }
    }
    // Drops the clip region and puts the earlier font back. ScopedFont selects that font once more
    // as the function ends, then deletes its own.
    win::RestoreDC(dc, saved);
}

} // namespace forms::controls

/*
 * Draws a row of tabs and turns mouse and arrow-key input into a choice of one of them. The
 * captions and the chosen index are the whole state. Tab rectangles are not stored: layout
 * measures them afresh for both painting and hit testing, so the two agree after a change of font
 * or captions. User input ends in select, which refuses bad or unchanged indexes, repaints and
 * then raises Click.
 */
#include "forms/pages/TabStrip.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

namespace forms::pages {

using container::Variant;
using container::VarType;
using controls::rgbOf;

namespace {
constexpr int kTabPadding = 12; // pixels beside each caption
constexpr int kRaise = 2;       // the chosen tab stands this much higher and wider
} // namespace

TabStrip::TabStrip() : DispatchObject(0x80000012, 0x8000000F) {
    setClassName("TabStrip");
}

const container::DispatchTableBase& TabStrip::table() {
    using T = TabStrip;
    static const auto t =
        controls::addStyleMembers(container::DispatchTable<T>("TabStrip", "_TabStrip"))
            .property(
                {"Tab", controls::kOwnId, VarType::Integer, "The chosen tab, from 0"},
                [](T& c) { return Variant(static_cast<int16_t>(c.selected())); },
                [](T& c, const Variant& v) { c.select(v.toInteger()); })
            .property(
                {"Tabs", controls::kOwnId + 1, VarType::Integer, "How many tabs there are"},
                [](T& c) { return Variant(static_cast<int16_t>(c.tabs().size())); }, nullptr)
            .event({"Click", controls::kOwnId + 20});
    return t;
}

// The choice goes back to the first tab without raising Click, so a caller that replaces the
// captions must show the matching page itself.
void TabStrip::setTabs(std::vector<std::string> captions) {
    tabs_ = std::move(captions);
    selected_ = 0;
    invalidate();
}

// An index outside the captions is ignored, which lets mouseDown pass on the -1 that tabAt gives
// for a miss. Choosing the current tab again raises nothing.
void TabStrip::select(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(tabs_.size()) || index == selected_) {
        return;
    }
    // The new index is stored before Click is raised, so a handler that reads Tab sees the new
    // choice.
    selected_ = index;
    invalidate();
    fire("Click");
}

// Tabs sit edge to edge from x = 2. A caption 30 pixels wide takes 30 + 2 * 12 = 54, so the first
// tab spans 2 to 56 and the next starts at 56.
std::vector<win::RECT> TabStrip::layout() const {
    std::vector<win::RECT> rects;
    win::RECT client = pixelBounds();
    const int height = client.bottom - client.top;
    win::HDC dc = win::CreateCompatibleDC({});
    {
        // The inner block ends the font selection before the context is deleted.
        controls::ScopedFont f(dc, font());
        int x = kRaise;
        for (const std::string& caption : tabs_) {
            win::SIZE size = controls::measureText(dc, caption, 0, win::DT_SINGLELINE);
            rects.push_back({x, kRaise, x + size.cx + 2 * kTabPadding, height});
            x += size.cx + 2 * kTabPadding;
        }
    }
    win::DeleteDC(dc);
    return rects;
}

int32_t TabStrip::tabAt(int x, int y) const {
    const std::vector<win::RECT> rects = layout();
    for (size_t i = 0; i < rects.size(); ++i) {
        win::RECT r = rects[i];
        if (static_cast<int32_t>(i) == selected_) {
            // The chosen tab is tested at the enlarged size paint gives it: one laid out from 2 to
            // 56 answers from 0 to 58, and from y = 0.
            r = {r.left - kRaise, 0, r.right + kRaise, r.bottom};
        }
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void TabStrip::paint(win::HDC dc, const win::RECT& client) {
    controls::fillSolid(dc, client, rgbOf(backColor()));
    const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    const win::COLORREF dark = win::GetSysColor(win::COLOR_3DDKSHADOW);
    const std::vector<win::RECT> rects = layout();
    // The page's top edge runs under every tab but the chosen one.
    controls::drawLine(dc, client.left, client.bottom - 1, client.right, client.bottom - 1, light);
    controls::ScopedFont f(dc, font());
    for (size_t i = 0; i < rects.size(); ++i) {
        win::RECT r = rects[i];
        const bool chosen = static_cast<int32_t>(i) == selected_;
        if (chosen) {
            r = {r.left - kRaise, 0, r.right + kRaise, r.bottom};
            controls::fillSolid(dc, r, rgbOf(backColor()));
        }
        // The chosen tab's sides run down through the page's top edge, which its fill has just
        // covered; the others stop one pixel short and leave that line whole.
        const int bottom = chosen ? r.bottom : r.bottom - 1;
        controls::drawLine(dc, r.left, bottom, r.left, r.top + 2, light);
        controls::drawLine(dc, r.left, r.top + 2, r.left + 2, r.top, light);
        controls::drawLine(dc, r.left + 2, r.top, r.right - 2, r.top, light);
        controls::drawLine(dc, r.right - 2, r.top + 1, r.right - 2, bottom, shadow);
        controls::drawLine(dc, r.right - 1, r.top + 2, r.right - 1, bottom, dark);
        win::RECT text{r.left + 1, r.top + 1, r.right - 2, r.bottom - 1};
        controls::drawTextIn(dc, tabs_[i], text,
                             win::DT_SINGLELINE | win::DT_CENTER | win::DT_VCENTER,
                             rgbOf(foreColor()));
        if (chosen && win::GetFocus() == hwnd()) {
            win::RECT focus{text.left + 3, text.top + 3, text.right - 3, text.bottom - 2};
            win::DrawFocusRect(dc, &focus);
        }
    }
}

void TabStrip::mouseDown(int x, int y) {
    takeFocus();
    select(tabAt(x, y));
}

bool TabStrip::mouseUp(int x, int y) {
    (void)x;
    (void)y;
    return false; // Click means a new choice, raised by select
}

void TabStrip::keyDown(win::UINT vk) {
    // An empty strip has to leave here, because the wrap below divides by the count.
    if (tabs_.empty()) {
        return;
    }
    const auto count = static_cast<int32_t>(tabs_.size());
    if (vk == win::VK_RIGHT) {
        select((selected_ + 1) % count);
    } else if (vk == win::VK_LEFT) {
        // Adding count keeps the left step from going negative: from tab 0 of 3, (0 + 3 - 1) % 3
        // gives 2.
        select((selected_ + count - 1) % count);
    }
}

} // namespace forms::pages

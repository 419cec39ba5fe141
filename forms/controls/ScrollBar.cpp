/*
 * Turns presses, drags, keys and program assignments into one value between two ends, where Min
 * may be larger than Max. They all reach setValueFrom(), which clamps, ignores a value that is
 * already set, repaints and raises Scroll or Change. The layout works with distances from Min and
 * knows no direction; step() and valueAt() put the sign back. A press on an arrow or the track
 * repeats by timer, while a thumb drag raises Scroll as it moves and one Change at release if the
 * value ended up different.
 */
#include "forms/controls/ScrollBar.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>

namespace forms::controls {

using container::Variant;
using container::VarType;

ScrollBar::ScrollBar(bool vertical) : DispatchObject(0x80000012, 0x80000000), vertical_(vertical) {
    setClassName(vertical ? "VB.VScrollBar" : "VB.HScrollBar");
}

const container::DispatchTableBase& ScrollBar::table() {
    using T = ScrollBar;
    // The whole range of a 16-bit integer, checked before the setters take the value as int16_t.
    auto num = [](const Variant& v) { return checkedRange(v, -32768, 32767); };
    static const auto t =
        addControlMembers(container::DispatchTable<T>("ScrollBar", "_ScrollBar"))
            .property(
                {"Min", kOwnId, VarType::Integer, "Value at the top or left end"},
                [](T& c) { return Variant(c.min()); },
                [num](T& c, const Variant& v) { c.setMin(num(v)); })
            .property(
                {"Max", kOwnId + 1, VarType::Integer, "Value at the bottom or right end"},
                [](T& c) { return Variant(c.max()); },
                [num](T& c, const Variant& v) { c.setMax(num(v)); })
            .property(
                {"Value", kOwnId + 2, VarType::Integer, "The thumb's position"},
                [](T& c) { return Variant(c.value()); },
                [num](T& c, const Variant& v) { c.setValue(num(v)); })
            .property(
                {"SmallChange", kOwnId + 3, VarType::Integer, "Step of an arrow"},
                [](T& c) { return Variant(c.smallChange()); },
                [](T& c, const Variant& v) { c.setSmallChange(checkedRange(v, 1, 32767)); })
            .property(
                {"LargeChange", kOwnId + 4, VarType::Integer, "Step of a click on the track"},
                [](T& c) { return Variant(c.largeChange()); },
                [](T& c, const Variant& v) { c.setLargeChange(checkedRange(v, 1, 32767)); })
            .event({"Change", kOwnId + 20})
            .event({"Scroll", kOwnId + 21});
    return t;
}

void ScrollBar::setMin(int16_t v) {
    min_ = v;
    // min_ has to be stored first, because setValueFrom() clamps to the fields. The repaint below
    // is needed even when the value stays, since the thumb's place depends on the range.
    setValueFrom(value_, false);
    invalidate();
}

void ScrollBar::setMax(int16_t v) {
    max_ = v;
    // A value outside the new range is pulled in and raises Change: with value 80, lowering Max
    // from 100 to 50 gives 50.
    setValueFrom(value_, false);
    invalidate();
}

void ScrollBar::setValue(int16_t v) {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // A program's value outside the range is an error, while steps and drags are clamped. The ends
    // are sorted first, as Min may be the larger.
    if (v < lo || v > hi) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    setValueFrom(v, false);
}

void ScrollBar::setSmallChange(int16_t v) {
    small_ = v;
}

void ScrollBar::setLargeChange(int16_t v) {
    large_ = v;
    // The layout uses large_, so the bar is redrawn; small_ has no part in it, so its setter does
    // not repaint.
    invalidate();
}

void ScrollBar::setValueFrom(int v, bool scrolling) {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // v is an int so that a step past the 16-bit limits, such as 32767 + 32767, is clamped before
    // it is narrowed.
    auto clamped = static_cast<int16_t>(std::clamp(v, lo, hi));
    // Stepping against an end therefore raises no event.
    if (clamped == value_) {
        return;
    }
    // Stored before the event, so a handler reads the new value.
    value_ = clamped;
    invalidate();
    fire(scrolling ? "Scroll" : "Change");
}

void ScrollBar::step(int delta) {
    // A positive delta moves toward Max. With Min 100 and Max 0, a step of 5 from 50 gives 45.
    int direction = max_ >= min_ ? 1 : -1;
    setValueFrom(value_ + delta * direction, false);
}

ScrollGeometry ScrollBar::layout() const {
    win::RECT r = pixelBounds();
    int length = vertical_ ? r.bottom - r.top : r.right - r.left;
    int thickness = vertical_ ? r.right - r.left : r.bottom - r.top;
    // Range and position are passed as distances from Min: with Min 100, Max 0 and value 70 they
    // are 100 and 30.
    return scrollGeometry(length, thickness, std::abs(max_ - min_), large_,
                          std::abs(value_ - min_));
}

int16_t ScrollBar::valueAt(int thumbPos) const {
    ScrollGeometry g = layout();
    // The thumb has no room to move, so no position can be turned into a value and the present one
    // stays.
    if (g.length - 2 * g.arrow - g.thumb <= 0) {
        return value_;
    }
    int offset = scrollOffsetAt(g, thumbPos, std::abs(max_ - min_));
    // The reverse of layout(): with Min 100 and Max 0, offset 30 gives 70.
    return static_cast<int16_t>(min_ + (max_ >= min_ ? offset : -offset));
}

void ScrollBar::repeatStep() {
    ScrollPart now = scrollPartAt(layout(), pointer_);
    if (now != held_) {
        return; // the pointer left the arrow, or the thumb reached it
    }
    switch (held_) {
    case ScrollPart::LineBack:
        step(-small_);
        break;
    case ScrollPart::LineForward:
        step(small_);
        break;
    case ScrollPart::PageBack:
        step(-large_);
        break;
    case ScrollPart::PageForward:
        step(large_);
        break;
    default:
        break;
    }
}

void ScrollBar::mouseDown(int x, int y) {
    ScrollGeometry g = layout();
    pointer_ = along(x, y);
    held_ = scrollPartAt(g, pointer_);
    if (held_ == ScrollPart::Thumb) {
        dragging_ = true;
        // The pointer's distance from the thumb's start, taken off again in mouseMove() so that
        // the thumb does not jump. No repeat is started for the thumb.
        grab_ = pointer_ - g.thumbPos;
        dragStart_ = value_;
        return;
    }
    if (held_ != ScrollPart::None) {
        repeat_.start(hwnd(), [this] { repeatStep(); });
        invalidate();
    }
}

void ScrollBar::mouseMove(int x, int y, bool leftHeld) {
    // Kept up to date outside a drag as well, because repeatStep() reads it at each tick to see
    // whether the pointer is still on the held part.
    pointer_ = along(x, y);
    if (dragging_ && leftHeld) {
        setValueFrom(valueAt(pointer_ - grab_), true);
    }
}

bool ScrollBar::timer(uintptr_t id) {
    return repeat_.tick(id);
}

void ScrollBar::release() {
    // Shared by mouseUp() and focusChanged(). dragging_ is left alone here, as mouseUp() needs it
    // to decide on the final Change.
    repeat_.stop();
    if (held_ != ScrollPart::None) {
        held_ = ScrollPart::None;
        invalidate();
    }
}

bool ScrollBar::mouseUp(int, int) {
    release();
    if (dragging_) {
        dragging_ = false;
        // A thumb dragged away and back to where it started has raised Scroll on the way but
        // raises no Change.
        if (value_ != dragStart_) {
            fire("Change");
        }
    }
    return false;
}

void ScrollBar::focusChanged(bool gained) {
    if (!gained) {
        release();
    }
    invalidate();
}

void ScrollBar::keyDown(win::UINT vk) {
    switch (static_cast<int>(vk)) {
    // Both arrow pairs work for either orientation.
    case win::VK_UP:
    case win::VK_LEFT:
        step(-small_);
        break;
    case win::VK_DOWN:
    case win::VK_RIGHT:
        step(small_);
        break;
    case win::VK_PRIOR:
        step(-large_);
        break;
    case win::VK_NEXT:
        step(large_);
        break;
    case win::VK_HOME:
        // Home goes to the Min end, which is the larger value when the range runs backwards.
        setValueFrom(min_, false);
        break;
    case win::VK_END:
        setValueFrom(max_, false);
        break;
    default:
        break;
    }
}

void ScrollBar::paint(win::HDC dc, const win::RECT& client) {
    ScrollGeometry g = layout();
    ScrollPart shown = held_ == ScrollPart::Thumb ? ScrollPart::None : held_;
    paintScrollBar(dc, client, vertical_, g, enabled(), shown, rgbOf(backColor()));
    // Without a thumb there is nothing to put the focus mark on.
    if (hwnd() && win::GetFocus() == hwnd() && g.thumb > 0) {
        auto part = [&](int from, int to) {
            return vertical_ ? win::RECT{client.left, from, client.right, to}
                             : win::RECT{from, client.top, to, client.bottom};
        };
        // part() turns a span along the bar into a rectangle across its full thickness. A thumb at
        // 30 with length 20 gives 32 to 48, and the next step insets the other two sides by 2 as
        // well.
        win::RECT f = part(g.thumbPos + 2, g.thumbPos + g.thumb - 2);
        f = vertical_ ? win::RECT{f.left + 2, f.top, f.right - 2, f.bottom}
                      : win::RECT{f.left, f.top + 2, f.right, f.bottom - 2};
        win::DrawFocusRect(dc, &f);
    }
}

} // namespace forms::controls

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
    setValueFrom(value_, false);
    invalidate();
}

void ScrollBar::setMax(int16_t v) {
    max_ = v;
    setValueFrom(value_, false);
    invalidate();
}

void ScrollBar::setValue(int16_t v) {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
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
    invalidate();
}

void ScrollBar::setValueFrom(int v, bool scrolling) {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    auto clamped = static_cast<int16_t>(std::clamp(v, lo, hi));
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    invalidate();
    fire(scrolling ? "Scroll" : "Change");
}

void ScrollBar::step(int delta) {
    int direction = max_ >= min_ ? 1 : -1;
    setValueFrom(value_ + delta * direction, false);
}

ScrollBar::Layout ScrollBar::layout() const {
    win::RECT r = pixelBounds();
    int length = vertical_ ? r.bottom - r.top : r.right - r.left;
    int thickness = vertical_ ? r.right - r.left : r.bottom - r.top;
    int arrow = std::min(thickness, length / 2);
    int track = std::max(0, length - 2 * arrow);
    int range = std::abs(max_ - min_);
    int thumb = std::clamp(range == 0 ? track : track * large_ / (range + large_), 8, track);
    int pos = arrow;
    if (range > 0 && track > thumb) {
        pos += int(std::lround(double(track - thumb) * std::abs(value_ - min_) / range));
    }
    return {length, arrow, track >= 8 ? thumb : 0, pos};
}

int16_t ScrollBar::valueAt(int thumbPos) const {
    Layout l = layout();
    int room = l.length - 2 * l.arrow - l.thumb;
    if (room <= 0) {
        return value_;
    }
    double f = std::clamp(double(thumbPos - l.arrow) / room, 0.0, 1.0);
    return static_cast<int16_t>(std::lround(min_ + f * (max_ - min_)));
}

void ScrollBar::mouseDown(int x, int y) {
    Layout l = layout();
    int at = along(x, y);
    if (at < l.arrow) {
        step(-small_);
    } else if (at >= l.length - l.arrow) {
        step(small_);
    } else if (l.thumb > 0 && at >= l.thumbPos && at < l.thumbPos + l.thumb) {
        dragging_ = true;
        grab_ = at - l.thumbPos;
        dragStart_ = value_;
    } else {
        step(at < l.thumbPos ? -large_ : large_);
    }
}

void ScrollBar::mouseMove(int x, int y, bool leftHeld) {
    if (dragging_ && leftHeld) {
        setValueFrom(valueAt(along(x, y) - grab_), true);
    }
}

bool ScrollBar::mouseUp(int, int) {
    if (dragging_) {
        dragging_ = false;
        if (value_ != dragStart_) {
            fire("Change");
        }
    }
    return false;
}

void ScrollBar::keyDown(win::UINT vk) {
    switch (static_cast<int>(vk)) {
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
    Layout l = layout();
    auto part = [&](int from, int to) {
        return vertical_ ? win::RECT{client.left, from, client.right, to}
                         : win::RECT{from, client.top, to, client.bottom};
    };
    fillSolid(dc, client, rgbOf(backColor()));
    win::COLORREF ink = win::GetSysColor(enabled() ? win::COLOR_BTNTEXT : win::COLOR_GRAYTEXT);
    for (int end = 0; end < 2; ++end) {
        win::RECT b = end == 0 ? part(0, l.arrow) : part(l.length - l.arrow, l.length);
        fillSolid(dc, b, win::GetSysColor(win::COLOR_BTNFACE));
        win::RECT frame = b;
        drawRaisedFrame(dc, frame, false);
        int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        for (int i = 0; i < 4; ++i) { // a small triangle pointing outwards
            int k = end == 0 ? i : 3 - i;
            win::RECT row = vertical_ ? win::RECT{cx - k, cy - 2 + i, cx + k + 1, cy - 1 + i}
                                      : win::RECT{cx - 2 + i, cy - k, cx - 1 + i, cy + k + 1};
            fillSolid(dc, row, ink);
        }
    }
    if (l.thumb > 0 && enabled()) {
        win::RECT thumb = part(l.thumbPos, l.thumbPos + l.thumb);
        fillSolid(dc, thumb, win::GetSysColor(win::COLOR_BTNFACE));
        drawRaisedFrame(dc, thumb, false);
    }
    if (hwnd() && win::GetFocus() == hwnd() && l.thumb > 0) {
        win::RECT f = part(l.thumbPos + 2, l.thumbPos + l.thumb - 2);
        f = vertical_ ? win::RECT{f.left + 2, f.top, f.right - 2, f.bottom}
                      : win::RECT{f.left, f.top + 2, f.right, f.bottom - 2};
        win::DrawFocusRect(dc, &f);
    }
}

} // namespace forms::controls

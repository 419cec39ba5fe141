/*
 * Implements the check box and the option button on a shared base that handles input, caption and
 * painting. A mouse click, Space or the access key ends in toggle(), which leads to setValue();
 * that stores the value, asks for a repaint and raises Click, except when an option turns off.
 * Setting the value it already has does nothing. An option that turns on clears the others in its
 * group by walking the form's controls. Arrow keys and the tab stop work from group(), which is
 * built anew on each call.
 */
#include "forms/controls/ToggleButtons.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/Form.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>

namespace forms::controls {

using container::Variant;
using container::VarType;

namespace {

// Takes the table as an rvalue and hands it on, so that calls can be chained. Caption and
// Alignment use kOwnId and kOwnId + 1, which is why both Value properties below start at kOwnId +
// 2.
template <class T> container::DispatchTable<T>&& addToggleMembers(container::DispatchTable<T>&& t) {
    std::move(t)
        .property(
            {"Caption", kOwnId, VarType::String, "The text beside the box; & marks the key"},
            [](T& c) { return Variant(c.caption()); },
            [](T& c, const Variant& v) { c.setCaption(v.toString()); })
        .property(
            {"Alignment", kOwnId + 1, VarType::Integer, "0 box on the left, 1 on the right"},
            [](T& c) { return Variant(c.alignment()); },
            [](T& c, const Variant& v) { c.setAlignment(checkedRange(v, 0, 1)); });
    return addStyleMembers(std::move(t));
}

constexpr int kBox = 13;

// Pixels of a filled circle of the diameter, row by row.
void fillDisc(win::HDC dc, int left, int top, int diameter, win::COLORREF colour) {
    double r = diameter / 2.0;
    for (int y = 0; y < diameter; ++y) {
        // Measured from the middle of the pixel row. For a diameter of 12, row 0 has dy = -5.5 and
        // a root of about 2.4, so half is 2 and the row is 4 pixels wide; row 5 has dy = -0.5,
        // half 6 and the full 12 pixels.
        double dy = y + 0.5 - r;
        int half = int(std::floor(std::sqrt(std::max(0.0, r * r - dy * dy)) + 0.5));
        int cx = left + diameter / 2;
        fillSolid(dc, {cx - half, top + y, cx + half + (diameter % 2), top + y + 1}, colour);
    }
}

void paintCheck(win::HDC dc, win::RECT box, int16_t state, bool enabled) {
    drawSunkenFrame(dc, box);
    // State 2 shares the disabled colours but still gets a tick; only state 0 leaves the box
    // empty.
    bool grey = state == 2 || !enabled;
    fillSolid(dc, box, win::GetSysColor(grey ? win::COLOR_BTNFACE : win::COLOR_WINDOW));
    if (state == 0) {
        return;
    }
    win::COLORREF mark = win::GetSysColor(grey ? win::COLOR_BTNSHADOW : win::COLOR_WINDOWTEXT);
    // The classic tick, three pixels thick, down then up; each pixel of it grows with the scale.
    auto at = [](int n) { return scaledPixels(n); };
    // At a scale of one the columns start 4, 5, 6, 5, 4, 3 and 2 pixels below the top: i = 2 gives
    // 3 + 2 + 1 = 6, and i = 3 gives 7 - 3 + 1 = 5. Each column ends where the next begins, so
    // rounding at other scales leaves no gaps.
    for (int i = 0; i < 7; ++i) {
        int x = box.left + at(1 + i);
        int y = box.top + at((i < 3 ? 3 + i : 7 - i) + 1);
        fillSolid(dc, {x, y, box.left + at(2 + i), y + at(3)}, mark);
    }
}

void paintOption(win::HDC dc, win::RECT box, bool on, bool enabled) {
    int d = box.right - box.left;
    int one = scaledPixels(1);
    // The discs cover one another from the outside in, so their order matters: what shows of each
    // is the part the next leaves bare. With d = 13 and one = 1 the diameters are 13, 12, 11, 9
    // and, when on, 5.
    fillDisc(dc, box.left, box.top, d, win::GetSysColor(win::COLOR_BTNSHADOW));
    fillDisc(dc, box.left + one, box.top + one, d - one, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    fillDisc(dc, box.left + one, box.top + one, d - 2 * one,
             win::GetSysColor(win::COLOR_3DDKSHADOW));
    fillDisc(dc, box.left + 2 * one, box.top + 2 * one, d - 4 * one,
             win::GetSysColor(enabled ? win::COLOR_WINDOW : win::COLOR_BTNFACE));
    if (on) {
        fillDisc(dc, box.left + 4 * one, box.top + 4 * one, d - 8 * one,
                 win::GetSysColor(win::COLOR_WINDOWTEXT));
    }
}

} // namespace

void ToggleBase::setCaption(std::string v) {
    caption_ = std::move(v);
    invalidate();
}

void ToggleBase::setAlignment(int16_t v) {
    // The range is checked in the property's setter, not here; paintToggle takes anything but 1 as
    // box on the left.
    alignment_ = v;
    invalidate();
}

void ToggleBase::accessKey() {
    // The focus moves first, so it is already here when Click is raised. A control that cannot
    // take the focus still toggles.
    if (canFocus()) {
        takeFocus();
    }
    toggle();
}

void ToggleBase::mouseDown(int, int) {
    // Remembers that the press began here, so that a release whose press began elsewhere does not
    // toggle.
    armed_ = true;
}

bool ToggleBase::mouseUp(int x, int y) {
    win::RECT r = pixelBounds();
    // The coordinates are relative to the control, so the bounds serve only for width and height.
    // A width of 120 accepts x from 0 to 119.
    bool over = x >= 0 && y >= 0 && x < r.right - r.left && y < r.bottom - r.top;
    if (armed_ && over) {
        toggle();
    }
    armed_ = false;
    return false;
}

void ToggleBase::keyUp(win::UINT vk) {
    // Acting on release makes a held key toggle once, however many key-down messages it repeats.
    if (vk == static_cast<win::UINT>(win::VK_SPACE)) {
        toggle();
    }
}

void ToggleBase::paintToggle(win::HDC dc, const win::RECT& client, bool round, int16_t state) {
    fillSolid(dc, client, rgbOf(backColor()));
    const int size = scaledPixels(kBox);
    int top = (client.bottom - client.top - size) / 2;
    bool right = alignment_ == 1;
    int boxLeft = right ? client.right - size : client.left;
    win::RECT box{boxLeft, top, boxLeft + size, top + size};
    round ? paintOption(dc, box, state != 0, enabled()) : paintCheck(dc, box, state, enabled());
    const int gap = scaledPixels(4);
    // The caption is aligned towards the box on either side, so the gap between them is the same
    // in both layouts.
    win::RECT text = right ? win::RECT{client.left, client.top, boxLeft - gap, client.bottom}
                           : win::RECT{box.right + gap, client.top, client.right, client.bottom};
    ScopedFont f(dc, font());
    win::UINT fmt = win::DT_VCENTER | win::DT_SINGLELINE | (right ? win::DT_RIGHT : win::DT_LEFT);
    if (enabled()) {
        drawTextIn(dc, caption_, text, fmt, rgbOf(foreColor()));
    } else {
        drawDisabledText(dc, caption_, text, fmt);
    }
    // GetFocus can return null, which would equal the null handle of a control without a window,
    // so hwnd() is tested first.
    if (hwnd() && win::GetFocus() == hwnd()) {
        win::SIZE s = measureText(dc, caption_, 0, win::DT_SINGLELINE);
        int mid = (client.top + client.bottom) / 2;
        int l = right ? text.right - s.cx - 1 : text.left - 1;
        // One pixel is left free all round. A text 13 high runs from mid - 7 to mid + 8, which is
        // 15 rows; (s.cy + 1) / 2 takes in the odd one.
        win::RECT fr{l, mid - s.cy / 2 - 1, l + s.cx + 2, mid + (s.cy + 1) / 2 + 1};
        win::DrawFocusRect(dc, &fr);
    }
}

CheckBox::CheckBox() {
    setClassName("VB.CheckBox");
}

const container::DispatchTableBase& CheckBox::table() {
    static const auto t =
        addToggleMembers(container::DispatchTable<CheckBox>("CheckBox", "_CheckBox"))
            .property(
                {"Value", kOwnId + 2, VarType::Integer, "0 unchecked, 1 checked, 2 greyed"},
                [](CheckBox& c) { return Variant(c.value()); },
                [](CheckBox& c, const Variant& v) { c.setValue(checkedRange(v, 0, 2)); });
    return t;
}

void CheckBox::setValue(int16_t v) {
    if (v == value_) {
        return;
    }
    // Stored before Click is raised, so a handler reads the new value, and assigning that value
    // again inside it ends at the early return.
    value_ = v;
    invalidate();
    fire("Click");
}

void CheckBox::paint(win::HDC dc, const win::RECT& client) {
    paintToggle(dc, client, false, value_);
}

namespace {

// Options form one group per holder: the form itself, a frame or picture box, or a component
// that holds controls (a 3-D panel).
bool sameHolder(const IntrinsicControl& a, const IntrinsicControl& b) {
    return a.containerControl() == b.containerControl() && a.containerSite() == b.containerSite();
}

} // namespace

OptionButton::OptionButton() {
    setClassName("VB.OptionButton");
}

const container::DispatchTableBase& OptionButton::table() {
    static const auto t =
        addToggleMembers(container::DispatchTable<OptionButton>("OptionButton", "_OptionButton"))
            .property(
                {"Value", kOwnId + 2, VarType::Boolean, "Selected; the group's others clear"},
                [](OptionButton& c) { return Variant(c.value()); },
                [](OptionButton& c, const Variant& v) { c.setValue(v.toBool()); });
    return t;
}

void OptionButton::setValue(bool v) {
    if (v == value_) {
        return;
    }
    value_ = v;
    invalidate();
    // Turning off raises no Click and leaves the group alone, which also ends the nested
    // setValue(false) calls made below.
    if (!v) {
        return;
    }
    // The others are cleared before Click, so a handler finds the group settled. Without a form
    // there is nothing to clear, but Click is still raised.
    if (form() != nullptr) {
        for (const auto& c : form()->intrinsics()) {
            auto* o = dynamic_cast<OptionButton*>(c.get());
            if (o && o != this && sameHolder(*o, *this)) {
                o->setValue(false);
            }
        }
    }
    fire("Click");
}

void OptionButton::toggle() {
    // A chosen option stays chosen yet raises Click again; setValue(true) would return without
    // one.
    if (value_) {
        fire("Click");
        return;
    }
    setValue(true);
}

std::vector<OptionButton*> OptionButton::group() const {
    std::vector<OptionButton*> members;
    if (form() == nullptr) {
        return members;
    }
    for (const auto& c : form()->intrinsics()) {
        auto* o = dynamic_cast<OptionButton*>(c.get());
        if (o && sameHolder(*o, *this) && o->canFocus()) {
            members.push_back(o);
        }
    }
    // Options with equal tab indexes keep the form's order.
    std::stable_sort(members.begin(), members.end(),
                     [](auto* a, auto* b) { return a->tabIndex() < b->tabIndex(); });
    return members;
}

bool OptionButton::takesTabStop() const {
    if (value_) {
        return true;
    }
    // With none chosen, the first member stands in so that Tab can still reach the group. A chosen
    // option that cannot take the focus is not in group() and does not prevent this.
    std::vector<OptionButton*> members = group();
    bool anyChosen =
        std::any_of(members.begin(), members.end(), [](auto* o) { return o->value(); });
    return !anyChosen && !members.empty() && members.front() == this;
}

void OptionButton::keyDown(win::UINT vk) {
    int step = 0;
    switch (static_cast<int>(vk)) {
    case win::VK_UP:
    case win::VK_LEFT:
        step = -1;
        break;
    case win::VK_DOWN:
    case win::VK_RIGHT:
        step = 1;
        break;
    default:
        return;
    }
    std::vector<OptionButton*> members = group();
    auto at = std::find(members.begin(), members.end(), this);
    if (at == members.end() || members.size() < 2) {
        return;
    }
    auto n = static_cast<ptrdiff_t>(members.size());
    // Adding n keeps the sum from going negative: with three members, Up on the first gives (0 - 1
    // + 3) % 3 = 2, the last.
    OptionButton* next = members[size_t(((at - members.begin()) + step + n) % n)];
    // The focus moves before the choice, so Click finds it on the new option.
    next->takeFocus();
    next->setValue(true);
}

void OptionButton::paint(win::HDC dc, const win::RECT& client) {
    paintToggle(dc, client, true, value_ ? 1 : 0);
}

} // namespace forms::controls

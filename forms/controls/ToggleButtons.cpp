#include "forms/controls/ToggleButtons.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/Form.h"
#include "platform/user/User.h"

#include <cmath>

namespace forms::controls {

using container::Variant;
using container::VarType;

namespace {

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
        double dy = y + 0.5 - r;
        int half = int(std::floor(std::sqrt(std::max(0.0, r * r - dy * dy)) + 0.5));
        int cx = left + diameter / 2;
        fillSolid(dc, {cx - half, top + y, cx + half + (diameter % 2), top + y + 1}, colour);
    }
}

void paintCheck(win::HDC dc, win::RECT box, int16_t state, bool enabled) {
    drawSunkenFrame(dc, box);
    bool grey = state == 2 || !enabled;
    fillSolid(dc, box, win::GetSysColor(grey ? win::COLOR_BTNFACE : win::COLOR_WINDOW));
    if (state == 0) {
        return;
    }
    win::COLORREF mark = win::GetSysColor(grey ? win::COLOR_BTNSHADOW : win::COLOR_WINDOWTEXT);
    // The classic tick: three pixels thick, down then up.
    for (int i = 0; i < 7; ++i) {
        int x = box.left + 1 + i;
        int y = box.top + (i < 3 ? 3 + i : 7 - i) + 1;
        fillSolid(dc, {x, y, x + 1, y + 3}, mark);
    }
}

void paintOption(win::HDC dc, win::RECT box, bool on, bool enabled) {
    int d = box.right - box.left;
    fillDisc(dc, box.left, box.top, d, win::GetSysColor(win::COLOR_BTNSHADOW));
    fillDisc(dc, box.left + 1, box.top + 1, d - 1, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    fillDisc(dc, box.left + 1, box.top + 1, d - 2, win::GetSysColor(win::COLOR_3DDKSHADOW));
    fillDisc(dc, box.left + 2, box.top + 2, d - 4,
             win::GetSysColor(enabled ? win::COLOR_WINDOW : win::COLOR_BTNFACE));
    if (on) {
        fillDisc(dc, box.left + 4, box.top + 4, d - 8, win::GetSysColor(win::COLOR_WINDOWTEXT));
    }
}

} // namespace

void ToggleBase::setCaption(std::string v) {
    caption_ = std::move(v);
    invalidate();
}

void ToggleBase::setAlignment(int16_t v) {
    alignment_ = v;
    invalidate();
}

void ToggleBase::accessKey() {
    if (canFocus()) {
        takeFocus();
    }
    toggle();
}

void ToggleBase::mouseDown(int, int) {
    armed_ = true;
}

bool ToggleBase::mouseUp(int x, int y) {
    win::RECT r = pixelBounds();
    bool over = x >= 0 && y >= 0 && x < r.right - r.left && y < r.bottom - r.top;
    if (armed_ && over) {
        toggle();
    }
    armed_ = false;
    return false;
}

void ToggleBase::keyUp(win::UINT vk) {
    if (vk == static_cast<win::UINT>(win::VK_SPACE)) {
        toggle();
    }
}

void ToggleBase::paintToggle(win::HDC dc, const win::RECT& client, bool round, int16_t state) {
    fillSolid(dc, client, rgbOf(backColor()));
    int top = (client.bottom - client.top - kBox) / 2;
    bool right = alignment_ == 1;
    int boxLeft = right ? client.right - kBox : client.left;
    win::RECT box{boxLeft, top, boxLeft + kBox, top + kBox};
    round ? paintOption(dc, box, state != 0, enabled()) : paintCheck(dc, box, state, enabled());
    win::RECT text = right ? win::RECT{client.left, client.top, boxLeft - 4, client.bottom}
                           : win::RECT{box.right + 4, client.top, client.right, client.bottom};
    ScopedFont f(dc, font());
    win::UINT fmt = win::DT_VCENTER | win::DT_SINGLELINE | (right ? win::DT_RIGHT : win::DT_LEFT);
    if (enabled()) {
        drawTextIn(dc, caption_, text, fmt, rgbOf(foreColor()));
    } else {
        drawDisabledText(dc, caption_, text, fmt);
    }
    if (hwnd() && win::GetFocus() == hwnd()) {
        win::SIZE s = measureText(dc, caption_, 0, win::DT_SINGLELINE);
        int mid = (client.top + client.bottom) / 2;
        int l = right ? text.right - s.cx - 1 : text.left - 1;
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
    value_ = v;
    invalidate();
    fire("Click");
}

void CheckBox::paint(win::HDC dc, const win::RECT& client) {
    paintToggle(dc, client, false, value_);
}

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
    if (!v) {
        return;
    }
    if (form() != nullptr) {
        for (const auto& c : form()->intrinsics()) {
            auto* o = dynamic_cast<OptionButton*>(c.get());
            if (o && o != this && o->containerControl() == containerControl()) {
                o->setValue(false);
            }
        }
    }
    fire("Click");
}

void OptionButton::toggle() {
    if (value_) {
        fire("Click");
        return;
    }
    setValue(true);
}

void OptionButton::paint(win::HDC dc, const win::RECT& client) {
    paintToggle(dc, client, true, value_ ? 1 : 0);
}

} // namespace forms::controls

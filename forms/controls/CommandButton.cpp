/*
 * Draws a push button and turns mouse, space key and program requests into clicks. The handlers
 * show the press through setPressed, which repaints only when the state changes. A mouse click is
 * made by returning true from mouseUp, after which the base class raises Click; the space key and
 * the Value property call performClick instead. Losing the focus drops a press that is under way.
 */
#include "forms/controls/CommandButton.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/Form.h"
#include "platform/user/User.h"

namespace forms::controls {

using container::Variant;
using container::VarType;

CommandButton::CommandButton() : DispatchObject(0x80000012, 0x8000000F) {
    setClassName("VB.CommandButton");
}

const container::DispatchTableBase& CommandButton::table() {
    static const auto t =
        addStyleMembers(container::DispatchTable<CommandButton>("CommandButton", "_CommandButton"))
            .property(
                {"Caption", kOwnId, VarType::String, "The text on the button; & marks the key"},
                [](CommandButton& c) { return Variant(c.caption()); },
                [](CommandButton& c, const Variant& v) { c.setCaption(v.toString()); })
            .property(
                {"Default", kOwnId + 1, VarType::Boolean, "Enter on the form clicks it"},
                [](CommandButton& c) { return Variant(c.isDefault()); },
                [](CommandButton& c, const Variant& v) { c.setDefault(v.toBool()); })
            .property(
                {"Cancel", kOwnId + 2, VarType::Boolean, "Escape on the form clicks it"},
                [](CommandButton& c) { return Variant(c.isCancel()); },
                [](CommandButton& c, const Variant& v) { c.setCancel(v.toBool()); })
            .property(
                {"Value", kOwnId + 3, VarType::Boolean, "Setting True clicks the button"},
                [](CommandButton&) { return Variant(false); },
                [](CommandButton& c, const Variant& v) {
                    // Value acts as a trigger and holds no state: it reads False, and assigning
                    // False does nothing.
                    if (v.toBool()) {
                        c.performClick();
                    }
                });
    return t;
}

void CommandButton::setCaption(std::string v) {
    caption_ = std::move(v);
    invalidate();
}

void CommandButton::setDefault(bool v) {
    // One default button per form: the newest one wins.
    if (v && form() != nullptr) {
        for (const auto& c : form()->intrinsics()) {
            // The form's list holds controls of every kind, so the cast picks out the buttons.
            // Passing false never gets here and leaves the other buttons as they are.
            if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b != this && b->default_) {
                b->default_ = false;
                b->invalidate();
            }
        }
    }
    default_ = v;
    invalidate();
}

bool CommandButton::inside(int x, int y) const {
    win::RECT r = pixelBounds();
    // Positions count from the button's own corner and the far edges are outside: a width of 100
    // accepts x from 0 to 99. A captured mouse can report negative values.
    return x >= 0 && y >= 0 && x < r.right - r.left && y < r.bottom - r.top;
}

void CommandButton::setPressed(bool v) {
    if (pressed_ != v) {
        pressed_ = v;
        invalidate();
    }
}

void CommandButton::mouseDown(int x, int y) {
    setPressed(inside(x, y));
}

void CommandButton::mouseMove(int x, int y, bool leftHeld) {
    // Only a press that began here holds the capture. Dragging off the button raises the face, and
    // dragging back sinks it again.
    if (leftHeld && win::GetCapture() == hwnd()) {
        setPressed(inside(x, y));
    }
}

bool CommandButton::mouseUp(int x, int y) {
    // Read before setPressed clears it. The position is tested as well, so a release outside makes
    // no click.
    bool was = pressed_;
    setPressed(false);
    return was && inside(x, y);
}

void CommandButton::keyDown(win::UINT vk) {
    if (vk == static_cast<win::UINT>(win::VK_SPACE)) {
        // Remembers that the press began here; keyUp ignores a space whose key-down went to
        // another control. Auto-repeat sets the same values again without a repaint.
        spaceHeld_ = true;
        setPressed(true);
    }
}

void CommandButton::keyUp(win::UINT vk) {
    if (vk == static_cast<win::UINT>(win::VK_SPACE) && spaceHeld_) {
        spaceHeld_ = false;
        // The face is raised before performClick, so the button already looks released while the
        // click is carried out.
        setPressed(false);
        performClick();
    }
}

void CommandButton::focusChanged(bool gained) {
    if (!gained) {
        spaceHeld_ = false;
        // Set directly because the repaint below happens in either case.
        pressed_ = false;
    }
    invalidate();
}

void CommandButton::paint(win::HDC dc, const win::RECT& client) {
    win::RECT r = client;
    fillSolid(dc, r, rgbOf(backColor()));
    bool focused = hwnd() && win::GetFocus() == hwnd();
    // The outline takes one pixel on each side, and the raised frame is drawn inside it.
    if (default_ || focused) {
        drawOutline(dc, r, win::GetSysColor(win::COLOR_3DDKSHADOW));
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    drawRaisedFrame(dc, r, pressed_);
    if (pressed_) {
        // Adding one to all four edges moves the caption and focus rectangle right and down
        // without changing their size.
        r = {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    }
    ScopedFont f(dc, font());
    win::UINT fmt = win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE;
    if (enabled()) {
        drawTextIn(dc, caption_, r, fmt, rgbOf(foreColor()));
    } else {
        drawDisabledText(dc, caption_, r, fmt);
    }
    if (focused) {
        win::RECT fr{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        win::DrawFocusRect(dc, &fr);
    }
}

} // namespace forms::controls

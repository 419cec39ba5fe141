/*
 * Turns window messages into program events and then into calls of the virtual handlers that a
 * control overrides. handleMessage sends keys to routeKey, characters on through routeChar and
 * typed, and messages it has no case for to routeMouse. Key events read their arguments back after
 * the program's handlers have run, so a handler can replace or drop a key before the control acts.
 * Unfinished characters and part notches of the wheel wait in members until later messages
 * complete them.
 */
#include "forms/controls/ControlBase.h"

#include "forms/controls/EditBuffer.h"
#include "forms/controls/Paint.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/WindowClasses.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace forms::controls {

using container::Variant;

void ControlBase::setForeColor(uint32_t v) {
    foreColor_ = v;
    invalidate();
}

void ControlBase::setBackColor(uint32_t v) {
    backColor_ = v;
    invalidate();
}

void ControlBase::setFont(const FontSpec& f) {
    // Checked before the assignment, so a rejected font leaves the old one in place.
    if (f.size <= 0 || f.size > 2048) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    font_ = f;
    fontChanged();
}

bool ControlBase::designMode() const {
    return form() != nullptr && !form()->userMode();
}

void ControlBase::accessKey() {
    if (canFocus()) {
        takeFocus();
    }
    // Runs even when the control can't take the focus, and after the focus has moved when it can.
    performClick();
}

void ControlBase::focusAfter() {
    if (form() == nullptr) {
        return;
    }
    std::vector<IntrinsicControl*> stops;
    for (const auto& c : form()->intrinsics()) {
        // This control is listed even if it can't take the focus, because its place marks where
        // the search starts. A label with tab index 3 between boxes 2 and 4 passes the focus to 4.
        if (c.get() == this || c->canFocus()) {
            stops.push_back(c.get());
        }
    }
    // A stable sort keeps controls with equal tab indexes in the form's order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](auto* a, auto* b) { return a->tabIndex() < b->tabIndex(); });
    auto at = std::find(stops.begin(), stops.end(), this);
    // The search doesn't wrap round; if nothing follows, the focus stays where it is.
    for (auto it = at; it != stops.end(); ++it) {
        if (*it != this) {
            (*it)->takeFocus();
            return;
        }
    }
}

void ControlBase::fireMouse(std::string_view event, int button, win::LPARAM lParam) {
    // Events give positions in the container's scale units, or in pixels when there is no canvas.
    // The virtual handlers get pixels in both cases.
    const Canvas* scale = containerCanvas();
    double x = win::GET_X_LPARAM(lParam), y = win::GET_Y_LPARAM(lParam);
    std::vector<Variant> args = {Variant(int16_t(button)), Variant(int16_t(shiftState())),
                                 Variant(float(scale ? scale->widthFromPixels(x) : x)),
                                 Variant(float(scale ? scale->heightFromPixels(y) : y))};
    fire(event, args);
}

bool ControlBase::routeMouse(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    int x = win::GET_X_LPARAM(lParam), y = win::GET_Y_LPARAM(lParam);
    switch (msg) {
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
        if (canFocus()) {
            takeFocus();
        }
        fireMouse("MouseDown", msg == win::WM_LBUTTONDOWN ? 1 : 2, lParam);
        if (msg == win::WM_LBUTTONDOWN && enabled()) {
            // With the capture held, the moves and the release arrive here even when the pointer
            // has left the window.
            win::SetCapture(hwnd());
            mouseDown(x, y);
        }
        return true;
    // Windows sends this in place of the second button-down, so no second MouseDown event is
    // raised.
    case win::WM_LBUTTONDBLCLK:
        doubleClick(x, y);
        if (raisesDblClick()) {
            fire("DblClick");
        }
        return true;
    case win::WM_MOUSEMOVE: {
        fireMouse("MouseMove", (wParam & win::MK_LBUTTON) ? 1 : 0, lParam);
        mouseMove(x, y, (wParam & win::MK_LBUTTON) != 0);
        return true;
    }
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP: {
        bool left = msg == win::WM_LBUTTONUP;
        if (left && win::GetCapture() == hwnd()) {
            win::ReleaseCapture();
        }
        // mouseUp decides on the click before the MouseUp event goes out, and Click follows that
        // event. The handler is called only for the left button on an enabled control.
        bool click = left && enabled() && mouseUp(x, y);
        fireMouse("MouseUp", left ? 1 : 2, lParam);
        if (click) {
            fire("Click");
        }
        if (!left && enabled() && hwnd()) {
            contextMenu(x, y);
        }
        return true;
    }
    default:
        return false;
    }
}

void ControlBase::routeChar(win::WPARAM wParam) {
    if (wParam > 0xFF) { // a whole character by its code point
        pendingChar_.clear();
        typed(utf8Of(static_cast<char32_t>(wParam)));
        return;
    }
    auto byte = static_cast<unsigned char>(wParam);
    if (isUtf8Continuation(byte)) {
        if (pendingChar_.empty()) {
            return; // the rest of a character whose start went elsewhere
        }
        pendingChar_ += static_cast<char>(byte);
    } else {
        // A new start byte discards a character that was never completed.
        pendingChar_.assign(1, static_cast<char>(byte));
    }
    // For "é" the bytes C3 and A9 arrive separately: C3 announces two bytes and waits, and A9
    // completes the character.
    if (pendingChar_.size() >= utf8Length(static_cast<unsigned char>(pendingChar_[0]))) {
        // The buffer is emptied before typed runs, so characters that arrive during its event
        // handlers start afresh.
        typed(std::exchange(pendingChar_, {}));
    }
}

// KeyPress carries the character's code (for characters outside ASCII the code point, as a
// 16-bit value); a handler may drop it (0) or put another character in its place.
void ControlBase::typed(const std::string& ch) {
    char32_t code = codePointOf(ch);
    std::vector<Variant> args = {Variant(static_cast<int16_t>(code & 0xFFFF))};
    fire("KeyPress", args);
    // Going through uint16_t undoes the sign: U+AC00 is passed as -21504 and comes back as AC00
    // instead of a huge value.
    auto kept = static_cast<char32_t>(static_cast<uint16_t>(args[0].toInteger()));
    if (kept == 0) {
        return;
    }
    // If the 16-bit value is unchanged, the original bytes are used. U+1F600 is reported as F600,
    // and converting that back would give a different character.
    character(kept == (code & 0xFFFF) ? ch : utf8Of(kept));
}

bool ControlBase::routeKey(win::UINT msg, win::WPARAM wParam) {
    if (msg == win::WM_CHAR) {
        routeChar(wParam);
        return true;
    }
    std::vector<Variant> args = {Variant(int16_t(wParam)), Variant(int16_t(shiftState()))};
    fire(msg == win::WM_KEYDOWN ? "KeyDown" : "KeyUp", args);
    // The handler may have put another key code in the argument, which the control then obeys; 0
    // drops the key.
    auto vk = static_cast<win::UINT>(args[0].toInteger());
    if (vk != 0) {
        msg == win::WM_KEYDOWN ? keyDown(vk) : keyUp(vk);
    }
    return true;
}

bool ControlBase::handleMessage(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                                win::LRESULT& result) {
    result = 0;
    switch (msg) {
    case win::WM_KEYDOWN:
    case win::WM_KEYUP:
    case win::WM_CHAR:
        return routeKey(msg, wParam);
    case win::WM_SYSKEYDOWN:
        // A disabled control reports the key as unhandled.
        return enabled() && sysKeyDown(static_cast<win::UINT>(wParam));
    case win::WM_MOUSEWHEEL: {
        // Wheels that report in finer steps add up to whole notches.
        wheelRest_ += static_cast<int16_t>(win::HIWORD(static_cast<win::DWORD>(wParam)));
        // Three reports of 50 give one notch and leave 30. Division rounds toward zero, so -50
        // three times gives -1 and leaves -30. The remainder is kept up to date while the control
        // is disabled too.
        int notches = wheelRest_ / 120;
        wheelRest_ -= notches * 120;
        if (notches != 0 && enabled()) {
            wheel(notches);
        }
        return true;
    }
    case win::WM_TIMER:
        return timer(static_cast<uintptr_t>(wParam));
    case win::WM_SYSCHAR:
        if (form() != nullptr && dispatchAccessKey(*form(), static_cast<char>(wParam & 0xFF))) {
            return true;
        }
        return false;
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
        // The event comes before the control's own reaction, so a combo's list can still be open
        // while its LostFocus handler runs.
        fire(msg == win::WM_SETFOCUS ? "GotFocus" : "LostFocus");
        focusChanged(msg == win::WM_SETFOCUS);
        return true;
    default:
        return routeMouse(msg, wParam, lParam);
    }
}

// Reads the caption through the virtual accessCaption, so a control gets its access letter by
// overriding that alone.
char ControlBase::accessLetter() const {
    return accessKeyOf(accessCaption());
}

bool dispatchAccessKey(Form& form, char letter) {
    return form.dispatchAccessKey(letter);
}

} // namespace forms::controls

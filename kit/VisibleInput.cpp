// The visible control's messages: its own window's (windowed) or, windowless, those of the
// window that holds it, of which it takes its rectangle's share.

#include "forms/runtime/Form.h"
#include "forms/runtime/IntrinsicControl.h"
#include "forms/runtime/MouseButtons.h"
#include "forms/runtime/WindowClasses.h"
#include "kit/VisibleControl.h"
#include "platform/user/User.h"

#include <vector>

namespace kit {

using container::Variant;

namespace {

// The range ends at the middle button's double click, so wheel messages lie outside it and go on
// down the chain.
bool isMouseMessage(win::UINT msg) {
    return msg >= win::WM_MOUSEMOVE && msg <= win::WM_MBUTTONDBLCLK;
}

// The coordinates are read as signed 16-bit values: while the mouse is captured, a point left of
// or above the window is negative, and unsigned it would come out as a large positive one.
win::POINT pointOf(win::LPARAM lParam) {
    return {win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
}

// Right and bottom edges are outside: a rectangle 0 to 80 wide holds x = 79 but not x = 80, so
// neighbours that share an edge never both claim a point.
bool inside(const win::RECT& r, win::POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

// May be called again at no cost: an installed hook is kept, and without a form site nothing is
// hooked.
void VisibleControl::hookWindow() {
    forms::ComponentSite* s = formSite();
    if (s == nullptr || hook_.installed()) {
        return;
    }
    if (surface_ == Surface::Windowless) {
        s->releaseWindow();
        hook_.install(s->holderWindow(), [this](win::HWND h, win::UINT m, win::WPARAM w,
                                                win::LPARAM l, const WindowSubclass::Next& next) {
            return onHolderMessage(h, m, w, l, next);
        });
        return;
    }
    hook_.install(s->hwnd(), [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l,
                                    const WindowSubclass::Next& next) {
        return onWindowMessage(h, m, w, l, next);
    });
    // Saved stock values are restored without the setters, so a control loaded as disabled has its
    // window disabled here.
    if (!enabled()) {
        win::EnableWindow(s->hwnd(), 0);
    }
}

win::LRESULT VisibleControl::onWindowMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                             win::LPARAM lParam, const WindowSubclass::Next& next) {
    (void)hwnd;
    // Answered before the run-time check, so the background is left alone at design time too.
    if (msg == win::WM_ERASEBKGND) {
        return 1; // the paint covers every pixel
    }
    forms::ComponentSite* s = formSite();
    if (!userMode() || s == nullptr) {
        return next(msg, wParam, lParam);
    }
    forms::Form& form = s->form();
    switch (msg) {
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
        fireDeclared(msg == win::WM_SETFOCUS ? "GotFocus" : "LostFocus");
        onFocus(msg == win::WM_SETFOCUS);
        return 0;
    case win::WM_SYSCHAR:
        // The form gets the character's low byte first; only a letter that nobody on the form
        // takes goes on to the older procedures.
        if (form.dispatchAccessKey(static_cast<char>(wParam & 0xFF))) {
            return 0;
        }
        return next(msg, wParam, lParam);
    case win::WM_KEYDOWN: {
        auto vk = static_cast<win::UINT>(wParam);
        // wantsKey is asked first, so the form never sees a key the control claims. A key the form
        // takes raises no KeyDown here.
        if (!wantsKey(vk) && form.preTranslateKey(vk)) {
            return 0;
        }
        routeKey(msg, wParam);
        return 0;
    }
    case win::WM_KEYUP:
    case win::WM_CHAR:
        routeKey(msg, wParam);
        return 0;
    default:
        if (!isMouseMessage(msg)) {
            return next(msg, wParam, lParam);
        }
        // An enabled label or picture the component holds takes the mouse over itself, unless
        // a press that began on the component is still held.
        const win::POINT p = pointOf(lParam);
        forms::IntrinsicControl* held = pressed_ ? nullptr : form.windowlessAt(p.x, p.y, s);
        if (held != nullptr && held->enabled()) {
            form.mouseOnWindowless(*held, msg, wParam, p.x, p.y);
            return 0;
        }
        // False comes back for right and middle double clicks, which then go to the original
        // procedure.
        if (routeMouse(msg, wParam, p)) {
            return 0;
        }
        return next(msg, wParam, lParam);
    }
}

win::LRESULT VisibleControl::onHolderMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                             win::LPARAM lParam, const WindowSubclass::Next& next) {
    forms::ComponentSite* s = formSite();
    if (s == nullptr) {
        return next(msg, wParam, lParam);
    }
    const win::RECT bounds = s->pixelBounds();
    if (msg == win::WM_PAINT) {
        // The holder paints first, since its picture would otherwise cover the control. Its paint
        // has used up the update region by then, so the control draws through a plain window DC,
        // clipped to its own rectangle.
        win::LRESULT result = next(msg, wParam, lParam);
        if (s->shown()) {
            win::HDC dc = win::GetDC(hwnd);
            win::IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
            paint(dc, bounds);
            win::ReleaseDC(hwnd, dc);
        }
        return result;
    }
    if (!isMouseMessage(msg) || !s->shown()) {
        return next(msg, wParam, lParam);
    }
    const win::POINT p = pointOf(lParam);
    const bool over = inside(bounds, p);
    if (!userMode()) {
        if (over && msg == win::WM_LBUTTONDOWN) {
            s->form().designSelect(s->name(), s->index()); // a click chooses it for the designer
            return 0;
        }
        return next(msg, wParam, lParam);
    }
    // A drag stays with the control it began on. With bounds from x = 100 to 200, a press at 150
    // and a move to 250 still arrive, the move as x = 150 after the shift below; a release there
    // ends the press without a click.
    const bool ours = over || (pressed_ && (msg == win::WM_MOUSEMOVE || msg == win::WM_LBUTTONUP));
    if (!ours) {
        return next(msg, wParam, lParam);
    }
    routeMouse(msg, wParam, {p.x - bounds.left, p.y - bounds.top});
    return 0;
}

// Arguments go out as Button, Shift, X, Y. A twip is 1/1440 inch, so at 96 dpi pixel 10 is
// reported as 150.
void VisibleControl::fireMouse(std::string_view event, int button, win::POINT p) {
    std::vector<Variant> args = {Variant(int16_t(button)), Variant(int16_t(forms::shiftState())),
                                 Variant(float(pixelsToTwipsX(p.x))),
                                 Variant(float(pixelsToTwipsY(p.y)))};
    fireDeclared(event, args);
}

bool VisibleControl::routeMouse(win::UINT msg, win::WPARAM wParam, win::POINT p) {
    if (!enabled()) {
        return true; // a disabled control swallows the mouse
    }
    const win::HWND own = window();
    switch (msg) {
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_MBUTTONDOWN:
        if (takesFocus() && own) {
            win::SetFocus(own);
        }
        if (msg == win::WM_LBUTTONDOWN) {
            pressed_ = true;
            if (own) {
                // Capture brings the release here even when it happens outside the window; without
                // it pressed_ would stay set.
                win::SetCapture(own);
            }
        }
        fireMouse("MouseDown", forms::mouseButtonOf(msg), p);
        onMouseDown(forms::mouseButtonOf(msg), p);
        return true;
    case win::WM_MOUSEMOVE:
        // A move reports the set of buttons held, whereas presses and releases report the one
        // button that changed.
        fireMouse("MouseMove", forms::mouseButtonsHeld(wParam), p);
        onMouseMove(forms::mouseButtonsHeld(wParam), p);
        return true;
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP:
    case win::WM_MBUTTONUP: {
        const bool left = msg == win::WM_LBUTTONUP;
        // Read before pressed_ is cleared below. A release without a press that began here is no
        // click.
        const bool click = left && pressed_;
        if (left) {
            pressed_ = false;
            // Another window may have taken the capture since the press; only our own is given up,
            // and before the events run.
            if (own && win::GetCapture() == own) {
                win::ReleaseCapture();
            }
        }
        fireMouse("MouseUp", forms::mouseButtonOf(msg), p);
        onMouseUp(forms::mouseButtonOf(msg), p);
        // Measured after the MouseUp handlers, which may have resized the control.
        const win::SIZE size = pixelSize();
        if (click && inside({0, 0, size.cx, size.cy}, p)) {
            fireDeclared("Click");
            onClick();
        }
        return true;
    }
    // Windows sends this in place of the second button-down, so pressed_ stays false and the
    // release that follows raises MouseUp but no second Click.
    case win::WM_LBUTTONDBLCLK:
        fireDeclared("DblClick");
        onDblClick();
        return true;
    default:
        return false;
    }
}

bool VisibleControl::routeKey(win::UINT msg, win::WPARAM wParam) {
    if (!enabled()) {
        return true;
    }
    if (msg == win::WM_CHAR) {
        std::vector<Variant> args = {Variant(int16_t(wParam & 0xFF))};
        fireDeclared("KeyPress", args);
        // The character is read back after the event, so a handler that changes it decides what
        // onChar gets: 97 changed to 65 arrives as "A", and 0 drops the key.
        if (int16_t kept = args[0].toInteger(); kept != 0) {
            onChar(static_cast<char>(kept & 0xFF));
        }
        return true;
    }
    std::vector<Variant> args = {Variant(int16_t(wParam)), Variant(int16_t(forms::shiftState()))};
    const bool down = msg == win::WM_KEYDOWN;
    fireDeclared(down ? "KeyDown" : "KeyUp", args);
    // The key code is read back in the same way, 0 keeping it from the control. A changed Shift
    // argument has no effect.
    if (auto vk = static_cast<win::UINT>(args[0].toInteger()); vk != 0) {
        down ? onKeyDown(vk) : onKeyUp(vk);
    }
    return true;
}

} // namespace kit

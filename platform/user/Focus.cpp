/*
 * Keeps one record per thread of the active, focus and capture windows and sends the messages that
 * announce changes to them. Activation and focus call each other: SetFocus activates the top-level
 * window of its target first, and changeActive ends by calling SetFocus when the focus lies
 * outside the new active window. Each stores the new handle before it sends messages, so a handler
 * that asks sees the new state, and a nested call for the same window stops at the equality test.
 */
#include "platform/user/Focus.h"

#include "platform/user/DisplayLink.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/ZOrder.h"

namespace user {

namespace {

struct FocusState {
    win::HWND active;
    win::HWND focus;
    win::HWND capture;
};

FocusState& state() {
    static thread_local FocusState s;
    return s;
}

// A null window gives false, so callers can pass the result of findWindow untested.
bool canActivate(const Window* w) {
    return w && !w->isChild() && w->visible() && w->enabled() && !w->modelOnly;
}

void changeActive(win::HWND next) {
    win::HWND previous = state().active;
    if (previous == next) {
        return;
    }
    state().active = next;
    // The previous window may have been destroyed by now; only one that still exists is told.
    if (findWindow(previous)) {
        win::SendMessageA(previous, win::WM_NCACTIVATE, 0, 0);
        win::SendMessageA(previous, win::WM_ACTIVATE, win::WA_INACTIVE,
                          static_cast<win::LPARAM>(next.value));
    }
    // With nothing left to activate, the focus is cleared as well.
    if (!next) {
        win::SetFocus({});
        return;
    }
    bringToTop(next);
    link::focusSurface(next);
    win::SendMessageA(next, win::WM_NCACTIVATE, 1, 0);
    win::SendMessageA(next, win::WM_ACTIVATE, win::WA_ACTIVE,
                      static_cast<win::LPARAM>(previous.value));
    // The focus moves into the newly active window unless a window of it has it already.
    Window* focusWindow = findWindow(state().focus);
    // The state is read again because the handlers above may have activated another window or
    // moved the focus; their choice then stands.
    if (state().active == next && (!focusWindow || topLevelOf(focusWindow)->handle != next)) {
        win::SetFocus(next);
    }
}

} // namespace

void forgetWindowState(win::HWND hwnd) {
    FocusState& s = state();
    if (s.capture == hwnd) {
        s.capture = {};
    }
    if (s.focus == hwnd) {
        s.focus = {};
    }
    if (s.active == hwnd) {
        s.active = {};
    }
}

void activateNextAfter(win::HWND hwnd) {
    // Losing a window that was not the active one changes nothing.
    if (state().active && state().active != hwnd) {
        return;
    }
    for (win::HWND candidate : topLevelOrder()) {
        if (candidate != hwnd && canActivate(findWindow(candidate))) {
            changeActive(candidate);
            return;
        }
    }
    changeActive({});
}

} // namespace user

namespace win {

HWND GetActiveWindow() {
    return user::state().active;
}

HWND SetActiveWindow(HWND hwnd) {
    HWND previous = user::state().active;
    user::Window* w = user::topLevelOf(user::findWindow(hwnd));
    if (!w || !user::canActivate(w)) {
        return {};
    }
    user::changeActive(w->handle);
    // The result is also 0 on success when no window was active before.
    return previous;
}

HWND GetForegroundWindow() {
    return user::state().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
    user::Window* w = user::topLevelOf(user::findWindow(hwnd));
    if (!w || !user::canActivate(w)) {
        return 0;
    }
    user::changeActive(w->handle);
    return 1;
}

HWND GetFocus() {
    return user::state().focus;
}

HWND SetFocus(HWND hwnd) {
    HWND previous = user::state().focus;
    // An empty handle skips these checks and simply takes the focus away.
    if (hwnd) {
        user::Window* w = user::findWindow(hwnd);
        if (!w || !w->enabled()) {
            return {};
        }
        user::Window* top = user::topLevelOf(w);
        if (top->handle != user::state().active && user::canActivate(top)) {
            user::changeActive(top->handle);
        }
    }
    if (previous == hwnd) {
        return previous;
    }
    user::state().focus = hwnd;
    if (user::findWindow(previous)) {
        SendMessageA(previous, WM_KILLFOCUS, hwnd.value, 0);
    }
    // The WM_KILLFOCUS handler may have moved the focus on, in which case WM_SETFOCUS for hwnd
    // would be out of date.
    if (hwnd && user::state().focus == hwnd) {
        SendMessageA(hwnd, WM_SETFOCUS, previous.value, 0);
    }
    return previous;
}

HWND GetCapture() {
    return user::state().capture;
}

HWND SetCapture(HWND hwnd) {
    HWND previous = user::state().capture;
    // An unknown or empty handle leaves the capture as it is.
    if (!user::findWindow(hwnd)) {
        return previous;
    }
    user::state().capture = hwnd;
    if (previous && previous != hwnd) {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd.value));
    }
    return previous;
}

BOOL ReleaseCapture() {
    HWND previous = user::state().capture;
    // Cleared before the message goes out, so GetCapture in the handler already returns 0.
    user::state().capture = {};
    if (previous) {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return 1;
}

} // namespace win

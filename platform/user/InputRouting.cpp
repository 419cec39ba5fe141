/*
 * Turns the display's input events into queued window messages. routeInput first brings the cursor
 * or key state up to date and then posts, because the messages are built from that state. Mouse
 * events pass through mouseTarget, which prefers the capture window, and mouseMessage, which sends
 * WM_NCHITTEST to choose between client and non-client form. Sent messages run window procedures
 * that may destroy the target, so handles are looked up again afterwards. Cursor and double-click
 * memory form one model shared by the whole program.
 */
#include "platform/user/InputRouting.h"

#include "platform/user/Desktop.h"
#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowClass.h"

#include <cstdio>
#include <cstdlib>

namespace user {

namespace {

constexpr win::UINT kDoubleClickTime = 500;

// The cursor as last reported or set, and the latest press, which isDoubleClick compares with the
// next one.
struct MouseModel {
    win::POINT cursor;
    int lastButton = 0;
    uint64_t lastClickTime = 0;
    win::POINT lastClickPoint;
    win::HWND lastClickWindow;
    bool lastWasDouble = false;
};

MouseModel& mouse() {
    static MouseModel m;
    return m;
}

win::UINT buttonKey(int button) {
    return button == 1 ? win::VK_LBUTTON : button == 2 ? win::VK_RBUTTON : win::VK_MBUTTON;
}

win::WPARAM mouseKeys() {
    win::WPARAM keys = 0;
    keys |= keyDown(win::VK_LBUTTON) ? win::MK_LBUTTON : 0;
    keys |= keyDown(win::VK_RBUTTON) ? win::MK_RBUTTON : 0;
    keys |= keyDown(win::VK_MBUTTON) ? win::MK_MBUTTON : 0;
    keys |= keyDown(win::VK_SHIFT) ? win::MK_SHIFT : 0;
    keys |= keyDown(win::VK_CONTROL) ? win::MK_CONTROL : 0;
    return keys;
}

// Client messages: move, down, up, double-click for a button (1 left, 2 right, 3 middle).
win::UINT clientMessage(int button, int phase) {
    // A button's down, up and double-click messages have consecutive values, so phase 0, 1 or 2 is
    // added to the down message: button 2 with phase 1 gives WM_RBUTTONUP. A negative phase means
    // a move, and the clamp keeps the index inside the array for a button of 0.
    static constexpr win::UINT kBase[] = {win::WM_LBUTTONDOWN, win::WM_RBUTTONDOWN,
                                          win::WM_MBUTTONDOWN};
    return phase < 0 ? win::WM_MOUSEMOVE : kBase[std::clamp(button, 1, 3) - 1] + phase;
}

win::UINT nonClientMessage(int button, int phase) {
    static constexpr win::UINT kBase[] = {win::WM_NCLBUTTONDOWN, win::WM_NCRBUTTONDOWN,
                                          win::WM_NCLBUTTONDOWN};
    return phase < 0 ? win::WM_NCMOUSEMOVE : kBase[std::clamp(button, 1, 3) - 1] + phase;
}

// The message a mouse event at a screen point makes for target: client or non-client after
// WM_NCHITTEST (a window holding the capture takes everything as client input). Its hwnd is
// empty when the hit test destroyed the target.
win::MSG mouseMessage(win::HWND target, int button, int phase, win::POINT screen,
                      win::WPARAM keys) {
    win::MSG msg;
    msg.pt = screen;
    msg.time = static_cast<win::DWORD>(link::now());
    // The capture holder is not asked for a hit test; its input is client input wherever the
    // pointer is.
    win::LRESULT hit =
        win::GetCapture() == target
            ? win::HTCLIENT
            : win::SendMessageA(target, win::WM_NCHITTEST, 0, win::MAKELPARAM(screen.x, screen.y));
    if (!findWindow(target)) {
        return msg;
    }
    msg.hwnd = target;
    if (hit == win::HTCLIENT) {
        // Client messages carry key flags and client coordinates; non-client ones carry the hit
        // code and screen coordinates.
        win::POINT local = screen;
        win::ScreenToClient(target, &local);
        msg.message = clientMessage(button, phase);
        msg.wParam = keys;
        msg.lParam = win::MAKELPARAM(local.x, local.y);
    } else {
        msg.message = nonClientMessage(button, phase);
        msg.wParam = static_cast<win::WPARAM>(hit);
        msg.lParam = win::MAKELPARAM(screen.x, screen.y);
    }
    return msg;
}

void postMouse(win::HWND target, int button, int phase) {
    win::MSG msg = mouseMessage(target, button, phase, mouse().cursor, mouseKeys());
    // hwnd is set only after mouseMessage has found the window, which is why the lookup below is
    // used untested. The message goes to the queue of the window's own thread.
    if (msg.hwnd) {
        postToQueue(msg, findWindow(target)->thread);
    }
}

win::HWND mouseTargetAt(win::POINT screen) {
    win::HWND capture = win::GetCapture();
    return capture ? capture : windowAt(screen);
}

win::HWND mouseTarget() {
    return mouseTargetAt(mouse().cursor);
}

// Compares a press with the one before and then records it, so it must run exactly once for each
// press. A double-click ends the series: of four quick presses in one place, the second and fourth
// are doubles, the first and third are not.
bool isDoubleClick(win::HWND target, int button) {
    MouseModel& m = mouse();
    uint64_t now = link::now();
    // The press may be up to 4 pixels away in each direction from the last one.
    bool near = std::abs(m.cursor.x - m.lastClickPoint.x) <= 4 &&
                std::abs(m.cursor.y - m.lastClickPoint.y) <= 4;
    bool isDouble = !m.lastWasDouble && button == m.lastButton && target == m.lastClickWindow &&
                    near && now - m.lastClickTime <= kDoubleClickTime;
    m.lastButton = button;
    m.lastClickTime = now;
    m.lastClickPoint = m.cursor;
    m.lastClickWindow = target;
    m.lastWasDouble = isDouble;
    return isDouble;
}

void activateForClick(win::HWND target) {
    Window* top = topLevelOf(findWindow(target));
    // While a window holds the capture, a press does not change the active window.
    if (top && top->handle != win::GetActiveWindow() && !win::GetCapture()) {
        win::SetActiveWindow(top->handle);
    }
}

void onMouseButton(const link::InputEvent& event, bool down) {
    mouse().cursor = event.screen;
    // Must come before posting: mouseKeys reads this state, so a press carries its own button flag
    // and a release no longer does.
    setKeyDown(buttonKey(event.button), down);
    win::HWND target = mouseTarget();
    if (!target) {
        return;
    }
    if (!down) {
        postMouse(target, event.button, 1);
        return;
    }
    activateForClick(target);
    // Called even if the class wants no double-clicks, since the press must be recorded for the
    // next comparison.
    bool isDouble = isDoubleClick(target, event.button);
    // Looked up after activation, whose messages may have destroyed the window; w can be null
    // here.
    const Window* w = findWindow(target);
    bool classWantsDouble = w && (w->windowClass->style & win::CS_DBLCLKS);
    // Double-clicks in the frame always count; in the client area only for classes that ask.
    int phase = 0;
    if (isDouble) {
        win::LRESULT hit = win::SendMessageA(target, win::WM_NCHITTEST, 0,
                                             win::MAKELPARAM(event.screen.x, event.screen.y));
        // The capture holder gets its double-clicks whatever its class says;
        // redeliverCapturedMouse turns them back into single presses for a window whose class
        // takes none.
        if (hit != win::HTCLIENT || classWantsDouble || win::GetCapture() == target) {
            phase = 2;
        }
    }
    postMouse(target, event.button, phase);
}

void onMouseMove(const link::InputEvent& event) {
    mouse().cursor = event.screen;
    if (win::HWND target = mouseTarget()) {
        postMouse(target, 0, -1);
    }
}

void onWheel(const link::InputEvent& event) {
    mouse().cursor = event.screen;
    // The focus window gets the wheel even when the pointer is over another window.
    win::HWND target = win::GetFocus() ? win::GetFocus() : mouseTarget();
    if (target) {
        // The key flags fill the low word and the turn the high word, 120 for each step: a wheel
        // value of 2 gives 240.
        win::WPARAM wParam = win::MAKELONG(static_cast<win::WORD>(mouseKeys()),
                                           static_cast<win::WORD>(event.wheel * 120));
        win::PostMessageA(target, win::WM_MOUSEWHEEL, wParam,
                          win::MAKELPARAM(event.screen.x, event.screen.y));
    }
}

// The user moved or resized a window on the display: the window follows.
void followDisplay(const link::InputEvent& event) {
    Window* w = findWindow(event.window);
    // Bounds the window already has are ignored, so a report that only repeats the model's
    // position causes no further SetWindowPos.
    if (!w || (w->rect.left == event.bounds.left && w->rect.top == event.bounds.top &&
               w->rect.right == event.bounds.right && w->rect.bottom == event.bounds.bottom)) {
        return;
    }
    win::SetWindowPos(event.window, {}, event.bounds.left, event.bounds.top,
                      event.bounds.right - event.bounds.left,
                      event.bounds.bottom - event.bounds.top,
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

} // namespace

// FORMWORK_TRACE_INPUT=1 prints every input event on standard error, for scripted runs that
// drive a real window and need to see what arrived.
void traceInput(const link::InputEvent& event) {
    // The variable is looked up once, at the first event, and its presence is what counts, not its
    // value.
    static const bool enabled = std::getenv("FORMWORK_TRACE_INPUT") != nullptr;
    if (enabled) {
        std::fprintf(
            stderr, "input kind=%d window=%x at=%d,%d button=%d vk=%u focus=%x active=%x\n",
            static_cast<int>(event.kind), event.window.value, event.screen.x, event.screen.y,
            event.button, event.vk, win::GetFocus().value, win::GetActiveWindow().value);
    }
}

void routeInput(const link::InputEvent& event) {
    using Kind = link::InputEvent::Kind;
    traceInput(event);
    // Lives to the end of the function, so every message the event posts is posted while it
    // exists.
    StampInput stamp;
    switch (event.kind) {
    case Kind::MouseMove:
        onMouseMove(event);
        break;
    case Kind::MouseDown:
        onMouseButton(event, true);
        break;
    case Kind::MouseUp:
        onMouseButton(event, false);
        break;
    case Kind::Wheel:
        onWheel(event);
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        // routeKeyEvent reads the modifiers from the key state, so the state is set first.
        setKeyDown(event.vk, event.kind == Kind::KeyDown);
        routeKeyEvent(event.vk, event.kind == Kind::KeyDown);
        if (event.textFromKey) {
            routeKeyCharacter(event.vk);
        }
        break;
    case Kind::Text:
        routeCharacters(event.text);
        break;
    case Kind::Close:
        // The close request is only posted; the window decides what to do with it when it handles
        // the command.
        if (findWindow(event.window)) {
            win::PostMessageA(event.window, win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
        }
        break;
    case Kind::Moved:
    case Kind::Resized:
        followDisplay(event);
        break;
    case Kind::Quit:
        win::PostQuitMessage(0);
        break;
    }
}

void collectInput() {
    for (const link::InputEvent& event : link::pollInput()) {
        routeInput(event);
    }
    // A press the window system took on a frame (to move or size the window) activates the
    // window as a click there would.
    if (win::HWND pressed = link::takeFramePress(); findWindow(pressed)) {
        activateForClick(pressed);
    }
}

void redeliverCapturedMouse(win::HWND former, const win::MSG* press) {
    // Rebuilds a message for the window at the place where it happened, msg.pt, not where the
    // cursor is now. The key flags are the ones it was queued with.
    auto redirect = [](const win::MSG& msg) {
        int button = 0, phase = -1;
        if (msg.message >= win::WM_LBUTTONDOWN && msg.message <= win::WM_MBUTTONDBLCLK) {
            // Undoes the sum in clientMessage. WM_RBUTTONDBLCLK lies 5 above WM_LBUTTONDOWN: 5 / 3
            // + 1 is button 2, and 5 % 3 is phase 2.
            button = static_cast<int>(msg.message - win::WM_LBUTTONDOWN) / 3 + 1;
            phase = static_cast<int>(msg.message - win::WM_LBUTTONDOWN) % 3;
        }
        win::HWND target = mouseTargetAt(msg.pt);
        const Window* w = findWindow(target);
        if (phase == 2 && w && !(w->windowClass->style & win::CS_DBLCLKS)) {
            phase = 0; // a second press on a window that takes no double-clicks
        }
        win::MSG moved = target ? mouseMessage(target, button, phase, msg.pt, msg.wParam) : msg;
        // mouseMessage stamps the current time; the original is put back so the age of the input
        // is kept.
        moved.time = msg.time;
        // If the hit test destroyed the new target, the message stays as it was.
        return moved.hwnd ? moved : msg;
    };
    rewriteQueued(former, win::WM_MOUSEMOVE, win::WM_MBUTTONDBLCLK, redirect);
    if (press != nullptr) {
        // The holder took this press before the messages still queued, so it goes in front of them
        // once they are rewritten.
        win::MSG again = redirect(*press);
        if (findWindow(again.hwnd)) {
            StampInput stamp;
            postToQueueFront(again);
        }
    }
}

void resetMouse() {
    // The cursor position is reset along with the click memory.
    mouse() = {};
}

} // namespace user

namespace win {

BOOL GetCursorPos(POINT* point) {
    if (!point) {
        return 0;
    }
    *point = user::mouse().cursor;
    return 1;
}

BOOL SetCursorPos(int x, int y) {
    // Just stores the position: no WM_MOUSEMOVE is posted, and the next mouse event overwrites it.
    user::mouse().cursor = {x, y};
    return 1;
}

UINT GetDoubleClickTime() {
    return user::kDoubleClickTime;
}

} // namespace win

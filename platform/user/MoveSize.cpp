// A modal loop like the menu tracker's: input messages steer the window, everything else is
// dispatched as usual so that painting and timers go on while the user drags.

#include "platform/user/MoveSize.h"

#include "platform/display/KeyCodes.h"
#include "platform/user/Focus.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCalls.h"

#include <algorithm>

namespace user {

namespace {

// Which sides follow the mouse. move stands alone and shifts the whole rectangle; with no flag set
// the pressed part cannot be dragged.
struct Edges {
    bool left = false, top = false, right = false, bottom = false, move = false;
};

Edges edgesOf(win::LRESULT hit) {
    switch (hit) {
    case win::HTCAPTION:
        return {.move = true};
    case win::HTLEFT:
        return {.left = true};
    case win::HTRIGHT:
        return {.right = true};
    case win::HTTOP:
        return {.top = true};
    case win::HTBOTTOM:
        return {.bottom = true};
    case win::HTTOPLEFT:
        return {.left = true, .top = true};
    case win::HTTOPRIGHT:
        return {.top = true, .right = true};
    case win::HTBOTTOMLEFT:
        return {.left = true, .bottom = true};
    case win::HTBOTTOMRIGHT:
        return {.right = true, .bottom = true};
    default:
        return {};
    }
}

// Mouse and key messages are consumed by the tracking loop and do not reach a window procedure
// while it runs.
bool isInput(win::UINT m) {
    return (m >= win::WM_MOUSEMOVE && m <= win::WM_MOUSEWHEEL) ||
           (m >= win::WM_NCMOUSEMOVE && m <= win::WM_NCRBUTTONDBLCLK) ||
           (m >= win::WM_KEYDOWN && m <= win::WM_SYSCHAR);
}

// Computes from the rectangle at the start and the total mouse offset, so rounding or clamping
// does not build up and moving back restores the size. With a minimum width of 112, a left edge at
// 100, a right edge at 400 and dx = 250, the left edge stops at 288 instead of 350.
win::RECT dragged(const win::RECT& from, const Edges& e, int dx, int dy) {
    win::RECT r = from;
    if (e.move) {
        return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    }
    // The frame keeps room for its caption buttons.
    int minW = scaled(112), minH = scaled(27);
    // The limit is taken from the opposite side, which stays put, so a window at its minimum size
    // does not start to slide.
    if (e.left) {
        r.left = std::min(r.left + dx, r.right - minW);
    }
    if (e.right) {
        r.right = std::max(r.right + dx, r.left + minW);
    }
    if (e.top) {
        r.top = std::min(r.top + dy, r.bottom - minH);
    }
    if (e.bottom) {
        r.bottom = std::max(r.bottom + dy, r.top + minH);
    }
    return r;
}

// Turns the edges into position and size, leaving the stacking order and the active window alone.
void place(win::HWND hwnd, const win::RECT& r) {
    win::SetWindowPos(hwnd, {}, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

} // namespace

void trackMoveSize(win::HWND hwnd, win::LRESULT hit, win::POINT start) {
    Window* w = findWindow(hwnd);
    Edges edges = edgesOf(hit);
    // Only an unzoomed window without a parent can be tracked. Sizing also needs WS_THICKFRAME,
    // while the caption moves a window with any border.
    if (!w || w->parent || win::IsZoomed(hwnd) ||
        (!edges.move && !(w->style & win::WS_THICKFRAME)) ||
        !(edges.move || edges.left || edges.right || edges.top || edges.bottom)) {
        return;
    }
    // A copy, because w->rect changes with each placement and the window may be gone after a
    // dispatch; w is not used from here on.
    const win::RECT origin = w->rect;
    // Keeps mouse messages coming to this window when the pointer runs ahead of it.
    win::SetCapture(hwnd);
    // Looked up again each round, since a dispatched message may destroy the window.
    for (bool tracking = true; tracking && findWindow(hwnd);) {
        win::MSG msg;
        if (!win::PeekMessageA(&msg, {}, 0, 0, win::PM_REMOVE)) {
            // False when nothing more can arrive, as in a headless run without input, which ends
            // the drag where it stands.
            tracking = waitForWork();
            continue;
        }
        if (msg.message == win::WM_QUIT) {
            // Put back so that the loop outside this one sees the request and ends too.
            win::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!isInput(msg.message)) {
            win::DispatchMessageA(&msg);
            continue;
        }
        switch (msg.message) {
        case win::WM_MOUSEMOVE:
        case win::WM_NCMOUSEMOVE:
            // Uses the screen position in pt, because client coordinates would shift as the window
            // moves. A start at (50, 10) and a pointer at (65, 14) give an offset of 15 and 4.
            place(hwnd, dragged(origin, edges, msg.pt.x - start.x, msg.pt.y - start.y));
            break;
        case win::WM_LBUTTONUP:
        case win::WM_NCLBUTTONUP:
            // The release may come with the last movement, without a move of its own.
            place(hwnd, dragged(origin, edges, msg.pt.x - start.x, msg.pt.y - start.y));
            tracking = false;
            break;
        case win::WM_KEYDOWN:
        case win::WM_SYSKEYDOWN:
            if (msg.wParam == win::VK_ESCAPE) {
                place(hwnd, origin);
                tracking = false;
            }
            break;
        default:
            break;
        }
    }
    // A dispatched message may have given the capture to another window, which must keep it.
    if (win::GetCapture() == hwnd) {
        win::ReleaseCapture();
    }
}

} // namespace user

// Rectangles, coordinates, placement and showing of windows.

#include "platform/user/Desktop.h"
#include "platform/user/Focus.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/Messages.h"
#include "platform/user/PaintState.h"
#include "platform/user/Surfaces.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/ZOrder.h"

namespace user {

namespace {

win::SIZE clientSize(const Window& w) {
    return {w.client.right - w.client.left, w.client.bottom - w.client.top};
}

// Moves and sizes a window, then tells it and repaints what changed.
void applyRect(win::HWND hwnd, const win::RECT& rect, bool forceFrame) {
    Window* w = findWindow(hwnd);
    // Old positions are taken before anything changes; they are needed later to repaint the
    // uncovered area and to decide which messages to send.
    win::RECT oldScreen = screenRect(*w);
    win::RECT oldClient = w->client;
    win::SIZE oldSize = clientSize(*w);
    bool moved = rect.left != w->rect.left || rect.top != w->rect.top;
    bool sized = rect.width() != w->rect.width() || rect.height() != w->rect.height();
    // forceFrame carries on with an unchanged rectangle, because a style change can alter the
    // client area while the outer rectangle stays the same.
    if (!moved && !sized && !forceFrame) {
        return;
    }
    w->rect = rect;
    // The client rectangle follows from the new outer one, so it is updated before the surface and
    // before the sizes are compared.
    updateClientRect(*w);
    syncSurface(*w);
    if (w->visible()) {
        if (w->parent) {
            invalidateParentArea(*w, oldScreen);
        }
        invalidateTree(*w, true);
    }
    win::SIZE newSize = clientSize(*w);
    // WM_SIZE depends on the client size, not the outer one, so a pure move sends none.
    if (newSize.cx != oldSize.cx || newSize.cy != oldSize.cy) {
        win::SendMessageA(hwnd, win::WM_SIZE, win::SIZE_RESTORED,
                          win::MAKELPARAM(newSize.cx, newSize.cy));
    }
    // The WM_SIZE handler may have destroyed the window, so the pointer is looked up again before
    // use.
    if ((w = findWindow(hwnd)) &&
        (w->client.left != oldClient.left || w->client.top != oldClient.top)) {
        win::SendMessageA(hwnd, win::WM_MOVE, 0, win::MAKELPARAM(w->client.left, w->client.top));
    }
}

// Sends WM_SHOWWINDOW while the window still counts as visible, then clears the style bit,
// releases the surface and hands on focus and activation.
void hideWindow(win::HWND hwnd) {
    Window* w = findWindow(hwnd);
    win::SendMessageA(hwnd, win::WM_SHOWWINDOW, 0, 0);
    if (!(w = findWindow(hwnd))) {
        return;
    }
    // Taken while the window is still alive and in place, so the parent can repaint what it
    // uncovers.
    win::RECT screen = screenRect(*w);
    w->style &= ~win::WS_VISIBLE;
    dropSurface(*w);
    if (w->parent) {
        invalidateParentArea(*w, screen);
    }
    Window* focus = findWindow(win::GetFocus());
    // Climbs from the focus window through its parents. If the hidden window is on that path, it
    // or a descendant has the focus, which then goes to its parent, or to no window for a
    // top-level one.
    for (Window* f = focus; f; f = findWindow(f->parent)) {
        if (f == w) {
            win::SetFocus(w->parent);
            break;
        }
    }
    if (!w->parent) {
        activateNextAfter(hwnd);
    }
}

// WM_SHOWWINDOW and the repaint happen only on the change from hidden to visible. Activation is
// separate: it also applies to a window already showing, but not to children or modelOnly windows.
void showWindow(win::HWND hwnd, bool activate) {
    Window* w = findWindow(hwnd);
    if (!w->visible()) {
        win::SendMessageA(hwnd, win::WM_SHOWWINDOW, 1, 0);
        if (!(w = findWindow(hwnd))) {
            return;
        }
        w->style |= win::WS_VISIBLE;
        syncSurface(*w);
        invalidateTree(*w, true);
    }
    if (activate && !w->parent && !w->modelOnly) {
        win::SetActiveWindow(hwnd);
    }
}

void maximize(win::HWND hwnd) {
    Window* w = findWindow(hwnd);
    // Saves the rectangle only when leaving the normal state. Going from minimized to maximized
    // must not overwrite the one that restore needs.
    if (!(w->style & (win::WS_MAXIMIZE | win::WS_MINIMIZE))) {
        w->restoreRect = w->rect;
    }
    w->style = (w->style & ~win::WS_MINIMIZE) | win::WS_MAXIMIZE;
    // A top-level window fills the work area, a child its parent's client area, whose coordinates
    // start at 0,0 like the child's own rectangle.
    win::RECT area = w->parent ? win::RECT{0, 0, 0, 0} : workArea();
    if (w->parent) {
        win::GetClientRect(w->parent, &area);
    }
    applyRect(hwnd, area, true);
}

// Leaves rect as it is; only the style bits and the surface change. WM_SIZE is therefore sent from
// here, with SIZE_MINIMIZED and no dimensions, instead of by applyRect.
void minimize(win::HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!(w->style & (win::WS_MAXIMIZE | win::WS_MINIMIZE))) {
        w->restoreRect = w->rect;
    }
    w->style = (w->style & ~win::WS_MAXIMIZE) | win::WS_MINIMIZE;
    dropSurface(*w);
    if (!w->parent) {
        activateNextAfter(hwnd);
    }
    win::SendMessageA(hwnd, win::WM_SIZE, win::SIZE_MINIMIZED, 0);
}

// Does nothing for a window in the normal state, whose restoreRect may be unset or out of date.
void restore(win::HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!(w->style & (win::WS_MAXIMIZE | win::WS_MINIMIZE))) {
        return;
    }
    bool wasMinimized = (w->style & win::WS_MINIMIZE) != 0;
    w->style &= ~(win::WS_MAXIMIZE | win::WS_MINIMIZE);
    applyRect(hwnd, w->restoreRect, true);
    if (wasMinimized && (w = findWindow(hwnd))) {
        syncSurface(*w);
        invalidateTree(*w, true);
    }
}

} // namespace

} // namespace user

namespace win {

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    const user::Window* w = user::findWindow(hwnd);
    if (!w || !rect) {
        return 0;
    }
    *rect = user::screenRect(*w);
    return 1;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    const user::Window* w = user::findWindow(hwnd);
    if (!w || !rect) {
        return 0;
    }
    *rect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return 1;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    const user::Window* w = user::findWindow(hwnd);
    if (!w || !point) {
        return 0;
    }
    RECT client = user::screenClientRect(*w);
    point->x -= client.left;
    point->y -= client.top;
    return 1;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    const user::Window* w = user::findWindow(hwnd);
    if (!w || !point) {
        return 0;
    }
    RECT client = user::screenClientRect(*w);
    point->x += client.left;
    point->y += client.top;
    return 1;
}

// Takes points from one window's client coordinates to another's; a null or desktop handle stands
// for screen coordinates. With client origins at (100,50) and (30,20), dx is 70 and dy is 30, so
// (5,5) becomes (75,35). The result packs dx in the low word and dy in the high word, so 0 means
// either failure or no offset.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT origin{0, 0};
    POINT target{0, 0};
    if (from && from != GetDesktopWindow() && !ClientToScreen(from, &origin)) {
        return 0;
    }
    if (to && to != GetDesktopWindow() && !ClientToScreen(to, &target)) {
        return 0;
    }
    int dx = origin.x - target.x;
    int dy = origin.y - target.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Works in a fixed order: stacking, then rectangle, then showing, hiding or activating. Each part
// can be switched off by its flag.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    // Showing or hiding a window this way neither moves nor sizes it.
    if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) {
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    }
    if (!(flags & SWP_NOZORDER)) {
        user::placeWindow(*w, insertAfter);
        if (w->visible()) {
            user::invalidateTree(*w, true);
        }
    }
    RECT rect = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        // Moving keeps the size: a 200 by 100 window sent to (50,60) gets {50,60,250,160}. Sizing
        // then works from the new left and top, and negative sizes count as 0.
        rect = {x, y, x + rect.width(), y + rect.height()};
    }
    if (!(flags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(cx, 0);
        rect.bottom = rect.top + std::max(cy, 0);
    }
    user::applyRect(hwnd, rect, (flags & SWP_FRAMECHANGED) != 0);
    // WM_SIZE or WM_MOVE handlers may destroy the window; the placement was still carried out, so
    // the call reports success.
    if (!(w = user::findWindow(hwnd))) {
        return 1;
    }
    bool activate = !(flags & SWP_NOACTIVATE) && !w->parent;
    if (flags & SWP_HIDEWINDOW) {
        if (w->visible()) {
            user::hideWindow(hwnd);
        }
    } else if (flags & SWP_SHOWWINDOW) {
        user::showWindow(hwnd, activate);
    } else if (activate && w->visible()) {
        SetActiveWindow(hwnd);
    }
    return 1;
}

// The repaint argument is ignored; applyRect decides what to invalidate.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(hwnd, {}, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns whether the window was visible before the call, not whether it succeeded. Minimizing,
// maximizing and restoring make the window visible first, and minimizing does so without
// activating it.
BOOL ShowWindow(HWND hwnd, int command) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    BOOL wasVisible = w->visible() ? 1 : 0;
    switch (command) {
    case SW_HIDE:
        if (wasVisible) {
            user::hideWindow(hwnd);
        }
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        user::showWindow(hwnd, false);
        user::minimize(hwnd);
        break;
    case SW_SHOWMAXIMIZED:
        user::showWindow(hwnd, true);
        user::maximize(hwnd);
        break;
    case SW_RESTORE:
        user::showWindow(hwnd, true);
        user::restore(hwnd);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        user::showWindow(hwnd, false);
        break;
    default:
        user::showWindow(hwnd, true);
        break;
    }
    return wasVisible;
}

// Without SWP_NOACTIVATE this also activates a visible top-level window.
BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

} // namespace win

/*
 * Tracks which windows have something to repaint and runs the paint cycle that clears it. Each
 * window carries an update region in client coordinates, plus flags for its frame, its background
 * erase and an internal paint. Invalidation adds to this state without sending any message;
 * windowNeedingPaint and UpdateWindow read it to decide who paints. BeginPaint sends WM_NCPAINT if
 * the frame is due, takes the region over, hands out a device context for it and sends
 * WM_ERASEBKGND; EndPaint releases that context.
 */
#include "platform/gdi/Dc.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/SysColor.h"
#include "platform/user/Messages.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/PaintState.h"
#include "platform/user/Surfaces.h"
#include "platform/user/WindowCalls.h"

namespace user {

namespace {

// A window counts as shown only if it and each ancestor up to the top are visible, so a visible
// child of a hidden parent is not picked for painting.
bool shown(const Window& window) {
    for (const Window* w = &window; w; w = findWindow(w->parent)) {
        if (!w->visible()) {
            return false;
        }
    }
    return true;
}

// The client size moved to a (0, 0) origin, which is the coordinate system of the update region.
win::RECT clientBounds(const Window& window) {
    return {0, 0, window.client.right - window.client.left,
            window.client.bottom - window.client.top};
}

// The walk starts at w itself, so a filter window matches its own handle as well as its
// descendants.
bool descendsFrom(const Window* w, win::HWND ancestor) {
    for (; w; w = findWindow(w->parent)) {
        if (w->handle == ancestor) {
            return true;
        }
    }
    return false;
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 10
// and one starting at x = 10 share no pixel.
bool overlaps(const win::RECT& a, const win::RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

// A parent that does not clip its children paints over them; the part of each child under the
// invalid area is invalid too, so that the child paints again after the parent.
void invalidateChildrenUnder(Window& parent, const win::RECT& area, bool erase) {
    if (parent.style & win::WS_CLIPCHILDREN) {
        return;
    }
    for (win::HWND child : std::vector<win::HWND>(parent.children)) {
        Window* c = findWindow(child);
        if (!c || !c->visible() || !overlaps(c->rect, area)) {
            continue;
        }
        win::RECT inner = c->client;
        // An area reaching past the child's client rectangle may also cover its border or caption,
        // so the frame is marked too. With a client spanning x 10 to 90, an area from 5 to 50
        // marks the frame; one from 20 to 50 that also fits vertically does not.
        if (!(area.left >= inner.left && area.top >= inner.top && area.right <= inner.right &&
              area.bottom <= inner.bottom)) {
            c->framePending = true;
        }
        // Subtracting the child's client origin turns parent coordinates into the child's own.
        // InvalidateRect clips the result to the child and comes back to invalidateChildrenUnder
        // for the next level, so marking continues down the tree until a window clips its children
        // or nothing overlaps.
        win::RECT local{area.left - inner.left, area.top - inner.top, area.right - inner.left,
                        area.bottom - inner.top};
        win::InvalidateRect(child, &local, erase ? 1 : 0);
    }
}

win::HWND windowNeedingPaint(std::thread::id thread, win::HWND filter) {
    for (win::HWND hwnd : allWindows()) {
        const Window* w = findWindow(hwnd);
        if (!w || w->thread != thread || w->modelOnly || !shown(*w)) {
            continue;
        }
        // Nothing is cleared here. The same window is found again on each call until BeginPaint,
        // ValidateRect or paintFrameOnly removes what is pending.
        if ((w->framePending || !w->update.empty() || w->internalPaint) &&
            (!filter || descendsFrom(w, filter))) {
            return hwnd;
        }
    }
    return {};
}

bool paintFrameOnly(win::HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w || !w->framePending || !w->update.empty() || w->internalPaint) {
        return false;
    }
    // Cleared before the send, so a frame marked again while WM_NCPAINT is being handled stays
    // pending.
    w->framePending = false;
    win::SendMessageA(hwnd, win::WM_NCPAINT, 1, 0);
    return true;
}

void invalidateTree(Window& window, bool erase) {
    window.framePending = true;
    // The whole client replaces the old region, since no part of it could lie outside. An erase
    // that is already owed survives a call that asks for none.
    window.update = gdi::ClipRegion(clientBounds(window));
    window.erasePending = window.erasePending || erase;
    for (win::HWND child : window.children) {
        if (Window* c = findWindow(child)) {
            invalidateTree(*c, erase);
        }
    }
}

void invalidateParentArea(const Window& window, const win::RECT& screen) {
    Window* parent = findWindow(window.parent);
    if (!parent) {
        return;
    }
    win::RECT client = screenClientRect(*parent);
    // Screen to parent client coordinates: with the parent's client at x = 100, a screen span of
    // 150 to 200 becomes 50 to 100.
    win::RECT local{screen.left - client.left, screen.top - client.top, screen.right - client.left,
                    screen.bottom - client.top};
    win::InvalidateRect(parent->handle, &local, 1);
    if (screen.left < client.left || screen.top < client.top || screen.right > client.right ||
        screen.bottom > client.bottom) {
        parent->framePending = true;
    }
    // Siblings that overlap the area are marked whole, with their descendants. InvalidateRect on
    // the parent does not reach them when the parent has WS_CLIPCHILDREN, because
    // invalidateChildrenUnder then returns at once.
    for (win::HWND sibling : parent->children) {
        Window* s = findWindow(sibling);
        if (s && s != &window && s->visible()) {
            win::RECT r = screenRect(*s);
            if (r.left < screen.right && screen.left < r.right && r.top < screen.bottom &&
                screen.top < r.bottom) {
                invalidateTree(*s, true);
            }
        }
    }
}

} // namespace user

namespace win {

HDC GetDC(HWND hwnd) {
    if (!hwnd) {
        return CreateCompatibleDC({});
    }
    user::Window* w = user::findWindow(hwnd);
    return w ? user::windowDC(*w, true) : HDC{};
}

HDC GetWindowDC(HWND hwnd) {
    user::Window* w = user::findWindow(hwnd);
    return w ? user::windowDC(*w, false) : HDC{};
}

// The window handle is ignored; the device context alone says what to release.
int ReleaseDC(HWND, HDC hdc) {
    if (!hdc) {
        return 0;
    }
    user::releaseWindowDC(hdc);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    user::Window* w = user::findWindow(hwnd);
    if (!w || !paint) {
        return {};
    }
    if (w->framePending) {
        w->framePending = false;
        SendMessageA(hwnd, WM_NCPAINT, 1, 0);
        // The WM_NCPAINT handler may have destroyed the window, so the pointer from before the
        // send must not be used again.
        w = user::findWindow(hwnd);
        if (!w) {
            return {};
        }
    }
    // The region is taken out and reset before the window draws, so anything invalidated during
    // the erase or the drawing collects in a fresh region and leads to another paint instead of
    // being lost.
    gdi::ClipRegion area = std::move(w->update);
    w->update = {};
    w->internalPaint = false;
    paint->rcPaint = area.empty() ? RECT{} : area.bounds();
    paint->hdc = user::windowDC(*w, true, &area);
    bool erase = w->erasePending;
    w->erasePending = false;
    paint->fErase = 1;
    if (erase && !area.empty()) {
        // A nonzero answer to WM_ERASEBKGND means the handler erased the background, so fErase
        // becomes 0; a zero answer leaves the erasing to the caller.
        paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, paint->hdc.value, 0) ? 0 : 1;
    }
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint) {
        return 0;
    }
    user::releaseWindowDC(paint->hdc);
    return 1;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    RECT bounds = user::clientBounds(*w);
    RECT area = rect ? *rect : bounds;
    gdi::ClipRegion added(area);
    // Clipping to the client keeps the update region inside the window. A rectangle wholly outside
    // adds nothing and does not reach the children.
    added.intersect(bounds);
    if (!added.empty()) {
        if (w->update.empty()) {
            w->update = added;
        } else {
            for (const RECT& r : added.rects()) {
                w->update.unite(r);
            }
        }
    }
    w->erasePending = w->erasePending || erase;
    if (!added.empty()) {
        user::invalidateChildrenUnder(*w, added.bounds(), erase != 0);
    }
    return 1;
}

// Validating a rectangle only cuts it out of the region; a null rect also drops the internal paint
// request. A pending frame stays pending either way.
BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    if (rect) {
        w->update.exclude(*rect);
    } else {
        w->update = {};
        w->internalPaint = false;
    }
    return 1;
}

// Reports without validating. The result is the bounding box, which can exceed the region: parts
// at (0, 0, 10, 10) and (50, 50, 60, 60) give (0, 0, 60, 60).
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    if (rect) {
        *rect = w->update.empty() ? RECT{} : w->update.bounds();
    }
    return w->update.empty() ? 0 : 1;
}

BOOL UpdateWindow(HWND hwnd) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    // The order of the tests matters because paintFrameOnly acts as well as answers: if only the
    // frame is due it paints it and returns true, and no WM_PAINT follows. Otherwise WM_PAINT is
    // sent and BeginPaint deals with the frame.
    if (user::shown(*w) && (w->framePending || !w->update.empty()) && !user::paintFrameOnly(hwnd)) {
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    }
    return 1;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HGDIOBJ, UINT flags) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    if (flags & RDW_FRAME) {
        w->framePending = true;
    }
    if (flags & RDW_INVALIDATE) {
        // With RDW_ALLCHILDREN the whole tree is marked; rect plays a part only in the other
        // branch.
        if (flags & RDW_ALLCHILDREN) {
            user::invalidateTree(*w, (flags & RDW_ERASE) != 0);
        } else {
            InvalidateRect(hwnd, rect, (flags & RDW_ERASE) ? 1 : 0);
        }
    }
    // Comes last so that UpdateWindow sees the frame and region marked above.
    if (flags & RDW_UPDATENOW) {
        UpdateWindow(hwnd);
    }
    return 1;
}

} // namespace win

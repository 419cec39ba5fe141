/*
 * Keeps top-level surfaces in step with window state and hands out device contexts clipped to what
 * can be seen. Drawing goes through windowDC into the top-level surface, releaseWindowDC marks
 * that surface dirty, and presentDirtySurfaces sends the marked ones to the display. Geometry is
 * worked out in screen coordinates and then shifted by surfaceOffset.
 */
#include "platform/user/Surfaces.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/user/DisplayLink.h"

#include <map>

namespace user {

namespace {

// Contexts handed out on windows, so that releasing one marks its surface for showing.
std::map<uint32_t, win::HWND>& liveContexts() {
    static std::map<uint32_t, win::HWND> contexts;
    return contexts;
}

// A window counts as shown only when it and its ancestors all have WS_VISIBLE, so a visible child
// of a hidden parent is not shown. The walk ends where the parent handle finds no window.
bool shownChain(const Window& window) {
    const Window* w = &window;
    while (w) {
        if (!w->visible()) {
            return false;
        }
        w = findWindow(w->parent);
    }
    return true;
}

win::RECT offsetRect(win::RECT r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The shift from screen to surface coordinates: with the top-level window at (100, 50) it is
// (-100, -50), so a child at screen (130, 90) lands at (30, 40).
win::POINT surfaceOffset(const Window& window) {
    const Window* top = topLevelOf(const_cast<Window*>(&window));
    win::RECT topRect = screenRect(*top);
    return {-topRect.left, -topRect.top};
}

void excludeSiblingsAbove(gdi::ClipRegion& region, const Window& window, win::POINT offset) {
    const Window* parent = findWindow(window.parent);
    if (!parent) {
        return;
    }
    // Children are listed topmost first, so the siblings met before the window itself are the ones
    // that cover it.
    for (win::HWND sibling : parent->children) {
        if (sibling == window.handle) {
            break;
        }
        const Window* s = findWindow(sibling);
        if (s && s->visible()) {
            region.exclude(offsetRect(screenRect(*s), offset.x, offset.y));
        }
    }
}

// Menus and drop-downs: captionless windows that float above another and never take the
// keyboard from it.
bool isPopup(const Window& window) {
    bool floats = window.owner || (window.exStyle & (win::WS_EX_TOOLWINDOW | win::WS_EX_TOPMOST));
    // WS_CAPTION is two bits, so the whole mask is compared; a popup with just a border still
    // counts as captionless.
    return (window.style & win::WS_POPUP) && (window.style & win::WS_CAPTION) != win::WS_CAPTION &&
           floats;
}

} // namespace

// Does nothing for child windows, which draw into their ancestor's surface, or for model-only
// windows, which have none.
void syncSurface(Window& window) {
    if (window.parent || window.modelOnly) {
        return;
    }
    if (!window.visible() || (window.style & win::WS_MINIMIZE)) {
        dropSurface(window);
        return;
    }
    // The display refuses empty surfaces; a window of no size keeps a one-pixel one.
    win::RECT bounds = window.rect;
    bounds.right = std::max(bounds.right, bounds.left + 1);
    bounds.bottom = std::max(bounds.bottom, bounds.top + 1);
    if (!window.surface) {
        window.surface = link::showSurface(window.handle, bounds, window.text, isPopup(window));
    } else {
        window.surface = link::moveSurface(window.handle, bounds);
    }
    // Set after a plain move too, so the next presentDirtySurfaces sends the pixels again.
    window.surfaceDirty = true;
}

void dropSurface(Window& window) {
    if (window.surface) {
        link::hideSurface(window.handle);
        window.surface.reset();
    }
}

gdi::ClipRegion visibleRegion(const Window& window, bool clientArea) {
    if (!shownChain(window)) {
        return {};
    }
    win::POINT offset = surfaceOffset(window);
    gdi::ClipRegion region(
        offsetRect(clientArea ? screenClientRect(window) : screenRect(window), offset.x, offset.y));
    // Each level cuts the region by the parent's client area and by the siblings above, so a
    // window covering an ancestor hides this one as well. For a top-level window the loop does not
    // run: other top-level windows have surfaces of their own.
    for (const Window* w = &window; w && w->parent; w = findWindow(w->parent)) {
        const Window* parent = findWindow(w->parent);
        region.intersect(offsetRect(screenClientRect(*parent), offset.x, offset.y));
        excludeSiblingsAbove(region, *w, offset);
    }
    if (window.style & win::WS_CLIPCHILDREN) {
        for (win::HWND child : window.children) {
            const Window* c = findWindow(child);
            if (c && c->visible()) {
                region.exclude(offsetRect(screenRect(*c), offset.x, offset.y));
            }
        }
    }
    return region;
}

win::HDC windowDC(Window& window, bool clientArea, const gdi::ClipRegion* extraClip) {
    Window* top = topLevelOf(&window);
    if (!top || !top->surface) {
        // One shared pixel with an empty clip gives the caller a context to use as usual. It is
        // not entered in liveContexts, so releasing it marks no surface.
        static auto scratch = std::make_shared<gdi::Pixmap>(1, 1);
        return gdi::createSurfaceDC(scratch, {}, gdi::ClipRegion{});
    }
    win::POINT offset = surfaceOffset(window);
    win::RECT area =
        offsetRect(clientArea ? screenClientRect(window) : screenRect(window), offset.x, offset.y);
    gdi::ClipRegion visible = visibleRegion(window, clientArea);
    if (extraClip) {
        // Works on a copy, leaving the caller's region as it was. With the area at (4, 23), a clip
        // of (0, 0)-(10, 10) becomes (4, 23)-(14, 33).
        gdi::ClipRegion limit = *extraClip;
        limit.offset(area.left, area.top);
        visible.intersect(limit);
    }
    win::HDC hdc = gdi::createSurfaceDC(top->surface, {area.left, area.top}, visible);
    if (hdc) {
        // Stores the handle rather than a pointer, so a release after the window is destroyed
        // finds no window instead of touching freed memory.
        liveContexts()[hdc.value] = top->handle;
    }
    return hdc;
}

void releaseWindowDC(win::HDC hdc) {
    auto& contexts = liveContexts();
    auto it = contexts.find(hdc.value);
    if (it != contexts.end()) {
        if (Window* top = findWindow(it->second)) {
            // The surface is marked on release, when the drawing made through the context is
            // finished.
            top->surfaceDirty = true;
        }
        contexts.erase(it);
    }
    win::DeleteDC(hdc);
}

void presentDirtySurfaces() {
    for (win::HWND hwnd : topLevelOrder()) {
        Window* w = findWindow(hwnd);
        if (w && w->surface && w->surfaceDirty) {
            // Cleared before the call, so a mark set while presenting is kept for the next round.
            w->surfaceDirty = false;
            link::presentSurface(hwnd, {0, 0, w->surface->width(), w->surface->height()});
        }
    }
}

// Hands out the shared live pixmap, so later drawing into the window shows in it too.
std::shared_ptr<gdi::Pixmap> surfaceOf(win::HWND hwnd) {
    Window* w = findWindow(hwnd);
    Window* top = topLevelOf(w);
    return top ? top->surface : nullptr;
}

} // namespace user

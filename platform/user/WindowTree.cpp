// The window tree: parents, owners, siblings, searching and hit testing by point.

#include "platform/user/Desktop.h"
#include "platform/user/PaintState.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowClass.h"
#include "platform/user/ZOrder.h"

#include <algorithm>
#include <strings.h>

namespace user {

namespace {

// A null wanted text matches everything, while an empty one matches only a window whose text is
// empty. Case is ignored.
bool sameText(const char* wanted, const std::string& actual) {
    return !wanted || strcasecmp(wanted, actual.c_str()) == 0;
}

// Right and bottom are exclusive: {0, 0, 10, 10} holds (9, 9) but not (10, 10). Two rectangles
// sharing an edge therefore never both claim a point.
bool containsPoint(const win::RECT& r, win::POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Top-level windows store a null parent, so null and the desktop handle both lead to the top-level
// list. An unknown parent gives a null pointer, which differs from an empty list.
const std::vector<win::HWND>* childList(win::HWND parent) {
    if (!parent || parent == win::GetDesktopWindow()) {
        return &topLevelOrder();
    }
    const Window* w = findWindow(parent);
    return w ? &w->children : nullptr;
}

// The deepest visible, enabled-or-not child of window under a screen point.
win::HWND deepestChildAt(win::HWND hwnd, win::POINT screen) {
    const Window* w = findWindow(hwnd);
    // Children are only searched inside the client area, so a point on the border or caption
    // belongs to the window itself.
    if (!w || !containsPoint(screenClientRect(*w), screen)) {
        return hwnd;
    }
    // Children are kept front to back, so the first hit hides those behind it. The search then
    // descends into that child and does not return to its siblings.
    for (win::HWND child : w->children) {
        const Window* c = findWindow(child);
        if (c && c->visible() && containsPoint(screenRect(*c), screen)) {
            return deepestChildAt(child, screen);
        }
    }
    return hwnd;
}

} // namespace

// Goes front to back and returns the first hit. A window that is hidden, minimized or modelOnly is
// skipped, so the point falls through to whatever lies behind it.
win::HWND topLevelAt(win::POINT screen) {
    for (win::HWND hwnd : topLevelOrder()) {
        const Window* w = findWindow(hwnd);
        if (w && w->visible() && !w->modelOnly && !(w->style & win::WS_MINIMIZE) &&
            containsPoint(w->rect, screen)) {
            return hwnd;
        }
    }
    return {};
}

win::HWND windowAt(win::POINT screen) {
    win::HWND top = topLevelAt(screen);
    return top ? deepestChildAt(top, screen) : win::HWND{};
}

} // namespace user

namespace win {

BOOL IsWindow(HWND hwnd) {
    return user::findWindow(hwnd) ? 1 : 0;
}

// A window counts as visible only if it and every ancestor are, so the walk must reach a window
// without a parent. An unknown handle anywhere on the way gives 0.
BOOL IsWindowVisible(HWND hwnd) {
    for (const user::Window* w = user::findWindow(hwnd); w; w = user::findWindow(w->parent)) {
        if (!w->visible()) {
            return 0;
        }
        if (!w->parent) {
            return 1;
        }
    }
    return 0;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const user::Window* w = user::findWindow(hwnd);
    return w && w->enabled() ? 1 : 0;
}

BOOL IsIconic(HWND hwnd) {
    const user::Window* w = user::findWindow(hwnd);
    return w && (w->style & WS_MINIMIZE) ? 1 : 0;
}

BOOL IsZoomed(HWND hwnd) {
    const user::Window* w = user::findWindow(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? 1 : 0;
}

// Follows parent links to any depth, but not owner links. A window is not its own child, and a
// null parent never matches.
BOOL IsChild(HWND parent, HWND hwnd) {
    const user::Window* w = user::findWindow(hwnd);
    while (w && w->parent) {
        if (w->parent == parent) {
            return 1;
        }
        w = user::findWindow(w->parent);
    }
    return 0;
}

HWND GetParent(HWND hwnd) {
    const user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return {};
    }
    return w->isChild() ? w->parent : w->owner;
}

HWND SetParent(HWND hwnd, HWND newParent) {
    user::Window* w = user::findWindow(hwnd);
    if (newParent == GetDesktopWindow()) {
        newParent = {};
    }
    // Putting a window under itself or one of its descendants would turn the parent chain into a
    // loop, and walks such as the one in IsChild would not end.
    if (!w || w->modelOnly || (newParent && !user::findWindow(newParent)) || newParent == hwnd ||
        IsChild(hwnd, newParent)) {
        return {};
    }
    // A top-level window reports the desktop as its old parent, which keeps the null result for
    // refused calls.
    HWND previous = w->parent ? w->parent : GetDesktopWindow();
    // This must come before the move, while the window's parent field still names the place it is
    // leaving.
    if (w->visible() && w->parent) {
        user::invalidateParentArea(*w, user::screenRect(*w));
    }
    // unlinkWindow finds the sibling list through the parent field, so it has to run before that
    // field changes. insertWindow then uses the new value and puts the window in front of its new
    // siblings.
    user::unlinkWindow(*w);
    w->parent = newParent;
    user::insertWindow(*w);
    if (w->visible()) {
        user::invalidateTree(*w, true);
    }
    return previous;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    const user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return {};
    }
    if (relation == GW_CHILD) {
        return w->children.empty() ? HWND{} : w->children.front();
    }
    if (relation == GW_OWNER) {
        return w->owner;
    }
    const std::vector<HWND>* siblings = user::childList(w->parent);
    auto it = std::find(siblings->begin(), siblings->end(), hwnd);
    if (it == siblings->end()) {
        return {};
    }
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings->front();
    case GW_HWNDLAST:
        return siblings->back();
    // Next means further back and previous further forward. With siblings A, B, C, the next after
    // B is C, the one before it is A, and C has no next.
    case GW_HWNDNEXT:
        return it + 1 == siblings->end() ? HWND{} : *(it + 1);
    case GW_HWNDPREV:
        return it == siblings->begin() ? HWND{} : *(it - 1);
    default:
        return {};
    }
}

HWND FindWindowA(const char* className, const char* windowName) {
    return FindWindowExA({}, {}, className, windowName);
}

HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* windowName) {
    user::ensureDesktop();
    const std::vector<HWND>* list = user::childList(parent);
    if (!list) {
        return {};
    }
    std::vector<HWND> candidates = *list;
    auto it = candidates.begin();
    // The search starts just behind childAfter, so passing the last result back in finds the next
    // match. With A, B, C and childAfter A, only B and C are tested. A childAfter that is not in
    // the list ends the search.
    if (childAfter) {
        it = std::find(candidates.begin(), candidates.end(), childAfter);
        if (it == candidates.end()) {
            return {};
        }
        ++it;
    }
    for (; it != candidates.end(); ++it) {
        const user::Window* w = user::findWindow(*it);
        if (w && user::sameText(className, w->windowClass->name) &&
            user::sameText(windowName, w->text)) {
            return *it;
        }
    }
    return {};
}

HWND WindowFromPoint(POINT point) {
    return user::windowAt(point);
}

// The point is in the parent's client coordinates. Only direct children are tested, and hidden
// ones count too, unlike in windowAt.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    const user::Window* w = user::findWindow(parent);
    if (!w) {
        return {};
    }
    POINT screen = point;
    ClientToScreen(parent, &screen);
    // This tests the whole window rectangle, so a point on the parent's border still returns the
    // parent rather than null.
    if (!user::containsPoint(user::screenRect(*w), screen)) {
        return {};
    }
    for (HWND child : w->children) {
        const user::Window* c = user::findWindow(child);
        if (c && user::containsPoint(user::screenRect(*c), screen)) {
            return child;
        }
    }
    return parent;
}

} // namespace win

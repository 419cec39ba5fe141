// Creating and destroying windows, with the messages of each step in the system's order:
// WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE (then showing) on the way in; WM_DESTROY from the
// window down to its children, WM_NCDESTROY from the children up to the window on the way out.

#include "platform/gdi/Screen.h"
#include "platform/user/Desktop.h"
#include "platform/user/Focus.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/LentPointer.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuCalls.h"
#include "platform/user/Messages.h"
#include "platform/user/PaintState.h"
#include "platform/user/Surfaces.h"
#include "platform/user/Timers.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowClass.h"
#include "platform/user/ZOrder.h"

#include <algorithm>

namespace user {

namespace {

// One counter for the whole process, so successive windows step along the cascade whatever their
// class.
int& cascadeStep() {
    static int step = 0;
    return step;
}

// CW_USEDEFAULT places top-level windows in a cascade over the work area and gives them two
// thirds of its width and height; a window placed by the cascade stays inside the work area.
win::RECT initialRect(const win::CREATESTRUCTA& cs, bool child) {
    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    if (!child) {
        const win::RECT area = workArea();
        // Size is settled before position because the clamping below needs cx and cy. A default cx
        // also replaces cy, and a default x also replaces y.
        if (cx == win::CW_USEDEFAULT) {
            cx = area.width() * 2 / 3;
            cy = area.height() * 2 / 3;
        }
        if (x == win::CW_USEDEFAULT) {
            // Eight steps of 24, then back to the start. In a work area of 1200 by 900 from 0,0, a
            // default window is 800 by 600; step 0 puts it at (40,40) and step 7 at (208,208). The
            // outer max wins for a window larger than the area, pinning it to the left or top
            // edge.
            int step = cascadeStep()++ % 8;
            x = std::max<int>(area.left,
                              std::min<int>(area.left + 40 + 24 * step, area.right - cx));
            y = std::max<int>(area.top, std::min<int>(area.top + 40 + 24 * step, area.bottom - cy));
        }
    }
    // What is still default here belongs to a child window, which gets position 0,0 and an empty
    // size.
    if (x == win::CW_USEDEFAULT) {
        x = y = 0;
    }
    if (cx == win::CW_USEDEFAULT) {
        cx = cy = 0;
    }
    return {x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
}

std::shared_ptr<Window> buildWindow(const win::CREATESTRUCTA& cs, std::shared_ptr<WindowClass> cls,
                                    win::HWND parent, win::HWND owner) {
    auto window = std::make_shared<Window>();
    window->windowClass = std::move(cls);
    window->text = cs.lpszName ? cs.lpszName : "";
    // Every window starts hidden; CreateWindowExA shows it at the end, so that ShowWindow sees a
    // real change and sends its messages.
    window->style = static_cast<win::DWORD>(cs.style) & ~win::WS_VISIBLE;
    window->exStyle = cs.dwExStyle;
    window->parent = parent;
    window->owner = owner;
    // Copied from the class, so subclassing one window leaves the class and its other windows
    // alone.
    window->wndProc = window->windowClass->wndProc;
    window->extra.assign(static_cast<size_t>(window->windowClass->windowExtra), 0);
    window->thread = std::this_thread::get_id();
    window->rect = initialRect(cs, parent.value != 0);
    // The same hMenu field carries a child's identifier or a top-level window's menu.
    if (parent) {
        window->id = static_cast<win::LONG>(cs.hMenu.value);
    } else if (findMenu(cs.hMenu)) {
        window->menu = cs.hMenu;
        // The window has no handle yet; CreateWindowExA fills this in once the store has issued
        // one.
        findMenu(cs.hMenu)->barWindow = {};
    }
    return window;
}

void sendSizeAndMove(win::HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) {
        return;
    }
    int cw = w->client.right - w->client.left;
    int ch = w->client.bottom - w->client.top;
    win::SendMessageA(hwnd, win::WM_SIZE, win::SIZE_RESTORED, win::MAKELPARAM(cw, ch));
    if ((w = findWindow(hwnd))) {
        win::SendMessageA(hwnd, win::WM_MOVE, 0, win::MAKELPARAM(w->client.left, w->client.top));
    }
}

// Walks a copy of the window list, since each DestroyWindow removes entries. Looking every handle
// up again skips windows that went away along with an earlier one.
void destroyOwnedWindows(win::HWND owner) {
    for (win::HWND hwnd : allWindows()) {
        const Window* w = findWindow(hwnd);
        if (w && w->owner == owner && !w->parent) {
            win::DestroyWindow(hwnd);
        }
    }
}

void sendDestroy(win::HWND hwnd) {
    win::SendMessageA(hwnd, win::WM_DESTROY, 0, 0);
    Window* w = findWindow(hwnd);
    if (!w) {
        return;
    }
    // Copied because handlers may create or destroy children during the loop.
    std::vector<win::HWND> children = w->children;
    for (win::HWND child : children) {
        if (Window* c = findWindow(child); c && !c->destroying) {
            // Marked before its message goes out, so a handler calling DestroyWindow on this child
            // gets 0 instead of starting a second teardown.
            c->destroying = true;
            sendDestroy(child);
        }
    }
}

// Finishes children first, so each parent is still in the store while its children receive
// WM_NCDESTROY.
void finishDestroy(win::HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) {
        return;
    }
    std::vector<win::HWND> children = w->children;
    for (win::HWND child : children) {
        finishDestroy(child);
    }
    win::SendMessageA(hwnd, win::WM_NCDESTROY, 0, 0);
    w = findWindow(hwnd);
    if (!w) {
        return;
    }
    // Cleanup waits until after WM_NCDESTROY, the last message, so the handler can still use the
    // window. Removal from the store comes last because the steps before it need the window.
    killWindowTimers(hwnd);
    forgetWindowState(hwnd);
    if (w->menu && !w->parent) {
        win::DestroyMenu(w->menu);
    }
    if (w->sysMenu) {
        win::DestroyMenu(w->sysMenu);
    }
    dropSurface(*w);
    unlinkWindow(*w);
    removeWindow(hwnd);
}

} // namespace

} // namespace user

namespace win {

// Returns a null handle for an unknown class, a parent that does not exist, or a window refused or
// destroyed by its own handlers. Without WS_CHILD the parent argument becomes the owner.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu, HMODULE instance,
                     LPARAM param) {
    user::ensureDesktop();
    auto cls = className ? user::findClass(className) : nullptr;
    bool child = (style & WS_CHILD) != 0;
    // The desktop as parent means a plain top-level window.
    if (parent == GetDesktopWindow()) {
        parent = {};
    }
    if (!cls || (child && !user::findWindow(parent)) || (parent && !user::findWindow(parent))) {
        return {};
    }
    CREATESTRUCTA cs{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    auto window = user::buildWindow(cs, cls, child ? parent : HWND{}, child ? HWND{} : parent);
    HWND hwnd = user::addWindow(window);
    if (!hwnd) {
        return {};
    }
    if (window->menu) {
        user::findMenu(window->menu)->barWindow = hwnd;
    }
    // Linking and the client rectangle come before the first message, so a WM_NCCREATE handler can
    // already query the window and find it in the tree.
    user::insertWindow(*window);
    user::updateClientRect(*window);
    // cs lives on this stack frame, so handlers must copy what they want to keep.
    LentPointer<CREATESTRUCTA> lent(&cs);
    // A 0 from WM_NCCREATE skips WM_CREATE; only -1 from WM_CREATE counts as refusal. Either way
    // the window goes through the full destruction sequence.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, lent.token()) ||
        SendMessageA(hwnd, WM_CREATE, 0, lent.token()) == -1) {
        DestroyWindow(hwnd);
        return {};
    }
    user::sendSizeAndMove(hwnd);
    if ((style & WS_VISIBLE) && IsWindow(hwnd)) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return IsWindow(hwnd) ? hwnd : HWND{};
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, UINT childId) {
    return CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent,
                           HMENU{childId}, HMODULE{}, 0);
}

BOOL DestroyWindow(HWND hwnd) {
    // A shared reference rather than a bare pointer keeps the object alive until this call
    // returns, even after finishDestroy has taken it out of the store.
    std::shared_ptr<user::Window> w = user::windowRef(hwnd);
    if (!w || w->destroying || w->modelOnly) {
        return 0;
    }
    // Set before any message, so a handler that calls DestroyWindow again for this window gets 0
    // rather than recursing.
    w->destroying = true;
    if (w->visible()) {
        ShowWindow(hwnd, SW_HIDE);
    }
    // Owned windows go completely before their owner receives WM_DESTROY.
    user::destroyOwnedWindows(hwnd);
    user::sendDestroy(hwnd);
    user::finishDestroy(hwnd);
    return 1;
}

} // namespace win

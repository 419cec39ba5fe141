// The default handling of messages: a router that hands each message to a small handler.

#include "platform/gdi/Gdi.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/Focus.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/Keyboard.h"
#include "platform/user/LentPointer.h"
#include "platform/user/MenuDefs.h"
#include "platform/user/MenuTracker.h"
#include "platform/user/Messages.h"
#include "platform/user/MoveSize.h"
#include "platform/user/NonClient.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowClass.h"

#include <algorithm>
#include <cstring>

namespace user {

namespace {

// Unpacks the packed coordinates with their sign, so points left of or above the screen's origin
// stay negative.
win::POINT screenPoint(win::LPARAM lParam) {
    return {win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
}

// Keyboard messages may arrive at a child with the focus, but closing and the menu concern its
// top-level window. Gives a null handle when the window is unknown.
win::HWND frameOwner(win::HWND hwnd) {
    Window* top = topLevelOf(findWindow(hwnd));
    return top ? top->handle : win::HWND{};
}

win::LRESULT onNcHitTest(Window& w, win::LPARAM lParam) {
    return hitTest(w, screenPoint(lParam));
}

win::LRESULT onEraseBackground(Window& w, win::WPARAM wParam) {
    win::HGDIOBJ brush = w.windowClass->background;
    // Returning 0 tells the sender that the background was not erased; 1 means it was filled.
    if (!brush) {
        return 0;
    }
    win::HDC hdc{wParam};
    win::RECT r;
    win::GetClientRect(w.handle, &r);
    win::FillRect(hdc, &r, brush);
    return 1;
}

// Draws nothing, but the begin and end pair marks the window as painted; without it the paint
// request would remain outstanding.
win::LRESULT onPaint(win::HWND hwnd) {
    win::PAINTSTRUCT ps;
    win::BeginPaint(hwnd, &ps);
    win::EndPaint(hwnd, &ps);
    return 0;
}

win::LRESULT onSetText(Window& w, win::LPARAM lParam) {
    const char* text = win::LParamTo<const char>(lParam);
    // A null text clears the title.
    w.text = text ? text : "";
    if (hasCaption(w)) {
        // The caption shows the text, so the frame is marked for a later repaint instead of being
        // drawn here.
        w.framePending = true;
    }
    // Only a window without a parent passes its title on to its display surface.
    if (!w.parent) {
        link::setSurfaceTitle(w.handle, w.text);
    }
    return 1;
}

win::LRESULT onGetText(const Window& w, win::WPARAM size, win::LPARAM lParam) {
    char* buffer = win::LParamTo<char>(lParam);
    if (!buffer || size == 0) {
        return 0;
    }
    // Room is kept for the NUL: "Hello" with size 4 copies "Hel" and returns 3, the count without
    // the NUL. Size 0 has returned above, so the subtraction cannot wrap.
    size_t n = std::min(w.text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, w.text.data(), n);
    buffer[n] = '\0';
    return static_cast<win::LRESULT>(n);
}

// Carries out the commands that the mouse and key handlers below send. They go through
// WM_SYSCOMMAND so that a window's own procedure can see or refuse them first.
win::LRESULT onSysCommand(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
    // The low four bits of a system command are not part of its code in Win32, so they are masked
    // off before comparing.
    switch (wParam & 0xFFF0) {
    case win::SC_CLOSE:
        // Sent as WM_CLOSE, not destroyed directly, so that the window can ask the user or
        // decline.
        win::SendMessageA(hwnd, win::WM_CLOSE, 0, 0);
        break;
    case win::SC_MINIMIZE:
        win::ShowWindow(hwnd, win::SW_MINIMIZE);
        break;
    case win::SC_MAXIMIZE:
        win::ShowWindow(hwnd, win::SW_SHOWMAXIMIZED);
        break;
    case win::SC_RESTORE:
        win::ShowWindow(hwnd, win::SW_RESTORE);
        break;
    case win::SC_MOUSEMENU:
        trackMenuBarByMouse(hwnd, screenPoint(lParam));
        break;
    case win::SC_KEYMENU:
        // The low byte is the menu letter from onSysChar, or 0 when the menu key was pressed on
        // its own.
        trackMenuByKey(hwnd, static_cast<char>(lParam & 0xFF));
        break;
    default:
        break;
    }
    return 0;
}

// Menus and moving start on the press, while the caption buttons act on the release, in
// onNcLButtonUp. The window is activated first, before a tracking call begins.
win::LRESULT onNcLButtonDown(win::HWND hwnd, win::WPARAM hit, win::LPARAM lParam) {
    win::SetActiveWindow(hwnd);
    switch (static_cast<win::LRESULT>(hit)) {
    case win::HTMENU:
        win::SendMessageA(hwnd, win::WM_SYSCOMMAND, win::SC_MOUSEMENU, lParam);
        break;
    case win::HTSYSMENU:
        trackSystemMenu(hwnd, false);
        break;
    default:
        // Where the window system sizes windows it took the press on an edge already.
        if (static_cast<win::LRESULT>(hit) == win::HTCAPTION || !link::windowSystemMoves()) {
            trackMoveSize(hwnd, static_cast<win::LRESULT>(hit), screenPoint(lParam));
        }
        break;
    }
    return 0;
}

win::LRESULT onNcLButtonUp(win::HWND hwnd, win::WPARAM hit, win::LPARAM lParam) {
    switch (static_cast<win::LRESULT>(hit)) {
    case win::HTCLOSE:
        win::SendMessageA(hwnd, win::WM_SYSCOMMAND, win::SC_CLOSE, lParam);
        break;
    case win::HTMINBUTTON:
        win::SendMessageA(hwnd, win::WM_SYSCOMMAND, win::SC_MINIMIZE, lParam);
        break;
    case win::HTMAXBUTTON:
        // The same button toggles: a maximized window is restored, another one is maximized.
        win::SendMessageA(hwnd, win::WM_SYSCOMMAND,
                          win::IsZoomed(hwnd) ? win::SC_RESTORE : win::SC_MAXIMIZE, lParam);
        break;
    default:
        break;
    }
    return 0;
}

win::LRESULT onNcLButtonDblClk(win::HWND hwnd, win::WPARAM hit, win::LPARAM lParam) {
    if (static_cast<win::LRESULT>(hit) == win::HTSYSMENU) {
        win::SendMessageA(hwnd, win::WM_SYSCOMMAND, win::SC_CLOSE, lParam);
    }
    // Looked up only after the possible close above, since that may have destroyed the window; the
    // null test below covers a missing one.
    const Window* w = findWindow(hwnd);
    if (static_cast<win::LRESULT>(hit) == win::HTCAPTION && w && (w->style & win::WS_MAXIMIZEBOX)) {
        win::SendMessageA(hwnd, win::WM_SYSCOMMAND,
                          win::IsZoomed(hwnd) ? win::SC_RESTORE : win::SC_MAXIMIZE, lParam);
    }
    return 0;
}

win::LRESULT onSysKeyDown(win::HWND hwnd, win::WPARAM vk, win::LPARAM lParam) {
    // In key messages bit 29 of lParam says that Alt is held and bit 30 that the key was already
    // down.
    bool alt = (static_cast<win::DWORD>(lParam) & (1u << 29)) != 0;
    bool repeat = (static_cast<win::DWORD>(lParam) & (1u << 30)) != 0;
    if (vk == win::VK_MENU || vk == kVkF10) {
        // A first press of Alt or F10 arms the menu, and an auto-repeat disarms it. The menu opens
        // in onSysKeyUp if the flag is still set when the key is released.
        menuKeyPending() = !repeat;
        return 0;
    }
    // Another key makes this a combination, so releasing Alt afterwards must not open the menu. F4
    // closes only together with Alt, because system key messages can also come without it.
    menuKeyPending() = false;
    if (vk == kVkF4 && alt) {
        win::SendMessageA(frameOwner(hwnd), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    }
    return 0;
}

win::LRESULT onSysKeyUp(win::HWND hwnd, win::WPARAM vk) {
    if ((vk == win::VK_MENU || vk == kVkF10) && menuKeyPending()) {
        // Cleared before the send, so that the flag is already down while the menu is being
        // tracked.
        menuKeyPending() = false;
        win::SendMessageA(frameOwner(hwnd), win::WM_SYSCOMMAND, win::SC_KEYMENU, 0);
    }
    return 0;
}

win::LRESULT onSysChar(win::HWND hwnd, win::WPARAM ch, win::LPARAM lParam) {
    bool alt = (static_cast<win::DWORD>(lParam) & (1u << 29)) != 0;
    // Alt with Enter is left out and does not search the menu. Other characters go along as the
    // letter to look for.
    if (alt && ch != '\r') {
        menuKeyPending() = false;
        win::SendMessageA(frameOwner(hwnd), win::WM_SYSCOMMAND, win::SC_KEYMENU, ch & 0xFF);
    }
    return 0;
}

win::LRESULT onRButtonUp(win::HWND hwnd, win::LPARAM lParam) {
    win::POINT p{win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
    // The click comes in client coordinates but WM_CONTEXTMENU carries screen coordinates, so the
    // point is converted first.
    win::ClientToScreen(hwnd, &p);
    win::SendMessageA(hwnd, win::WM_CONTEXTMENU, hwnd.value, win::MAKELPARAM(p.x, p.y));
    return 0;
}

win::LRESULT onContextMenu(Window& w, win::WPARAM wParam, win::LPARAM lParam) {
    if (w.isChild()) {
        // Passes the request up from parent to parent until one handles it. wParam is unchanged,
        // so the handler still learns which window was clicked.
        return win::SendMessageA(w.parent, win::WM_CONTEXTMENU, wParam, lParam);
    }
    return 0;
}

win::LRESULT onNcActivate(Window& w) {
    if (hasCaption(w)) {
        w.framePending = true;
    }
    // Returning 1 lets the change of activation go ahead; the caption is redrawn later through
    // framePending.
    return 1;
}

} // namespace

} // namespace user

namespace win {

// Looks the window up once and routes the message. An unknown or already destroyed handle gives 0
// for each message, so the handlers can rely on a valid window.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    switch (msg) {
    case WM_NCCREATE:
        // A 0 here would make window creation fail.
        return 1;
    case WM_NCHITTEST:
        return user::onNcHitTest(*w, lParam);
    case WM_NCPAINT:
        user::paintFrame(hwnd);
        return 0;
    case WM_NCACTIVATE:
        return user::onNcActivate(*w);
    case WM_ERASEBKGND:
        return user::onEraseBackground(*w, wParam);
    case WM_PAINT:
        return user::onPaint(hwnd);
    case WM_CLOSE:
        // The window may be gone after this call, so w is not used again.
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT:
        return user::onSetText(*w, lParam);
    case WM_GETTEXT:
        return user::onGetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SYSCOMMAND:
        return user::onSysCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return user::onNcLButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONUP:
        return user::onNcLButtonUp(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        return user::onNcLButtonDblClk(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
        return user::onSysKeyDown(hwnd, wParam, lParam);
    case WM_SYSKEYUP:
        return user::onSysKeyUp(hwnd, wParam);
    case WM_SYSCHAR:
        return user::onSysChar(hwnd, wParam, lParam);
    case WM_RBUTTONUP:
        return user::onRButtonUp(hwnd, lParam);
    case WM_CONTEXTMENU:
        return user::onContextMenu(*w, wParam, lParam);
    case WM_QUERYENDSESSION:
        // Agrees to the session ending; a window that wants to object has to answer the message
        // itself.
        return 1;
    default:
        return 0;
    }
}

} // namespace win

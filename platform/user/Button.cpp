/*
 * Implements the push button as a window procedure that keeps its only own state, the pressed
 * flag, in the window's user data. A mouse press takes focus and capture and sets the flag; the
 * release clears it and, if it falls inside the button, sends the parent a click. Painting reads
 * the flag, the style and the focus afresh, so each change of these only has to invalidate the
 * window.
 */
#include "platform/user/Button.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/Focus.h"
#include "platform/user/Messages.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/UiFonts.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowClass.h"

namespace user {

namespace {

// The pressed look lives in the button's user data while the mouse holds it.
bool pressed(win::HWND hwnd) {
    return win::GetWindowLongA(hwnd, win::GWL_USERDATA) != 0;
}

// Every change of the flag goes through here so that the repaint is not forgotten.
void setPressed(win::HWND hwnd, bool down) {
    win::SetWindowLongA(hwnd, win::GWL_USERDATA, down ? 1 : 0);
    win::InvalidateRect(hwnd, nullptr, 0);
}

// The control id goes in the low word and BN_CLICKED in the high word, so a button with id 2 sends
// wParam 2. The send is synchronous: the parent's handler has finished when this returns.
void notifyParent(win::HWND hwnd) {
    win::LONG id = win::GetWindowLongA(hwnd, win::GWL_ID);
    win::SendMessageA(win::GetParent(hwnd), win::WM_COMMAND,
                      win::MAKELONG(static_cast<win::WORD>(id), win::BN_CLICKED),
                      static_cast<win::LPARAM>(hwnd.value));
}

void onPaint(win::HWND hwnd) {
    win::PAINTSTRUCT ps;
    win::HDC hdc = win::BeginPaint(hwnd, &ps);
    win::RECT r;
    win::GetClientRect(hwnd, &r);
    win::FillRect(hdc, &r, win::GetSysColorBrush(win::COLOR_3DFACE));
    if (win::GetWindowLongA(hwnd, win::GWL_STYLE) & win::BS_DEFPUSHBUTTON) {
        win::FrameRect(hdc, &r, win::GetSysColorBrush(win::COLOR_WINDOWFRAME));
        // The edge, label and focus rectangle move inside the default frame: a 75 by 23 button
        // goes on with {1, 1, 74, 22}.
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    bool down = pressed(hwnd);
    win::DrawEdge(hdc, &r, down ? win::EDGE_SUNKEN : win::EDGE_RAISED, win::BF_RECT);
    // Captions longer than 63 characters are drawn cut off, as the buffer also holds the
    // terminating NUL.
    char text[64];
    win::GetWindowTextA(hwnd, text, sizeof text);
    // The whole label rectangle moves one pixel right and down while pressed, so the centred text
    // follows the sunken edge.
    win::RECT label{r.left + (down ? 1 : 0), r.top + (down ? 1 : 0), r.right + (down ? 1 : 0),
                    r.bottom + (down ? 1 : 0)};
    win::SelectObject(hdc, menuFont());
    win::SetBkMode(hdc, win::TRANSPARENT);
    win::SetTextColor(hdc, win::GetSysColor(win::COLOR_BTNTEXT));
    win::DrawTextA(hdc, text, -1, &label, win::DT_SINGLELINE | win::DT_VCENTER | win::DT_CENTER);
    if (win::GetFocus() == hwnd) {
        win::RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        win::DrawFocusRect(hdc, &focus);
    }
    win::EndPaint(hwnd, &ps);
}

win::LRESULT onButtonUp(win::HWND hwnd, win::LPARAM lParam) {
    // Has to be read before setPressed clears it; a release without a press on this button is no
    // click.
    bool wasPressed = pressed(hwnd);
    win::ReleaseCapture();
    setPressed(hwnd, false);
    win::RECT r;
    win::GetClientRect(hwnd, &r);
    int x = win::GET_X_LPARAM(lParam), y = win::GET_Y_LPARAM(lParam);
    // Capture delivers releases outside the button too, with coordinates that can be negative. The
    // right and bottom edges are exclusive: at width 75, x = 74 clicks and x = 75 does not.
    if (wasPressed && x >= 0 && y >= 0 && x < r.right && y < r.bottom) {
        notifyParent(hwnd);
    }
    return 0;
}

win::LRESULT buttonProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_PAINT:
        onPaint(hwnd);
        return 0;
    case win::WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second press of a quick pair arrives as a double click; handling it as a
    // press makes both count.
    case win::WM_LBUTTONDBLCLK:
        win::SetFocus(hwnd);
        win::SetCapture(hwnd);
        setPressed(hwnd, true);
        return 0;
    case win::WM_LBUTTONUP:
        return onButtonUp(hwnd, lParam);
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
        win::InvalidateRect(hwnd, nullptr, 0);
        return 0;
    case win::BM_CLICK:
        notifyParent(hwnd);
        return 0;
    case win::BM_SETSTYLE:
        // Only the low four bits, the button type, are replaced: style 0x50010000 with wParam 1
        // becomes 0x50010001, keeping the window's other style bits.
        win::SetWindowLongA(
            hwnd, win::GWL_STYLE,
            static_cast<win::LONG>((win::GetWindowLongA(hwnd, win::GWL_STYLE) & ~0xFu) |
                                   (wParam & 0xF)));
        win::InvalidateRect(hwnd, nullptr, 0);
        return 0;
    default:
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void registerButtonClass() {
    registerSystemClass("Button", buttonProc, win::CS_DBLCLKS);
}

} // namespace user

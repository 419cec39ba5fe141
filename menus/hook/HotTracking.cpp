/*
 * Draws and wipes raised edges around the menu bar's entries, straight onto the form's window.
 * trackMenuBar runs for a hit test: it raises the enabled entry under the cursor, wipes those the
 * cursor is not on and starts the timer. endHotTracking runs for timer messages, and once the
 * cursor is away it wipes each entry and stops the timer. Neither stores which entry is raised, so
 * both go through the whole bar.
 */
#include "menus/hook/HotTracking.h"

#include "menus/draw/MenuEvents.h"
#include "platform/user/User.h"

#include <optional>

namespace menus {

namespace {

constexpr win::UINT kRaised = win::BDR_RAISEDINNER | win::BF_SOFT; // 4100

// A bar entry's rectangle on the form window's context (window coordinates).
bool barEntryRect(win::HWND form, win::HMENU bar, int position, const win::RECT& window,
                  win::RECT* rect) {
    // GetMenuItemRect answers in screen coordinates. With the window at (100, 50), an entry at
    // (110, 75) is drawn at (10, 25).
    win::RECT r;
    if (!win::GetMenuItemRect(form, bar, static_cast<win::UINT>(position), &r)) {
        return false;
    }
    *rect = {r.left - window.left, r.top - window.top, r.right - window.left,
             r.bottom - window.top};
    return true;
}

// Draws over an entry's edge in the menu's colour.
void eraseEdge(win::HDC dc, win::RECT r) {
    // The right and bottom of a rectangle lie just outside it: for an entry from 10 to 70 the last
    // column is 69, where the edge was drawn.
    r.right -= 1;
    r.bottom -= 1;
    const win::HGDIOBJ pen = win::CreatePen(win::PS_SOLID, 1, win::GetSysColor(win::COLOR_MENU));
    const win::HGDIOBJ old = win::SelectObject(dc, pen);
    win::MoveToEx(dc, r.left, r.top, nullptr);
    win::LineTo(dc, r.right, r.top);
    win::LineTo(dc, r.right, r.bottom);
    win::LineTo(dc, r.left, r.bottom);
    win::LineTo(dc, r.left, r.top);
    // A pen still selected into a context cannot be deleted, so the old one goes back first.
    win::SelectObject(dc, old);
    win::DeleteObject(pen);
}

} // namespace

void trackMenuBar(MenuHost& host, win::HWND form, win::LPARAM lParam) {
    const win::POINT cursor{win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
    const win::HMENU bar = win::GetMenu(form);
    win::RECT window;
    if (!bar || !win::GetWindowRect(form, &window)) {
        return;
    }
    // The bar lies outside the client area, which a client context could not draw on.
    const win::HDC dc = win::GetWindowDC(form);
    std::optional<int> under;
    const int count = win::GetMenuItemCount(bar);
    for (int p = 0; p < count; ++p) {
        win::RECT screen, r;
        if (!win::GetMenuItemRect(form, bar, static_cast<win::UINT>(p), &screen) ||
            !barEntryRect(form, bar, p, window, &r)) {
            continue;
        }
        if (!win::PtInRect(&screen, cursor)) {
            eraseEdge(dc, r);
            continue;
        }
        // Set before the state is tested, so a disabled entry still reports its help although it
        // gets no edge.
        under = p;
        const win::UINT state =
            win::GetMenuState(bar, static_cast<win::UINT>(p), win::MF_BYPOSITION);
        if (state & (win::MF_GRAYED | win::MF_DISABLED)) {
            continue;
        }
        win::DrawEdge(dc, &r, kRaised, win::BF_RECT);
        // Setting a timer with the same number restarts it, so repeated mouse moves do not pile up
        // timers.
        win::SetTimer(form, kHotTrackTimer, kHotTrackPeriod, nullptr);
    }
    win::ReleaseDC(form, dc);
    // Raised last: the host's handler may end the control.
    if (under) {
        raiseMenuHelpFor(host, *under);
    }
}

void endHotTracking(MenuHost& host, win::HWND form) {
    // Returning here leaves the timer running, so the test is repeated at its next tick.
    if (host.state().menuOpen != 0) {
        return;
    }
    win::POINT cursor, client;
    win::RECT window;
    if (!win::GetCursorPos(&cursor) || !win::GetWindowRect(form, &window)) {
        return;
    }
    client = cursor;
    win::ScreenToClient(form, &client);
    // Both tests are needed: a cursor above the whole window has a negative client y too.
    if (client.y < 0 && win::PtInRect(&window, cursor)) {
        return; // still over the bar (or the caption)
    }
    if (const win::HMENU bar = win::GetMenu(form)) {
        const win::HDC dc = win::GetWindowDC(form);
        const int count = win::GetMenuItemCount(bar);
        for (int p = 0; p < count; ++p) {
            win::RECT r;
            if (barEntryRect(form, bar, p, window, &r)) {
                eraseEdge(dc, r);
            }
        }
        win::ReleaseDC(form, dc);
    }
    win::KillTimer(form, kHotTrackTimer);
    raiseClearedMenuHelp(host);
}

} // namespace menus

#pragma once
// Activation (the top-level window the user works in), keyboard focus and mouse capture.

#include "platform/user/UserDefs.h"

namespace win {

HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetForegroundWindow();
// Activates the window's top-level window; FALSE for a window that cannot be activated.
BOOL SetForegroundWindow(HWND hwnd);
HWND GetFocus();
// Returns the window that had the focus; 0 and no change for a window that is gone or disabled.
HWND SetFocus(HWND hwnd);
HWND GetCapture();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();

} // namespace win

namespace user {

// A window going away gives up activation, focus and capture.
void forgetWindowState(win::HWND hwnd);
// Activates the next visible top-level window after hwnd was hidden or destroyed.
void activateNextAfter(win::HWND hwnd);

} // namespace user

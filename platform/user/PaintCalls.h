#pragma once
// Device contexts of windows, invalidation and the paint cycle (WM_NCPAINT, WM_ERASEBKGND,
// WM_PAINT).

#include "platform/user/UserDefs.h"

namespace win {

// The client area of hwnd; hwnd 0 gives a context on the screen.
HDC GetDC(HWND hwnd);
// The whole window, non-client area included, with (0, 0) at the window's top-left corner.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// rect in client coordinates; null for the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT at once when the window needs painting.
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HGDIOBJ region, UINT flags);

} // namespace win

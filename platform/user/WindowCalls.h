#pragma once
// Windows: creation and destruction, the tree, rectangles and coordinates, placement, showing,
// window data (GWL_*) and text.

#include "platform/user/UserDefs.h"

namespace win {

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu, HMODULE instance,
                     LPARAM param);
// Child windows take their identifier in place of a menu.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, UINT childId);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);

// The parent of a child window, the owner of a top-level window.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDesktopWindow();
// Top-level windows when parent is 0 or the desktop; class and title compare without regard
// to case, a null one matches anything.
HWND FindWindowA(const char* className, const char* windowName);
HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* windowName);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);

BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL ShowWindow(HWND hwnd, int command);
BOOL BringWindowToTop(HWND hwnd);

LONG GetWindowLongA(HWND hwnd, int index);
// GWL_WNDPROC returns the previous procedure's address (0 on failure), which subclassing keeps
// to pass messages on with CallWindowProcA.
LONG SetWindowLongA(HWND hwnd, int index, LONG value);

int GetWindowTextA(HWND hwnd, char* buffer, int maxCount);
int GetWindowTextLengthA(HWND hwnd);
BOOL SetWindowTextA(HWND hwnd, const char* text);

int GetSystemMetrics(int index);

} // namespace win

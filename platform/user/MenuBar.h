#pragma once
// A window's menu bar: laying its items out in rows across the window (owner-drawn items are
// measured through WM_MEASUREITEM to the window), finding them by point, and painting them in
// the non-client area.

#include "platform/user/Menu.h"
#include "platform/user/Window.h"

namespace user {

// The height of the bar's rows for a bar width; lays the bar out when it changed.
int menuBarHeight(Window& window, int width);
// The bar's items changed: lay out and repaint with the next frame.
void menuBarChanged(Window& window);
// Lays the bar out now and repaints it; a new height moves the client area (WM_SIZE).
void refreshMenuBar(Window& window);
bool barItemScreenRect(Window& window, int index, win::RECT* rect);
// The bar item under a screen point, -1 for none.
int barItemAt(Window& window, win::POINT screen);
void paintMenuBar(Window& window, win::HDC windowDC);
// Draws one bar item, highlighted or not, through a window context of its own.
void drawBarItem(Window& window, int index, bool selected, win::UINT action);

} // namespace user

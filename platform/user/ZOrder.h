#pragma once
// Stacking order of top-level windows (topmost windows above the rest) and of siblings.

#include "platform/user/Window.h"

namespace user {

// Places a new window at the top of its band (top-level) or of its siblings.
void insertWindow(Window& window);
void unlinkWindow(Window& window);
void bringToTop(win::HWND hwnd);
void placeWindow(Window& window, win::HWND insertAfter);

} // namespace user

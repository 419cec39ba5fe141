#pragma once
// The system menu of a window: Restore, Move, Size, Minimize, Maximize and Close, with the
// items the window's styles do not allow greyed.

#include "platform/user/Window.h"

namespace user {

win::HMENU makeSystemMenu(const Window& window);
// Greys the items that do not apply to the window as it is now (before the menu opens).
void prepareSystemMenu(win::HWND hwnd, win::HMENU menu);

} // namespace user

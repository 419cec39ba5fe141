#pragma once
// Menu tracking: the modal loop that runs while a menu bar or popup menu is open. See the note
// at the top of MenuTracker.cpp for its states.

#include "platform/user/MenuDefs.h"

namespace user {

// A press on the window's menu bar at a screen point (SC_MOUSEMENU).
void trackMenuBarByMouse(win::HWND hwnd, win::POINT screen);
// The keyboard interface (SC_KEYMENU): 0 for Alt or F10 alone, ' ' for the system menu, or
// the character typed with Alt.
void trackMenuByKey(win::HWND hwnd, char key);
void trackSystemMenu(win::HWND hwnd, bool byKey);
bool menuLoopActive();

} // namespace user

namespace win {

// Ends the menu loop that is running, as if the menu were dismissed.
BOOL EndMenu();

} // namespace win

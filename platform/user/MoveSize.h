#pragma once
// Moving and sizing a window by its frame with the mouse, where the window system does not do
// it (no window manager, or headless).

#include "platform/user/UserDefs.h"

namespace user {

// Runs until the left button is released: the window follows the mouse from start (screen
// coordinates) by the part of the frame that was pressed (the caption moves it, an edge or
// corner sizes it). Escape puts it back where it was.
void trackMoveSize(win::HWND hwnd, win::LRESULT hit, win::POINT start);

} // namespace user

#pragma once
// What still needs painting, for the message queue and the window calls.

#include "platform/user/Window.h"

#include <thread>

namespace user {

// A window of the thread that needs WM_PAINT (restricted to filter and its children when one
// is given), parents before their children.
win::HWND windowNeedingPaint(std::thread::id thread, win::HWND filter);
// A window whose frame alone needs painting (activation, a new caption, the menu bar) has it
// painted now, and true; its client has nothing to paint, so it gets no WM_PAINT, whose
// handler would otherwise draw over an unchanged client. False when the client needs a
// WM_PAINT (or nothing is pending).
bool paintFrameOnly(win::HWND hwnd);
// Marks the window, its frame and all its descendants for repainting.
void invalidateTree(Window& window, bool erase);
// Invalidates the parts of the children of a parent without WS_CLIPCHILDREN that lie under an
// invalid area of its client (client coordinates).
void invalidateChildrenUnder(Window& parent, const win::RECT& area, bool erase);
// Marks what lies under a screen rectangle in the window's parent (after a child moved or was
// hidden); a top-level window's surface is its own, so nothing is needed for those.
void invalidateParentArea(const Window& window, const win::RECT& screen);

} // namespace user

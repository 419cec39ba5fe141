#pragma once
// The pixels of windows. Every shown top-level window has a surface the size of its window
// rectangle, which the display shows; child windows draw into their top-level window's surface
// through device contexts clipped to the part of them that is visible.

#include "platform/gdi/ClipRegion.h"
#include "platform/user/Window.h"

namespace user {

// Creates, resizes or drops the top-level window's surface to match its state.
void syncSurface(Window& window);
void dropSurface(Window& window);
// A device context on the window: the whole window (origin at its top-left corner) or its
// client area. A window without pixels gets a context that draws nothing. extraClip, when
// given, is in the context's own coordinates.
win::HDC windowDC(Window& window, bool clientArea, const gdi::ClipRegion* extraClip = nullptr);
void releaseWindowDC(win::HDC hdc);
// The visible part of the window in its top-level window's surface coordinates.
gdi::ClipRegion visibleRegion(const Window& window, bool clientArea);
// Shows the surfaces that changed since they were last shown.
void presentDirtySurfaces();
// A copy of the window's pixels as its top-level surface holds them (tests).
std::shared_ptr<gdi::Pixmap> surfaceOf(win::HWND hwnd);

} // namespace user

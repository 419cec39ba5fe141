#pragma once
// The non-client area at work: hit testing and painting of border, caption, caption buttons
// and menu bar.

#include "platform/user/Window.h"

namespace user {

win::LRESULT hitTest(const Window& window, win::POINT screen);
// Paints the whole frame through a window device context.
void paintFrame(win::HWND hwnd);
void paintCaption(win::HWND hwnd, win::HDC hdc);

} // namespace user

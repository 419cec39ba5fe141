#pragma once
// The non-client area of a window: border, caption and menu bar, sized by the window's styles
// in the classic metrics (scaled with the display).

#include "platform/user/Window.h"

namespace user {

// A system metric at the display's scale.
int scaled(int pixels);
int borderThickness(const Window& window);
bool hasCaption(const Window& window);
int captionHeight(const Window& window);
bool hasMenuBar(const Window& window);

// The client rectangle the frame leaves of a window rectangle (same coordinates).
win::RECT clientFromWindowRect(Window& window, const win::RECT& windowRect);
// Recomputes the client rectangle after the window rectangle, the style or the menu changed.
void updateClientRect(Window& window);

// Parts of the frame in window coordinates (origin at the window's top-left corner).
win::RECT captionRect(const Window& window);
win::RECT menuBarRect(const Window& window);
win::RECT closeButtonRect(const Window& window);
win::RECT maxButtonRect(const Window& window);
win::RECT minButtonRect(const Window& window);
win::RECT sysMenuIconRect(const Window& window);

} // namespace user

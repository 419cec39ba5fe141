#pragma once
// The desktop model: the desktop window, the taskbar window of class "Shell_traywnd", and the
// platform's own window classes, set up on first use.

#include "platform/user/UserDefs.h"

namespace user {

void ensureDesktop();
// The screen less the taskbar while the taskbar is shown.
win::RECT workArea();
// The shown top-level window under a screen point, and the deepest child there.
win::HWND topLevelAt(win::POINT screen);
win::HWND windowAt(win::POINT screen);
// Lays the desktop and the taskbar out for the screen size in force.
void screenSizeChanged();

} // namespace user

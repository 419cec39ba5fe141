#pragma once
// The sample's main window: a thin router that hands each message to a small handler.

#include "platform/user/User.h"

#include <string>

namespace menusample {

// Registers the class and creates the shown main window at (x, y); 0 on failure. With report
// set, each popup that opens and each end of a menu is told on standard error ("popup", "menu
// closed"), so a script driving the window can wait for the menu before it types on.
win::HWND createSampleWindow(int x, int y, bool report = false);
// The line the window shows: a hint at first, then the last command chosen.
const std::string& statusLine();

} // namespace menusample

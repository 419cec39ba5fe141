#pragma once
// The sample's main window: a thin router that hands each message to a small handler.

#include "platform/user/User.h"

namespace menusample {

// Registers the class and creates the shown main window at (x, y); 0 on failure.
win::HWND createSampleWindow(int x, int y);

} // namespace menusample

#pragma once
// What the status bars of a process share: whether the indicators are hidden, and the hit
// rectangles of the key panes as the last paint that drew the panes left them (a double-click
// inside one toggles its key). All on the user-interface thread.

#include "platform/kernel/Handles.h"
#include "statusbar/control/StripLook.h"

#include <array>

namespace statusbar {

struct ProcessState {
    bool indicatorsHidden = false;
    std::array<win::RECT, kLockKeyCount> keyHitRects{};
};

ProcessState& processState();

} // namespace statusbar

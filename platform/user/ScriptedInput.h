#pragma once
// Scripted input for tests and scripted runs: mouse and keys posted to the display as if the
// user made them (screen coordinates), then handled by the usual message loop. Nothing here
// pumps messages; call pumpPendingMessages() or run a loop afterwards.

#include "platform/user/UserDefs.h"

namespace user::script {

void mouseMove(win::POINT screen);
void mouseDown(win::POINT screen, int button = 1);
void mouseUp(win::POINT screen, int button = 1);
// Move, press and release at one point.
void click(win::POINT screen, int button = 1);
void doubleClick(win::POINT screen, int button = 1);
void keyDown(win::UINT vk);
void keyUp(win::UINT vk);
void press(win::UINT vk);
// The key pressed and released while Alt is held (Alt+F, Alt+Space).
void pressWithAlt(win::UINT vk);

} // namespace user::script

namespace user {

// A clean headless session for a test: a fresh virtual display of the given screen size, no
// windows but the desktop's own, empty queues, no timers or hooks, keys and buttons up, no
// focus, no idle handler.
void resetHeadlessSession(win::SIZE screen = {1024, 768});

} // namespace user

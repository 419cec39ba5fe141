#pragma once
// From the display's input events to window messages: the mouse goes to the window under it
// (or the one that captured it) as client or non-client messages after WM_NCHITTEST, keys go to
// the focus window, a closed display window gets SC_CLOSE.

#include "platform/user/DisplayLink.h"
#include "platform/user/UserDefs.h"

namespace win {

BOOL GetCursorPos(POINT* point);
// Moves the platform's cursor (the model's, not the machine's).
BOOL SetCursorPos(int x, int y);
UINT GetDoubleClickTime();

} // namespace win

namespace user {

// Takes the display's pending input and turns it into queued messages.
void collectInput();
// Turns one event into messages now (the display's events and scripted input alike).
void routeInput(const link::InputEvent& event);
// The mouse messages queued for a window while it held the capture it has now released (the
// menu loop's) go to the window under the pointer, as they would have without the capture;
// press, when given, is one the capture holder already took and passes on: it comes first.
void redeliverCapturedMouse(win::HWND former, const win::MSG* press);
// Forgets button and double-click state (tests).
void resetMouse();

} // namespace user

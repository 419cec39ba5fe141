#pragma once
// Window timers on the platform clock. A timer that falls due produces one WM_TIMER when its
// thread looks for messages; missed periods are not made up, as the system coalesces them.

#include "platform/user/UserDefs.h"

#include <cstdint>
#include <optional>
#include <thread>

namespace user {

// The WM_TIMER of the thread's earliest timer that is due at the clock's time, if any; the
// timer's next due time moves one period on from now.
std::optional<win::MSG> takeDueTimer(std::thread::id thread, uint64_t now);
// When the thread's next timer falls due.
std::optional<uint64_t> nextTimerDue(std::thread::id thread);
// The procedure of a timer that was set with one (WM_TIMER dispatch calls it).
win::TIMERPROC timerProc(win::HWND hwnd, win::UINT id);
void killWindowTimers(win::HWND hwnd);
size_t liveTimerCount();

} // namespace user

namespace win {

// Returns the timer's identifier (for hwnd 0 a new one), 0 on failure. Periods below 10 ms are
// raised to 10, as the system does.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

} // namespace win

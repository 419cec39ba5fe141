/*
 * Keeps the timers of all threads in one list, each entry tied to the thread that set it. SetTimer
 * adds or rearms an entry, takeDueTimer turns a due one into a WM_TIMER message, and timerProc
 * finds its procedure again when that message is dispatched.
 */
#include "platform/user/Timers.h"

#include "platform/user/DisplayLink.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <vector>

namespace user {

namespace {

struct Timer {
    win::HWND hwnd;
    win::UINT id = 0;
    win::UINT period = 0;
    // Absolute time on the link::now() clock, not a remaining delay.
    uint64_t due = 0;
    win::TIMERPROC proc = nullptr;
    std::thread::id thread;
};

struct TimerTable {
    std::vector<Timer> timers;
    win::UINT nextThreadTimer = 1;
};

TimerTable& table() {
    static TimerTable t;
    return t;
}

// The window and the identifier together form the key, so two windows can use the same identifier.
std::vector<Timer>::iterator findTimer(win::HWND hwnd, win::UINT id) {
    auto& timers = table().timers;
    return std::find_if(timers.begin(), timers.end(),
                        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

} // namespace

std::optional<win::MSG> takeDueTimer(std::thread::id thread, uint64_t now) {
    Timer* earliest = nullptr;
    for (Timer& t : table().timers) {
        if (t.thread == thread && t.due <= now && (!earliest || t.due < earliest->due)) {
            earliest = &t;
        }
    }
    if (!earliest) {
        return std::nullopt;
    }
    // Counted from now, not from the old due time: a timer of period 100 due at 1000 but taken at
    // 1350 is next due at 1450.
    earliest->due = now + earliest->period;
    win::MSG msg;
    msg.hwnd = earliest->hwnd;
    msg.message = win::WM_TIMER;
    msg.wParam = earliest->id;
    // Tells only whether there is a procedure; its address comes from timerProc.
    msg.lParam = earliest->proc ? 1 : 0;
    msg.time = static_cast<win::DWORD>(now);
    return msg;
}

std::optional<uint64_t> nextTimerDue(std::thread::id thread) {
    std::optional<uint64_t> next;
    for (const Timer& t : table().timers) {
        if (t.thread == thread && (!next || t.due < *next)) {
            next = t.due;
        }
    }
    return next;
}

// Null means either a timer without a procedure or one killed since its message was made.
win::TIMERPROC timerProc(win::HWND hwnd, win::UINT id) {
    auto it = findTimer(hwnd, id);
    return it == table().timers.end() ? nullptr : it->proc;
}

void killWindowTimers(win::HWND hwnd) {
    std::erase_if(table().timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

size_t liveTimerCount() {
    return table().timers.size();
}

} // namespace user

namespace win {

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
    if (hwnd && !user::findWindow(hwnd)) {
        return 0;
    }
    if (!hwnd) {
        // Without a window the caller's identifier is ignored and a fresh one is taken.
        id = user::table().nextThreadTimer++;
    }
    UINT period = std::max<UINT>(elapse, 10);
    // Setting an existing timer again replaces its period and procedure and restarts its wait.
    auto it = user::findTimer(hwnd, id);
    if (it == user::table().timers.end()) {
        user::table().timers.push_back({});
        it = std::prev(user::table().timers.end());
    }
    *it = {hwnd, id, period, user::link::now() + period, proc, std::this_thread::get_id()};
    // A window timer with identifier 0 is stored as 0 but reported as 1, since 0 means failure.
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    auto it = user::findTimer(hwnd, id);
    if (it == user::table().timers.end()) {
        return 0;
    }
    user::table().timers.erase(it);
    return 1;
}

} // namespace win

/*
 * Implements the Win32 message calls on top of the per-thread queues. A send calls the window
 * procedure at once on the calling thread, while a post stamps time and places the message in a
 * queue for a later read. A message loop gets a message, translates it and dispatches it, in that
 * order, since translation puts the character at the head of the queue. The thread numbers and the
 * time of the last message read are kept here as well.
 */
#include "platform/user/Messages.h"

#include "platform/user/DisplayLink.h"
#include "platform/user/InputRouting.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Window.h"
#include "platform/user/WindowProcs.h"

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace user {

namespace {

// The two maps mirror each other and must be filled together under the lock. Numbers start at 1,
// which leaves 0 free to mean failure.
struct ThreadIds {
    std::mutex lock;
    std::map<std::thread::id, win::DWORD> ids;
    std::map<win::DWORD, std::thread::id> threads;
    win::DWORD next = 1;
};

ThreadIds& threadIds() {
    static ThreadIds t;
    return t;
}

win::DWORD& lastMessageTime() {
    static thread_local win::DWORD time = 0;
    return time;
}

// A null or unknown window falls back to the calling thread, which is how a post without a window
// finds its queue.
std::thread::id threadOf(win::HWND hwnd) {
    const Window* w = findWindow(hwnd);
    return w ? w->thread : std::this_thread::get_id();
}

} // namespace

int pumpPendingMessages() {
    int count = 0;
    win::MSG msg;
    while (win::PeekMessageA(&msg, {}, 0, 0, win::PM_REMOVE)) {
        if (msg.message == win::WM_QUIT) {
            // The host's own loop must see the quit request, so it goes back to the queue.
            win::PostQuitMessage(static_cast<int>(msg.wParam));
            // Going on would take the quit request out and put it back without end.
            break;
        }
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
        ++count;
    }
    return count;
}

} // namespace user

namespace win {

// An unknown window gives 0, which a caller cannot tell from a procedure that returned 0.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The reference keeps the window's record alive while its procedure destroys it.
    std::shared_ptr<user::Window> window = user::windowRef(hwnd);
    if (!window) {
        return 0;
    }
    WNDPROC proc = ProcAt(window->wndProc);
    return proc ? proc(hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null window is allowed through, but a handle that names no existing window is refused.
    if (hwnd && !user::findWindow(hwnd)) {
        return 0;
    }
    MSG m{hwnd, msg, wParam, lParam, static_cast<DWORD>(user::link::now())};
    // Records where the pointer is at the time of posting, in screen coordinates, for readers of
    // the message's pt.
    GetCursorPos(&m.pt);
    return user::postToQueue(m, user::threadOf(hwnd)) ? 1 : 0;
}

// Finds only threads whose number has been handed out by GetCurrentThreadId or
// GetWindowThreadProcessId; for others it returns 0 and posts nothing.
BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::thread::id thread;
    {
        auto& t = user::threadIds();
        std::lock_guard guard(t.lock);
        auto it = t.threads.find(threadId);
        if (it == t.threads.end()) {
            return 0;
        }
        // Copied out so that the lock on the numbers is released before the queue's lock is taken.
        thread = it->second;
    }
    MSG m{{}, msg, wParam, lParam, static_cast<DWORD>(user::link::now())};
    return user::postToQueue(m, thread) ? 1 : 0;
}

void PostQuitMessage(int exitCode) {
    user::postQuit(exitCode);
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) {
        return -1;
    }
    // waitForWork ignores the filter, so the queue is asked again after each wait and may still
    // have nothing that matches.
    for (;;) {
        if (auto next = user::nextMessage(hwnd, first, last, true)) {
            *msg = *next;
            user::lastMessageTime() = msg->time;
            return msg->message == WM_QUIT ? 0 : 1;
        }
        if (!user::waitForWork()) {
            *msg = MSG{{}, WM_QUIT, 0};
            return 0;
        }
    }
}

// Does not wait. With a null msg the call only tests for a message, though PM_REMOVE still takes
// it out, and the last message time is left alone.
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    auto next = user::nextMessage(hwnd, first, last, (remove & PM_REMOVE) != 0);
    if (!next) {
        return 0;
    }
    if (msg) {
        *msg = *next;
        user::lastMessageTime() = msg->time;
    }
    return 1;
}

BOOL WaitMessage() {
    return user::waitForWork() ? 1 : 0;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return 0;
    }
    char c = user::characterOfKeyMessage(static_cast<UINT>(msg->wParam), msg->lParam);
    if (!user::translatesToCharacter(c, msg->message == WM_SYSKEYDOWN)) {
        return 0;
    }
    // The copy keeps the key's window, time, position and lParam; only the message and the
    // character change.
    MSG charMsg = *msg;
    charMsg.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Going through unsigned char prevents sign extension: where char is signed, the byte 0xE9 is
    // -23 and would otherwise become a huge wParam instead of 233.
    charMsg.wParam = static_cast<unsigned char>(c);
    user::postToQueueFront(charMsg);
    return 1;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) {
        return 0;
    }
    // The callback is looked up by window and timer ID, and lParam is not called as a pointer. If
    // no callback is registered, the message goes to the window procedure like any other.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        if (TIMERPROC proc = user::timerProc(msg->hwnd, msg->wParam)) {
            proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(user::link::now()));
            return 0;
        }
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetCurrentThreadId() {
    auto& t = user::threadIds();
    std::lock_guard guard(t.lock);
    auto self = std::this_thread::get_id();
    // try_emplace stores t.next only for a thread not seen before, and next moves on only then:
    // the first thread gets 1, the second 2, and a repeated call returns the same number.
    auto [it, added] = t.ids.try_emplace(self, t.next);
    if (added) {
        t.threads[t.next++] = self;
    }
    return it->second;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    const user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    if (processId) {
        *processId = 1;
    }
    auto& t = user::threadIds();
    std::lock_guard guard(t.lock);
    // Numbers the window's thread on demand, so it works even if that thread has not asked for its
    // own number, which will later be the same.
    auto [it, added] = t.ids.try_emplace(w->thread, t.next);
    if (added) {
        t.threads[t.next++] = w->thread;
    }
    return it->second;
}

DWORD GetMessageTime() {
    return user::lastMessageTime();
}

DWORD GetTickCount() {
    // Keeps the low 32 bits of the clock, so the value wraps around; compare times by unsigned
    // subtraction.
    return static_cast<DWORD>(user::link::now());
}

void Sleep(DWORD milliseconds) {
    user::link::advance(milliseconds);
}

} // namespace win

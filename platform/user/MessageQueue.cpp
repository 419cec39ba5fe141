/*
 * Holds one queue per thread in a map behind a single lock, and makes quit, paint and timer
 * messages on demand instead of storing them. Reading goes through nextMessage, which collects
 * display input, tries the queue and the quit flag, and only then asks for windows to paint and
 * timers that are due. waitForWork repeats the same checks without a filter and sleeps or calls
 * the idle handler between rounds. Input messages carry a snapshot of the keys, taken when they
 * are posted and applied when they are removed.
 */
#include "platform/user/MessageQueue.h"

#include "platform/user/DisplayLink.h"
#include "platform/user/InputRouting.h"
#include "platform/user/Keyboard.h"
#include "platform/user/PaintState.h"
#include "platform/user/Surfaces.h"
#include "platform/user/Timers.h"
#include "platform/user/Window.h"

#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace user {

namespace {

struct Queued {
    win::MSG msg;
    // Null for an ordinary message, so this pointer also marks which entries count as input.
    std::shared_ptr<const KeyArray> keys; // input messages: the keys after their input
};

// inputWaiting equals the number of entries in posted that carry keys, so whatever adds or erases
// an entry must adjust it. The quit request is a flag and not an entry, which lets it come out
// behind posted messages; a second request just replaces the exit code.
struct ThreadQueue {
    std::deque<Queued> posted;
    size_t inputWaiting = 0;
    bool quit = false;
    int quitCode = 0;
};

// The lock guards byThread. It is not recursive, so code that may post or read messages must not
// be called while it is held.
struct Queues {
    std::mutex lock;
    std::map<std::thread::id, ThreadQueue> byThread;
    IdleHandler idle;
};

// Built on first use, so it is ready even for code that runs during static initialisation.
Queues& queues() {
    static Queues q;
    return q;
}

thread_local bool stamping = false;

// True for a press that turns a pending menu key into part of something else: another key going
// down, or a mouse button. Alt and F10 themselves do not count.
bool interruptsMenuKey(const win::MSG& msg) {
    switch (msg.message) {
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
        return msg.wParam != win::VK_MENU && msg.wParam != static_cast<win::WPARAM>(kVkF10);
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_MBUTTONDOWN:
    case win::WM_NCLBUTTONDOWN:
    case win::WM_NCRBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

Queued queued(const win::MSG& msg) {
    return Queued{msg, stamping ? keysNow() : nullptr};
}

// A null filter accepts any window, and the range 0 to 0 accepts any message. A message without a
// window does not pass a filter that names one.
bool matches(const win::MSG& msg, win::HWND filter, win::UINT first, win::UINT last) {
    if (filter && msg.hwnd != filter) {
        return false;
    }
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

std::optional<win::MSG> takePosted(win::HWND filter, win::UINT first, win::UINT last, bool remove) {
    std::lock_guard guard(queues().lock);
    ThreadQueue& q = queues().byThread[std::this_thread::get_id()];
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (matches(it->msg, filter, first, last)) {
            win::MSG msg = it->msg;
            if (remove) {
                // These effects belong to reading, so a peek that leaves the message queued
                // changes neither the pending menu key nor the program's view of the keys.
                if (interruptsMenuKey(msg)) {
                    menuKeyPending() = false;
                }
                if (it->keys) {
                    keysAsRead(*it->keys);
                    --q.inputWaiting;
                }
                q.posted.erase(it);
            }
            return msg;
        }
    }
    // Reached when no queued message matches, even if others are still waiting. The window filter
    // is ignored because a quit request belongs to the thread, but the message range still
    // applies.
    if (q.quit && matches(win::MSG{{}, win::WM_QUIT}, {}, first, last)) {
        win::MSG msg{{}, win::WM_QUIT, static_cast<win::WPARAM>(q.quitCode)};
        if (remove) {
            q.quit = false;
        }
        return msg;
    }
    return std::nullopt;
}

// Looks without removing anything. The lock is let go before the windows and timers are asked, so
// those calls run without it.
bool hasAnything(std::thread::id thread) {
    {
        std::lock_guard guard(queues().lock);
        const ThreadQueue& q = queues().byThread[thread];
        if (!q.posted.empty() || q.quit) {
            return true;
        }
    }
    if (windowNeedingPaint(thread, {})) {
        return true;
    }
    auto due = nextTimerDue(thread);
    return due && *due <= link::now();
}

} // namespace

// Guards may nest: only the one that found the flag clear resets it, so an inner guard ending
// early does not stop the stamping for the outer one.
StampInput::StampInput() : outer_(!stamping) {
    stamping = true;
}

StampInput::~StampInput() {
    if (outer_) {
        stamping = false;
    }
}

bool inputMessagesWaiting() {
    std::lock_guard guard(queues().lock);
    return queues().byThread[std::this_thread::get_id()].inputWaiting > 0;
}

bool postToQueue(const win::MSG& msg, std::thread::id thread) {
    std::lock_guard guard(queues().lock);
    ThreadQueue& q = queues().byThread[thread];
    q.posted.push_back(queued(msg));
    // queued attaches keys only under a StampInput guard on the posting thread, whichever thread
    // receives the message.
    q.inputWaiting += q.posted.back().keys ? 1 : 0;
    return true;
}

void postToQueueFront(const win::MSG& msg) {
    std::lock_guard guard(queues().lock);
    ThreadQueue& q = queues().byThread[std::this_thread::get_id()];
    q.posted.push_front(queued(msg));
    q.inputWaiting += q.posted.front().keys ? 1 : 0;
}

void postQuit(int exitCode) {
    std::lock_guard guard(queues().lock);
    ThreadQueue& q = queues().byThread[std::this_thread::get_id()];
    q.quit = true;
    q.quitCode = exitCode;
}

std::optional<win::MSG> nextMessage(win::HWND filter, win::UINT first, win::UINT last,
                                    bool remove) {
    collectInput();
    if (auto msg = takePosted(filter, first, last, remove)) {
        return msg;
    }
    std::thread::id self = std::this_thread::get_id();
    if (matches(win::MSG{{}, win::WM_PAINT}, {}, first, last)) {
        // When paintFrameOnly returns true, no message is made and the search goes on. The loop
        // relies on that call having ended the window's need, or the same window would come up
        // again.
        while (win::HWND hwnd = windowNeedingPaint(self, filter)) {
            if (!paintFrameOnly(hwnd)) {
                return win::MSG{hwnd, win::WM_PAINT};
            }
        }
    }
    if (matches(win::MSG{{}, win::WM_TIMER}, {}, first, last)) {
        auto timer = takeDueTimer(self, link::now());
        if (timer && (!filter || timer->hwnd == filter)) {
            return timer;
        }
    }
    return std::nullopt;
}

// A true result means only that something is there; it may still fail the caller's filter, so
// callers ask nextMessage again.
bool waitForWork() {
    std::thread::id self = std::this_thread::get_id();
    for (;;) {
        collectInput();
        if (hasAnything(self)) {
            return true;
        }
        // Shows what has been drawn so far before the thread goes idle.
        presentDirtySurfaces();
        if (link::headless()) {
            // A copy is called, so the handler may replace itself through setIdleHandler while it
            // runs.
            IdleHandler idle = queues().idle;
            if (!idle || !idle()) {
                return false;
            }
            continue;
        }
        auto due = nextTimerDue(self);
        // Posting from another thread does not wake this one, so the cap of 50 limits how long
        // such a message goes unnoticed. A timer due in 20 shortens the wait to 20; one due in 400
        // takes several rounds.
        int timeout = 50;
        if (due) {
            uint64_t now = link::now();
            // The times are unsigned, so an overdue timer must be caught before the subtraction,
            // which would wrap to a huge value.
            timeout = *due <= now ? 0 : static_cast<int>(std::min<uint64_t>(*due - now, 50));
        }
        link::waitInput(timeout);
    }
}

void rewriteQueued(win::HWND hwnd, win::UINT first, win::UINT last,
                   const std::function<win::MSG(const win::MSG&)>& change) {
    // Works on copies because change may send messages whose handlers post or read, and that would
    // deadlock if the lock were held here.
    std::vector<win::MSG> found;
    {
        std::lock_guard guard(queues().lock);
        for (const Queued& q : queues().byThread[std::this_thread::get_id()].posted) {
            if (matches(q.msg, hwnd, first, last)) {
                found.push_back(q.msg);
            }
        }
    }
    if (found.empty()) {
        return;
    }
    std::vector<win::MSG> changed;
    changed.reserve(found.size());
    for (const win::MSG& msg : found) {
        changed.push_back(change(msg));
    }
    // Matched again in order: change sends messages but takes none from the queue.
    std::lock_guard guard(queues().lock);
    size_t next = 0;
    for (Queued& q : queues().byThread[std::this_thread::get_id()].posted) {
        // Results are paired with entries by position. Matching messages appended meanwhile lie
        // beyond the last result and stay as they are. Only msg is replaced, so inputWaiting
        // remains right.
        if (next < changed.size() && matches(q.msg, hwnd, first, last)) {
            q.msg = changed[next++];
        }
    }
}

size_t pendingMessageCount() {
    std::lock_guard guard(queues().lock);
    return queues().byThread[std::this_thread::get_id()].posted.size();
}

void clearQueue() {
    std::lock_guard guard(queues().lock);
    queues().byThread[std::this_thread::get_id()] = {};
}

// Hands back the previous handler so that the caller can restore it.
IdleHandler setIdleHandler(IdleHandler handler) {
    return std::exchange(queues().idle, std::move(handler));
}

} // namespace user

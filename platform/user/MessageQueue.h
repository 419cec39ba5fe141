#pragma once
// The message queue of each thread and the order in which a thread's messages come out: posted
// and input messages first, in arrival order, then WM_QUIT, then WM_PAINT for a window that
// needs painting, then WM_TIMER for a timer that is due.

#include "platform/user/UserDefs.h"

#include <functional>
#include <optional>
#include <thread>

namespace user {

// Adds a message to the queue of the thread that owns hwnd (or the calling thread for 0).
bool postToQueue(const win::MSG& msg, std::thread::id thread);
// Puts a message at the head of the calling thread's queue, so it comes out next (the
// characters TranslateMessage makes come before the input that followed their key).
void postToQueueFront(const win::MSG& msg);
void postQuit(int exitCode);

// The next message of the calling thread that matches the window and range, if one is ready.
// A message from the queue is removed when remove is set; paint and timer messages are made on
// demand and so are always "removed". Input from the display is collected first.
std::optional<win::MSG> nextMessage(win::HWND filter, win::UINT first, win::UINT last, bool remove);

// Waits until the calling thread may have a message. False when nothing can arrive any more:
// a headless run with no input left, no timers and no idle handler (see setIdleHandler).
bool waitForWork();

// While one lives on a thread, the messages it posts are input messages: each carries the keys
// as they are (see keysNow in Keyboard.h), which become the program's view when it is read.
class StampInput {
public:
    StampInput();
    ~StampInput();
    StampInput(const StampInput&) = delete;
    StampInput& operator=(const StampInput&) = delete;

private:
    bool outer_;
};
// Whether input messages wait in the calling thread's queue.
bool inputMessagesWaiting();

// Rewrites the calling thread's queued messages for the window in the range, in place (their
// order and the keys stamped on them stay): each becomes what change makes of it. change runs
// outside the queue's lock and may send messages.
void rewriteQueued(win::HWND hwnd, win::UINT first, win::UINT last,
                   const std::function<win::MSG(const win::MSG&)>& change);

// The messages of the calling thread still in its queue (input and posted).
size_t pendingMessageCount();
// Forgets the calling thread's posted messages and quit request (tests start clean).
void clearQueue();

// Headless runs: called when the calling thread has nothing to do; it may inject input. While
// it returns true the wait goes on, when it returns false (or when none is set) the wait ends.
using IdleHandler = std::function<bool()>;
IdleHandler setIdleHandler(IdleHandler handler);

} // namespace user

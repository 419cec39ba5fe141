#pragma once
// Message-filter hooks (WH_MSGFILTER) of a thread. Modal loops of the platform (menus, message
// boxes) pass each message they handle through the thread's hooks first; a hook that returns
// non-zero has dealt with the message and the loop skips it. Hooks run newest first, and each
// decides whether the older ones see the message by calling CallNextHookEx.

#include "platform/user/UserDefs.h"

#include <cstddef>

namespace win {

// Only WH_MSGFILTER for the calling thread (threadId 0 or GetCurrentThreadId()) is supported;
// other requests return 0.
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HMODULE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Runs the thread's message-filter hooks on a message; non-zero when one of them dealt with it.
BOOL CallMsgFilterA(MSG* msg, int code);

} // namespace win

namespace user {

size_t liveHookCount();

} // namespace user

#pragma once
// Sending, posting, retrieving and dispatching messages. Messages are handled on the thread
// that owns the window; the components and hosts run on one user-interface thread, and a send
// calls the window procedure directly.

#include "platform/user/UserDefs.h"

namespace win {

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// hwnd 0 posts to the calling thread's queue with no window.
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Waits for a message; 0 for WM_QUIT, 1 otherwise. A headless run with nothing left that could
// produce a message (no input, no idle handler) counts as WM_QUIT with exit code 0.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL WaitMessage();
// Posts WM_CHAR / WM_SYSCHAR for a key message that makes a character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

DWORD GetCurrentThreadId();
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
DWORD GetMessageTime();
DWORD GetTickCount();
// Waits on the platform clock: virtual time moves on at once when headless.
void Sleep(DWORD milliseconds);

} // namespace win

namespace user {

// Runs every message that is pending now (the host's "let pending events run"); returns how
// many were dispatched.
int pumpPendingMessages();
// Whether the window layer's pump is installed as the host's message-loop yield.
bool messagePumpInstalled();

} // namespace user

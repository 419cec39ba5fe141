#pragma once
// Window procedures are addressed by 32-bit numbers, as GWL_WNDPROC reads and writes them: the
// platform hands out one number per procedure and keeps the table for the life of the process.

#include "platform/user/UserDefs.h"

namespace win {

// The address of a procedure (the same number every time for the same procedure); 0 for null.
LONG AddressOf(WNDPROC proc);
// The procedure at an address, or null for a number that is no procedure's address.
WNDPROC ProcAt(LONG address);

// Calls the procedure at an address with a message; 0 when the address is no procedure's.
LRESULT CallWindowProcA(LONG prevProc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC prevProc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace win

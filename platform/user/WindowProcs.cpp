/*
 * Turns window procedures into numbers and back through one locked, append-only table. Since
 * entries are neither removed nor moved, a number stays valid once AddressOf has issued it.
 */
#include "platform/user/WindowProcs.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace win {

namespace {

// Addresses are odd numbers in a range of their own, so no small integer, handle or token is
// ever mistaken for a procedure.
constexpr uint32_t kProcBase = 0x3F000001u;

struct ProcTable {
    std::mutex lock;
    std::vector<WNDPROC> procs;
};

ProcTable& procTable() {
    static ProcTable table;
    return table;
}

} // namespace

// The address is the base plus twice the table index: the first procedure gets 0x3F000001, the
// second 0x3F000003.
LONG AddressOf(WNDPROC proc) {
    if (!proc) {
        return 0;
    }
    ProcTable& t = procTable();
    std::lock_guard guard(t.lock);
    auto it = std::find(t.procs.begin(), t.procs.end(), proc);
    size_t index = static_cast<size_t>(it - t.procs.begin());
    if (it == t.procs.end()) {
        t.procs.push_back(proc);
    }
    return static_cast<LONG>(kProcBase + 2 * static_cast<uint32_t>(index));
}

// Reverses that sum and rejects numbers below the base, even ones and those past the table's end.
// The lock is released on return, so procedures run without it and may call AddressOf themselves.
WNDPROC ProcAt(LONG address) {
    uint32_t a = static_cast<uint32_t>(address);
    if (a < kProcBase || (a - kProcBase) % 2 != 0) {
        return nullptr;
    }
    size_t index = (a - kProcBase) / 2;
    ProcTable& t = procTable();
    std::lock_guard guard(t.lock);
    return index < t.procs.size() ? t.procs[index] : nullptr;
}

LRESULT CallWindowProcA(LONG prevProc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(ProcAt(prevProc), hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC prevProc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return prevProc ? prevProc(hwnd, msg, wParam, lParam) : 0;
}

} // namespace win

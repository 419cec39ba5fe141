/*
 * Keeps the message-filter hooks of all threads in one table and runs them as a chain per thread.
 * New hooks go to the front, so a walk meets a thread's newest first. CallMsgFilterA starts the
 * chain by calling CallNextHookEx with an empty handle; a hook continues it by passing its own.
 */
#include "platform/user/Hooks.h"

#include "platform/user/LentPointer.h"
#include "platform/user/Messages.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace user {

namespace {

constexpr uint32_t kHookBase = 0x7A000000u;

struct Hook {
    win::HHOOK handle;
    win::HOOKPROC proc = nullptr;
    std::thread::id thread;
};

struct HookTable {
    std::vector<Hook> hooks; // newest first
    uint32_t next = 1;
};

HookTable& table() {
    static HookTable t;
    return t;
}

// The hook after the given one in its thread's chain (the first one when handle is 0).
const Hook* nextHook(win::HHOOK after) {
    auto self = std::this_thread::get_id();
    // With hooks C, B, A from newest to oldest, an empty handle finds C, B finds A, and A or an
    // unknown handle finds nothing.
    bool passed = !after;
    for (const Hook& h : table().hooks) {
        if (h.thread != self) {
            continue;
        }
        if (passed) {
            return &h;
        }
        passed = h.handle == after;
    }
    return nullptr;
}

} // namespace

size_t liveHookCount() {
    return table().hooks.size();
}

} // namespace user

namespace win {

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HMODULE, DWORD threadId) {
    if (idHook != WH_MSGFILTER || !proc || (threadId != 0 && threadId != GetCurrentThreadId())) {
        return {};
    }
    auto& t = user::table();
    // The counter fills the low 24 bits; the first handle is 0x7A000001.
    HHOOK handle{user::kHookBase | (t.next++ & 0x00FFFFFFu)};
    t.hooks.insert(t.hooks.begin(), {handle, proc, std::this_thread::get_id()});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = user::table().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(),
                           [&](const user::Hook& h) { return h.handle == hook; });
    if (it == hooks.end()) {
        return 0;
    }
    hooks.erase(it);
    return 1;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const user::Hook* next = user::nextHook(hook);
    if (!next) {
        return 0;
    }
    // A copy: the hook may unhook itself while it runs.
    user::Hook current = *next;
    return current.proc(code, wParam, lParam);
}

BOOL CallMsgFilterA(MSG* msg, int code) {
    if (!msg) {
        return 0;
    }
    // The hooks get a token as lParam, and lent stays alive until the chain has returned.
    LentPointer<MSG> lent(msg);
    return CallNextHookEx({}, code, 0, lent.token()) ? 1 : 0;
}

} // namespace win

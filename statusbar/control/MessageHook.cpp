/*
 * Turns the WM_MENUSELECT messages a thread hook sees into calls on one status bar. The platform
 * calls MessageProc, which gives the message to filter, and filter notifies the newest entry of
 * the target list. The hook's life is separate from that list: status bars share ownership through
 * acquire, and a static weak pointer finds the live hook without keeping it installed.
 */
#include "statusbar/control/MessageHook.h"

#include "platform/user/User.h"
#include "statusbar/control/ProcessState.h"
#include "statusbar/control/TallybarCtrl.h"

#include <algorithm>
#include <vector>

namespace statusbar {

namespace {

constexpr win::WORD kMenuClosedFlags = 0xFFFF;
constexpr win::WORD kSeparatorFlag = 0x0800; // MF_SEPARATOR
constexpr win::WORD kPopupFlag = 0x0010;     // MF_POPUP

std::weak_ptr<SharedMenuHook>& sharedHook() {
    static std::weak_ptr<SharedMenuHook> hook;
    return hook;
}

// The list holds plain pointers, so a control must be removed from it before it is destroyed.
std::vector<CTallybarCtrl*>& targets() {
    static std::vector<CTallybarCtrl*> list;
    return list;
}

// One filtered message: WM_MENUSELECT becomes a notification of the menu target.
void filter(const win::MSG& msg) {
    if (msg.message != win::WM_MENUSELECT) {
        return;
    }
    const win::WORD flags = win::HIWORD(msg.wParam);
    const win::WORD item = win::LOWORD(msg.wParam);
    CTallybarCtrl* target = menuTarget();
    // Must come before the separator test: 0xFFFF has the separator bit set too, and a closed menu
    // would be dropped there.
    if (flags == kMenuClosedFlags) {
        if (target != nullptr) {
            target->menuNotification(CTallybarCtrl::kMenuClosed, {}, true);
        }
        return;
    }
    if ((flags & kSeparatorFlag) != 0 || flags == 0) {
        return;
    }
    // For an item that opens a submenu the low word is a position, which needs the menu from
    // lParam to mean anything; for a command it is the identifier, and an empty handle goes along.
    const win::HMENU menu =
        (flags & kPopupFlag) != 0 ? win::HMENU(static_cast<uint32_t>(msg.lParam)) : win::HMENU{};
    if (target != nullptr) {
        target->menuNotification(item, menu, false);
    }
}

} // namespace

std::shared_ptr<SharedMenuHook> SharedMenuHook::acquire() {
    if (std::shared_ptr<SharedMenuHook> live = sharedHook().lock()) {
        return live;
    }
    const win::HHOOK handle =
        win::SetWindowsHookExA(win::WH_MSGFILTER, &MessageProc, {}, win::GetCurrentThreadId());
    if (!handle) {
        return nullptr;
    }
    std::shared_ptr<SharedMenuHook> hook(new SharedMenuHook(handle));
    sharedHook() = hook;
    return hook;
}

SharedMenuHook::~SharedMenuHook() {
    win::UnhookWindowsHookEx(handle_);
}

win::HHOOK SharedMenuHook::current() {
    const std::shared_ptr<SharedMenuHook> live = sharedHook().lock();
    return live ? live->handle() : win::HHOOK{};
}

void addMenuTarget(CTallybarCtrl* control) {
    // Keeps a control in the list once; adding it again makes it the newest.
    removeMenuTarget(control);
    targets().push_back(control);
}

void removeMenuTarget(CTallybarCtrl* control) {
    auto& list = targets();
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
}

CTallybarCtrl* menuTarget() {
    return targets().empty() ? nullptr : targets().back();
}

} // namespace statusbar

extern "C" win::LRESULT MessageProc(int code, win::WPARAM wParam, win::LPARAM lParam) {
    // Read before the notification: a handler may close the last status bar, and the hook
    // with it.
    const win::HHOOK self = statusbar::SharedMenuHook::current();
    if (code >= 0) {
        if (const win::MSG* msg = win::LParamTo<win::MSG>(lParam)) {
            statusbar::filter(*msg);
        }
    }
    return win::CallNextHookEx(self, code, wParam, lParam);
}

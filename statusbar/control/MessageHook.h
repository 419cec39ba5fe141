#pragma once
// Menu highlighting reaches the status bar through a message-filter hook on the user-interface
// thread (the platform's menu loop passes every WM_MENUSELECT through the thread's hooks).
//
// One hook serves all the status bars of the process: it is installed when the first one in
// run mode asks for it and removed when the last one lets it go. The notifications go to the
// status bar created last in run mode that still lives; so a second status bar neither doubles
// the notifications nor leaves a hook behind, whichever of the two goes first.

#include "platform/user/UserDefs.h"

#include <memory>

namespace statusbar {

class CTallybarCtrl;

class SharedMenuHook {
public:
    // The process's hook, installed on first use; null when the platform refuses the hook.
    static std::shared_ptr<SharedMenuHook> acquire();
    ~SharedMenuHook();
    SharedMenuHook(const SharedMenuHook&) = delete;
    SharedMenuHook& operator=(const SharedMenuHook&) = delete;

    win::HHOOK handle() const { return handle_; }
    // The hook that is installed now, if any.
    static win::HHOOK current();

private:
    explicit SharedMenuHook(win::HHOOK handle) : handle_(handle) {}
    win::HHOOK handle_;
};

// Status bars that receive menu notifications, newest last.
void addMenuTarget(CTallybarCtrl* control);
void removeMenuTarget(CTallybarCtrl* control);
CTallybarCtrl* menuTarget();

} // namespace statusbar

// The hook procedure, exported by the control library. It reports WM_MENUSELECT to the menu
// target and passes every message on to the thread's older hooks; with none of those it
// returns 0, so the message is processed as usual.
extern "C" win::LRESULT MessageProc(int code, win::WPARAM wParam, win::LPARAM lParam);

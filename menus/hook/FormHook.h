#pragma once
// The owner-draw menu control's hook on its form's window procedure: the form's menus send
// their measure and draw requests, selections, menu keys and commands to the form, and the
// control answers them here before the form's own procedure (and any older hook) sees them.
//
// The hook goes through the kit's subclassing chain, so another component hooking the same
// form keeps working whichever of the two leaves first. The close and destroy messages unhook
// the form themselves; the message still reaches the procedures below afterwards.

#include "kit/WindowSubclass.h"
#include "menus/model/MenuRecords.h"

#include <memory>

namespace menus {

class FormHook {
public:
    explicit FormHook(MenuHost& host);
    ~FormHook();
    FormHook(const FormHook&) = delete;
    FormHook& operator=(const FormHook&) = delete;

    // Unhooks first; false when the form cannot be hooked (no window, procedure not replaced).
    bool hook(win::HWND form);
    void unhook();
    bool hooked() const;

    // Handles one message of the hooked form and passes it on; returns the message's result.
    // For WM_MENUCHAR the answer is the value left in retVal. Called outside a message of the
    // hooked form (a host calling it by hand), the message is handled but not passed on.
    win::LRESULT windowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                            win::LRESULT& retVal);

    // True inside the suite's form designer (its main module is named like the designer hosts
    // the control knows).
    static bool isThisVB();

private:
    struct Route;

    MenuHost& host_;
    std::shared_ptr<Route> route_;
    kit::WindowSubclass subclass_;
};

} // namespace menus

/*
 * Registers the form host's three window classes, routes form messages to their Form object, and
 * reads the modifier keys.
 */
#include "forms/runtime/WindowClasses.h"

#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/user/User.h"

namespace forms {

win::WNDPROC controlWindowProc();
win::WNDPROC siteWindowProc();

namespace {

win::LRESULT formProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // A window without a Form still needs default handling.
    if (Form* form = formOfWindow(hwnd)) {
        return form->handle(msg, wParam, lParam);
    }
    return win::DefWindowProcA(hwnd, msg, wParam, lParam);
}

void ensureClass(const char* name, win::WNDPROC proc) {
    // Makes repeated calls harmless and restores a class that was dropped.
    if (user::findClass(name)) {
        return;
    }
    win::WNDCLASSA wc;
    wc.style = win::CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    // Win32 expects a system colour index plus one here, so that index 0 differs from no brush.
    wc.hbrBackground = win::HGDIOBJ{win::COLOR_BTNFACE + 1};
    win::RegisterClassA(&wc);
}

} // namespace

void ensureWindowClasses() {
    ensureClass(kFormWindowClass, formProc);
    ensureClass(kControlWindowClass, controlWindowProc());
    ensureClass(kSiteWindowClass, siteWindowProc());
}

int shiftState() {
    // The high bit means down; the low bit is only the toggle state. Shift with Alt gives 1 | 4 =
    // 5.
    auto down = [](int vk) { return (win::GetKeyState(vk) & 0x8000) != 0; };
    return (down(win::VK_SHIFT) ? 1 : 0) | (down(win::VK_CONTROL) ? 2 : 0) |
           (down(win::VK_MENU) ? 4 : 0);
}

} // namespace forms

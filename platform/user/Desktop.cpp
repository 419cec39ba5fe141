/*
 * Sets up the desktop window and taskbar on first use and keeps their rectangles in step with the
 * screen. One static model holds both, and ensureDesktop fills it in a fixed order: display,
 * classes, desktop, taskbar. The work area is computed on request from the screen and the
 * taskbar's current state, so no copy of it can go stale.
 */
#include "platform/user/Desktop.h"

#include "platform/gdi/Screen.h"
#include "platform/gdi/SysColor.h"
#include "platform/user/BuiltinClasses.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowClass.h"

namespace user {

namespace {

constexpr int kTaskbarHeight = 28;

struct DesktopModel {
    std::shared_ptr<Window> desktop;
    win::HWND taskbar;
    bool starting = false;
};

DesktopModel& model() {
    static DesktopModel m;
    return m;
}

win::RECT screenRectNow() {
    win::SIZE screen = win::screenSize();
    return {0, 0, screen.cx, screen.cy};
}

// A full-width strip along the bottom: on an 800 by 600 screen it is {0, 572, 800, 600}.
win::RECT taskbarRect() {
    win::RECT screen = screenRectNow();
    return {0, screen.bottom - kTaskbarHeight, screen.right, screen.bottom};
}

// Fills in the window by hand and adds it to the window table. Its class has to be registered
// already, because the result of findClass is used at once.
void createDesktopWindow() {
    auto desktop = std::make_shared<Window>();
    desktop->windowClass = findClass("#32769");
    desktop->style = win::WS_POPUP | win::WS_VISIBLE | win::WS_CLIPCHILDREN;
    // Without a frame, the window and client rectangles are the same.
    desktop->rect = desktop->client = screenRectNow();
    desktop->wndProc = desktop->windowClass->wndProc;
    desktop->thread = std::this_thread::get_id();
    desktop->modelOnly = true;
    addWindow(desktop);
    model().desktop = std::move(desktop);
}

void createTaskbar() {
    win::RECT r = taskbarRect();
    win::HWND taskbar = win::CreateWindowExA(
        win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", win::WS_POPUP, r.left,
        r.top, r.width(), r.height(), {}, win::HMENU{}, win::HMODULE{}, 0);
    if (Window* w = findWindow(taskbar)) {
        // Marked modelOnly before it becomes visible. The visible bit is set directly in the
        // style, without a ShowWindow call.
        w->modelOnly = true;
        w->style |= win::WS_VISIBLE;
    }
    model().taskbar = taskbar;
}

} // namespace

void ensureDesktop() {
    DesktopModel& m = model();
    // The starting flag covers the time before the desktop exists: a nested call from one of the
    // steps below returns instead of starting the setup again.
    if (m.desktop || m.starting) {
        return;
    }
    m.starting = true;
    // The display reports the screen's size when it starts; the desktop is laid out on it.
    link::ensureDisplay();
    registerBuiltinClasses();
    createDesktopWindow();
    createTaskbar();
    m.starting = false;
}

win::RECT workArea() {
    win::RECT area = screenRectNow();
    const Window* taskbar = findWindow(model().taskbar);
    // A missing or hidden taskbar takes no space. With the 800 by 600 screen the area ends at 572;
    // a taskbar that reaches the top of the screen is ignored, so the area is never empty because
    // of it.
    if (taskbar && taskbar->visible() && taskbar->rect.top > area.top) {
        area.bottom = std::min(area.bottom, taskbar->rect.top);
    }
    return area;
}

void screenSizeChanged() {
    ensureDesktop();
    // The rectangles are assigned directly, so neither window gets a size message from here.
    model().desktop->rect = model().desktop->client = screenRectNow();
    if (Window* taskbar = findWindow(model().taskbar)) {
        taskbar->rect = taskbar->client = taskbarRect();
    }
}

} // namespace user

namespace win {

HWND GetDesktopWindow() {
    user::ensureDesktop();
    // Gives a null handle when called during startup, before the desktop window has been stored.
    return user::model().desktop ? user::model().desktop->handle : HWND{};
}

} // namespace win

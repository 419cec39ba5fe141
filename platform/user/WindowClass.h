#pragma once
// Window classes: the procedure, styles and background that windows of a class start with.
// Class names compare without regard to case, as the system's do.

#include "platform/user/UserDefs.h"

#include <memory>
#include <string>
#include <string_view>

namespace user {

struct WindowClass {
    std::string name;
    win::ATOM atom = 0;
    win::UINT style = 0;
    win::LONG wndProc = 0;
    int windowExtra = 0;
    win::HICON icon;
    win::HGDIOBJ background;
    // Classes the platform registers for itself survive UnregisterClassA.
    bool system = false;
};

std::shared_ptr<WindowClass> findClass(std::string_view name);
// Registers a class of the platform's own (menus, dialogs, buttons, the desktop).
void registerSystemClass(std::string_view name, win::WNDPROC proc, win::UINT style = 0,
                         win::HGDIOBJ background = {});

} // namespace user

namespace win {

inline constexpr int MAX_CLASS_EXTRA = 40;

ATOM RegisterClassA(const WNDCLASSA* wndClass);
BOOL UnregisterClassA(const char* className, HMODULE instance);
BOOL GetClassInfoA(HMODULE instance, const char* className, WNDCLASSA* wndClass);
int GetClassNameA(HWND hwnd, char* buffer, int maxCount);

} // namespace win

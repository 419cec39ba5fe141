// menusample: a window with a menu bar, popups, a nested popup, a disabled and a checked entry,
// an owner-drawn popup in two columns and a context menu on the right button. Every command
// chosen prints its identifier and caption on standard output.
//
//   menusample [--at X Y] [--geometry] [--png FILE]
//
// --geometry prints the screen rectangles of the menu bar's items ("bar INDEX LEFT TOP RIGHT
// BOTTOM") on standard error once the window is shown, and then "popup" for each popup that
// opens and "menu closed" at the end of each menu, for scripts that drive it with real input. --png
// runs headless: it paints the window, saves it to FILE and ends.

#include "tools/menusample/SampleWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
    int x = 100;
    int y = 100;
    bool geometry = false;
    std::string png;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--at" && i + 2 < argc) {
            options.x = std::atoi(argv[++i]);
            options.y = std::atoi(argv[++i]);
        } else if (arg == "--geometry") {
            options.geometry = true;
        } else if (arg == "--png" && i + 1 < argc) {
            options.png = argv[++i];
        } else {
            std::fprintf(stderr, "usage: menusample [--at X Y] [--geometry] [--png FILE]\n");
            return false;
        }
    }
    return true;
}

void printGeometry(win::HWND hwnd) {
    win::HMENU bar = win::GetMenu(hwnd);
    for (int i = 0; i < win::GetMenuItemCount(bar); ++i) {
        win::RECT r;
        if (win::GetMenuItemRect(hwnd, bar, static_cast<win::UINT>(i), &r)) {
            std::fprintf(stderr, "bar %d %d %d %d %d\n", i, r.left, r.top, r.right, r.bottom);
        }
    }
    std::fflush(stderr);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    if (!options.png.empty()) {
        setenv("FORMWORK_DISPLAY", "headless", 1);
    }
    win::HWND hwnd = menusample::createSampleWindow(options.x, options.y, options.geometry);
    if (!hwnd) {
        std::fprintf(stderr, "menusample: cannot create the window\n");
        return 1;
    }
    win::UpdateWindow(hwnd);
    user::pumpPendingMessages();
    if (options.geometry) {
        printGeometry(hwnd);
    }
    if (!options.png.empty()) {
        return user::saveWindowPng(hwnd, options.png) ? 0 : 1;
    }
    win::MSG msg;
    while (win::GetMessageA(&msg, {}, 0, 0)) {
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

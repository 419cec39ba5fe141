#pragma once
// A window as the platform keeps it. Rectangles are held in the coordinates of the parent's
// client area (screen coordinates for top-level windows, whose parent is the desktop); the
// client rectangle follows from the window rectangle and the non-client metrics of the style.

#include "platform/gdi/ClipRegion.h"
#include "platform/gdi/Pixmap.h"
#include "platform/user/UserDefs.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace user {

struct WindowClass;

struct Window {
    win::HWND handle;
    std::shared_ptr<WindowClass> windowClass;
    std::string text;
    win::DWORD style = 0;
    win::DWORD exStyle = 0;
    win::HWND parent; // 0 for top-level windows
    win::HWND owner;
    std::vector<win::HWND> children; // z-order, topmost first
    win::RECT rect;                  // window rectangle, parent client coordinates
    win::RECT client;                // client rectangle, parent client coordinates
    win::LONG wndProc = 0;           // procedure address (GWL_WNDPROC)
    win::LONG userData = 0;
    win::LONG id = 0; // child identifier (GWL_ID)
    std::vector<uint8_t> extra;
    win::HMENU menu;    // menu bar of a top-level window
    win::HMENU sysMenu; // the window's own copy of the system menu, once asked for
    std::thread::id thread;

    // Painting: the invalid part of the client area (client coordinates) and whether the frame
    // and the background still need drawing.
    gdi::ClipRegion update;
    bool erasePending = false;
    bool framePending = false;

    // Top-level windows draw into their own surface; the display shows it.
    std::shared_ptr<gdi::Pixmap> surface;
    bool surfaceDirty = false;
    // Platform windows of the desktop model (the taskbar) have no surface on the display.
    bool modelOnly = false;

    bool destroying = false;
    bool internalPaint = false;
    win::RECT restoreRect; // the normal placement while minimised or maximised

    bool visible() const { return (style & win::WS_VISIBLE) != 0; }
    bool enabled() const { return (style & win::WS_DISABLED) == 0; }
    bool isChild() const { return (style & win::WS_CHILD) != 0; }
};

// The live window of a handle, or null for a stale or foreign one.
Window* findWindow(win::HWND hwnd);
std::shared_ptr<Window> windowRef(win::HWND hwnd);
win::HWND addWindow(std::shared_ptr<Window> window);
void removeWindow(win::HWND hwnd);
// Top-level windows, topmost first.
std::vector<win::HWND>& topLevelOrder();
// Every live window, in creation order.
std::vector<win::HWND> allWindows();
size_t liveWindowCount();

// The window's top-level ancestor (itself for a top-level window).
Window* topLevelOf(Window* window);
// Offset of the window's parent client area on the screen.
win::POINT parentClientOrigin(const Window& window);
win::RECT screenRect(const Window& window);
win::RECT screenClientRect(const Window& window);

} // namespace user

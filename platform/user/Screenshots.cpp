/*
 * Builds a picture of the screen from the window surfaces and saves it, or a single window, as
 * PNG. Both routes call presentDirtySurfaces before reading any pixels. The screen picture starts
 * as plain desktop color and receives the visible top-level windows from the bottom up.
 */
#include "platform/user/Screenshots.h"

#include "platform/gdi/ImageFile.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Screen.h"
#include "platform/gdi/SysColor.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/Surfaces.h"
#include "platform/user/Window.h"

#include <algorithm>

namespace user {

namespace {

// Pixels that fall outside the screen are skipped, so windows may hang over any edge: with at.x =
// -5, source column 5 lands in screen column 0. Setting the opaque bits makes each copied pixel
// replace what lies below it.
void copyInto(gdi::Pixmap& screen, const gdi::Pixmap& pixels, win::POINT at) {
    for (int y = 0; y < pixels.height(); ++y) {
        int sy = at.y + y;
        if (sy < 0 || sy >= screen.height()) {
            continue;
        }
        for (int x = 0; x < pixels.width(); ++x) {
            int sx = at.x + x;
            if (sx >= 0 && sx < screen.width()) {
                screen.at(sx, sy) = pixels.at(x, y) | gdi::kOpaque;
            }
        }
    }
}

} // namespace

std::shared_ptr<gdi::Pixmap> captureScreen() {
    presentDirtySurfaces();
    win::SIZE size = win::screenSize();
    auto screen = std::make_shared<gdi::Pixmap>(size.cx, size.cy,
                                                gdi::toPixel(win::GetSysColor(win::COLOR_DESKTOP)));
    std::vector<win::HWND> order = topLevelOrder();
    std::reverse(order.begin(), order.end()); // bottom first, so upper windows cover lower ones
    for (win::HWND hwnd : order) {
        const Window* w = findWindow(hwnd);
        // Windows without a surface have no pixels to copy and are passed over, as are hidden
        // ones.
        if (w && w->surface && w->visible()) {
            copyInto(*screen, *w->surface, {w->rect.left, w->rect.top});
        }
    }
    return screen;
}

bool saveScreenPng(const std::string& path) {
    return gdi::savePng(*captureScreen(), path);
}

// Takes just this window's surface through the display link; nothing is composed with the desktop
// or other windows, and visibility is not checked here.
bool saveWindowPng(win::HWND hwnd, const std::string& path) {
    presentDirtySurfaces();
    return link::saveSurfacePng(hwnd, path);
}

} // namespace user

#include "platform/display/tests/ScreenProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace display::test {

uint32_t screenPixel(int x, int y) {
    Display* x11 = XOpenDisplay(nullptr);
    if (!x11) {
        return 0xFFFFFFFF;
    }
    XImage* image = XGetImage(x11, DefaultRootWindow(x11), x, y, 1, 1, AllPlanes, ZPixmap);
    unsigned long p = image ? XGetPixel(image, 0, 0) : 0;
    if (image) {
        XDestroyImage(image);
    }
    XCloseDisplay(x11);
    return static_cast<uint32_t>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

} // namespace display::test

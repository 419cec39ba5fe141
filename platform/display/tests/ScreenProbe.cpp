/*
 * Asks the X server and SDL directly what a test needs to know, without going through the display
 * code under test. The probes that talk to Xlib open a connection to the server in DISPLAY and
 * close it before returning, so they share no state.
 */
#include "platform/display/tests/ScreenProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>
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
    // Red and blue change places to give 0x00BBGGRR: a server pixel of 0xFF8000 becomes 0x0080FF.
    return static_cast<uint32_t>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

unsigned long xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) ? info.info.x11.window : 0;
}

unsigned long keyboardWindow() {
    Display* x11 = XOpenDisplay(nullptr);
    if (!x11) {
        return 0;
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x11, &focus, &revert);
    XCloseDisplay(x11);
    return focus;
}

bool sendToDestroyedWindow() {
    Display* x11 = XOpenDisplay(nullptr);
    if (!x11) {
        return false;
    }
    Window gone = XCreateSimpleWindow(x11, DefaultRootWindow(x11), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(x11, gone);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = gone;
    e.xclient.format = 32;
    XSendEvent(x11, gone, False, NoEventMask, &e);
    // Waits for the server to handle the request, so the error has been delivered before the
    // caller counts it.
    XSync(x11, False);
    XCloseDisplay(x11);
    return true;
}

} // namespace display::test

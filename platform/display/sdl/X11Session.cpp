/*
 * Talks to the X server over the connection SDL already has open. Each call gets the display and
 * window id through handleOf, which gives an empty handle off X11, so the calls then do nothing,
 * answer false or just sleep. Requests without a reply are flushed at once, because Xlib would
 * otherwise hold them in its buffer.
 */
#include "platform/display/sdl/X11Session.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <poll.h>

namespace display::x11 {

namespace {

std::atomic<uint64_t> errors{0};

// Xlib ignores the return value; what keeps the program alive is that the handler returns at all,
// where the default one exits.
int logError(Display* display, XErrorEvent* error) {
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr,
                 "formwork: X error ignored: %s (request %d.%d, resource 0x%lx, serial %lu)\n",
                 text, error->request_code, error->minor_code, error->resourceid, error->serial);
    errors.fetch_add(1);
    return 0;
}

struct Handle {
    Display* display = nullptr;
    Window window = 0;
};

Handle handleOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to know the layout of the struct, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

// The window a property of the root (or of that window itself) names, 0 when there is none.
Window windowProperty(Display* display, Window of, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data) {
        // Xlib hands over 32-bit items as longs, which take 8 bytes on most 64-bit systems, so
        // reading a Window here matches the memory.
        found = *reinterpret_cast<Window*>(data);
    }
    // Freed outside the test above, as data may be allocated even when the type or count is not
    // the expected one.
    if (data) {
        XFree(data);
    }
    return found;
}

} // namespace

void installErrorHandler() {
    XSetErrorHandler(logError);
}

uint64_t errorCount() {
    return errors.load();
}

bool windowManagerRunning(SDL_Window* window) {
    Handle h = handleOf(window);
    if (!h.display) {
        return false;
    }
    // A compliant manager names a child window of its own on the root, and that window names
    // itself: a stale property left by a manager that has gone fails the second check.
    Atom check = XInternAtom(h.display, "_NET_SUPPORTING_WM_CHECK", False);
    Window root = DefaultRootWindow(h.display);
    Window child = windowProperty(h.display, root, check);
    return child != 0 && windowProperty(h.display, child, check) == child;
}

void keepFromWindowManager(SDL_Window* window) {
    Handle h = handleOf(window);
    if (!h.display) {
        return;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(h.display, h.window, CWOverrideRedirect, &attributes);
    XFlush(h.display);
}

void giveKeyboard(SDL_Window* window) {
    Handle h = handleOf(window);
    if (!h.display) {
        return;
    }
    XWindowAttributes attributes;
    // Focusing a window that is not viewable is a BadMatch error in X, so such a window is
    // skipped.
    if (!XGetWindowAttributes(h.display, h.window, &attributes) ||
        attributes.map_state != IsViewable) {
        return;
    }
    XSetInputFocus(h.display, h.window, RevertToPointerRoot, CurrentTime);
    XFlush(h.display);
}

bool hasKeyboard(SDL_Window* window) {
    Handle h = handleOf(window);
    if (!h.display) {
        return false;
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(h.display, &focus, &revert);
    return focus == h.window;
}

void waitForServer(SDL_Window* window, int timeoutMs) {
    Handle h = handleOf(window);
    if (!h.display) {
        SDL_Delay(static_cast<Uint32>(std::min(timeoutMs, 10)));
        return;
    }
    // Events Xlib has already read from the socket no longer make it readable, so poll would sleep
    // while they wait in the queue.
    if (XEventsQueued(h.display, QueuedAlready) > 0) {
        return;
    }
    pollfd p{ConnectionNumber(h.display), POLLIN, 0};
    // The result does not matter: after data, a timeout or a signal, waitEvent polls again and
    // checks its deadline.
    poll(&p, 1, timeoutMs);
}

} // namespace display::x11

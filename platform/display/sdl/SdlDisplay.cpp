/*
 * Puts each surface on screen as an SDL window and turns SDL's events into InputEvents. A
 * surface's bounds, title and pixels live in surfaces_, its window in windows_ and its kind in
 * kinds_, all under one id; createSurface and destroySurface keep the three in step. Drawing goes
 * into the surface's pixmap, and present copies an area of it to the window. Input runs from
 * waitEvent through pollEvent, which serves posted events first, to translate. On X11 the class
 * also steers the keyboard, so that a popup hands it back to the surface last passed to focus.
 */
#include "platform/display/sdl/SdlDisplay.h"

#include "platform/display/sdl/SdlKeys.h"
#include "platform/display/sdl/X11Session.h"
#include "platform/gdi/ClipRegion.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace display {

namespace {

// Buttons beyond the three, such as the side buttons, become None, and translate drops their
// events.
MouseButton buttonFromSdl(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return MouseButton::None;
    }
}

// Areas without a case, the client area among them, become NORMAL, so SDL delivers the press as an
// ordinary mouse event instead of starting a move or resize.
SDL_HitTestResult sdlHit(HitArea area) {
    switch (area) {
    case HitArea::Caption:
        return SDL_HITTEST_DRAGGABLE;
    case HitArea::Top:
        return SDL_HITTEST_RESIZE_TOP;
    case HitArea::Bottom:
        return SDL_HITTEST_RESIZE_BOTTOM;
    case HitArea::Left:
        return SDL_HITTEST_RESIZE_LEFT;
    case HitArea::Right:
        return SDL_HITTEST_RESIZE_RIGHT;
    case HitArea::TopLeft:
        return SDL_HITTEST_RESIZE_TOPLEFT;
    case HitArea::TopRight:
        return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HitArea::BottomLeft:
        return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HitArea::BottomRight:
        return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    default:
        return SDL_HITTEST_NORMAL;
    }
}

} // namespace

// SDL takes a plain function and a data pointer, so this passes the call on to the display given
// as data in createSurface. It is a friend of SdlDisplay because hitTest is private.
struct SdlHitTest {
    static SDL_HitTestResult call(SDL_Window* window, const SDL_Point* point, void* data) {
        auto* self = static_cast<SdlDisplay*>(data);
        return sdlHit(self->hitTest(window, point->x, point->y));
    }
};

SdlDisplay::SdlDisplay() {
    // A click that focuses a window is still a click, as on the desktop the components expect.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL returns 0 on success. After a failure the object still exists, but createSurface returns
    // 0 and pollEvent delivers posted events alone.
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (started_) {
        // now() counts from here, so event times start near 0 and not at SDL's own start.
        startTicks_ = SDL_GetTicks64();
        // SDL sends SDL_TEXTINPUT, the source of Text events, only while text input is on.
        SDL_StartTextInput();
        const char* driver = SDL_GetCurrentVideoDriver();
        // The driver name is null when no video driver is running, hence the test before strcmp.
        x11_ = driver && std::strcmp(driver, "x11") == 0;
        if (x11_) {
            x11::installErrorHandler();
        }
    }
}

// Framed windows carry a pointer to this display as their hit-test data, so they must not outlive
// it.
SdlDisplay::~SdlDisplay() {
    for (auto& [id, window] : windows_) {
        SDL_DestroyWindow(window);
    }
    // Video stays initialised for the life of the process: quitting unloads the X libraries
    // SDL opened, and a later display (tests make several) would load them all again.
}

// Adds the surface record first and then its window, and returns 0 if either fails. The window
// starts hidden and appears with show().
SurfaceId SdlDisplay::createSurface(const win::RECT& bounds, const std::string& title,
                                    SurfaceKind kind) {
    if (!started_) {
        return 0;
    }
    SurfaceId id = surfaces_.add(bounds, title);
    if (!id) {
        return 0;
    }
    // The window layer draws every frame itself: a manager's frame would be a second one.
    uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (kind == SurfaceKind::Popup) {
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.left, bounds.top, bounds.width(),
                                          bounds.height(), flags);
    // Takes the record back out, so that a surface never stays without a window: setTitle and
    // setBounds pass window(id) to SDL without testing it.
    if (!window) {
        surfaces_.remove(id);
        return 0;
    }
    if (kind == SurfaceKind::Popup) {
        // The window is still hidden here, which matters: a window manager looks at the override
        // flag when a window is mapped, so setting it after the first show would be too late.
        if (x11_) {
            x11::keepFromWindowManager(window);
        }
    } else {
        // Popups get no hit test, so a press on one is never taken as the start of a window move
        // or resize.
        SDL_SetWindowHitTest(window, &SdlHitTest::call, this);
    }
    windows_[id] = window;
    kinds_[id] = kind;
    return id;
}

void SdlDisplay::destroySurface(SurfaceId id) {
    // Who has the keyboard must be asked before SDL_DestroyWindow, since afterwards there is no
    // window left to compare with.
    if (SDL_Window* w = window(id)) {
        // The server drops the keyboard with the window; it goes back to the window that the
        // window layer gave it to, never nowhere.
        bool hadKeyboard = x11_ && x11::hasKeyboard(w);
        SDL_DestroyWindow(w);
        windows_.erase(id);
        // The entry is already erased, so window(focused_) is null if the focused surface itself
        // has gone, now or earlier, and the keyboard is then not handed on.
        if (hadKeyboard && id != focused_ && window(focused_)) {
            x11::giveKeyboard(window(focused_));
        }
    }
    kinds_.erase(id);
    surfaces_.remove(id);
}

void SdlDisplay::focus(SurfaceId id) {
    SDL_Window* w = window(id);
    if (!w) {
        return;
    }
    // Recorded even if giveKeyboard then does nothing because the window is not viewable yet;
    // popups hand the keyboard back to this id.
    focused_ = id;
    if (x11_) {
        x11::giveKeyboard(w);
    } else {
        SDL_SetWindowInputFocus(w);
    }
}

// Tells whether the system can move and resize windows for the user. Off X11 the answer is yes; on
// X11 it depends on a running window manager.
bool SdlDisplay::movesWindows() const {
    if (!x11_) {
        return true;
    }
    // Checked again now and then: a manager may start or stop while the program runs.
    uint64_t t = now();
    // 0 stands for "not checked yet", so a check made at time 0 is stored as 1. After a check at
    // 5000 ms, a call at 6000 uses the kept answer and one at 6001 asks the server again.
    if (managerCheckedAt_ == 0 || t - managerCheckedAt_ > 1000) {
        managerCheckedAt_ = t == 0 ? 1 : t;
        managerRunning_ = x11::windowManagerRunning(anyWindow());
    }
    return managerRunning_;
}

// Walks the map, as it is keyed by surface. A null target gives 0, because windows_ holds no null
// windows; surfaceOf relies on this when SDL no longer knows a window id.
SurfaceId SdlDisplay::surfaceOfWindow(const SDL_Window* target) const {
    for (const auto& [id, w] : windows_) {
        if (w == target) {
            return id;
        }
    }
    return 0;
}

// Answers Client when nobody else would carry out the move, so the press reaches the caller as a
// MouseDown instead of being swallowed by a drag that never starts.
HitArea SdlDisplay::hitTest(const SDL_Window* window, int x, int y) {
    SurfaceId id = surfaceOfWindow(window);
    if (!id || !tester_ || !movesWindows()) {
        return HitArea::Client;
    }
    return tester_(id, x, y);
}

SDL_Window* SdlDisplay::anyWindow() const {
    return windows_.empty() ? nullptr : windows_.begin()->second;
}

bool SdlDisplay::exists(SurfaceId id) const {
    return surfaces_.find(id) != nullptr;
}

void SdlDisplay::show(SurfaceId id, bool visible) {
    Surface* s = surfaces_.find(id);
    SDL_Window* w = window(id);
    if (!s || !w) {
        return;
    }
    // Must be set before present below, which returns at once for a surface that is not visible.
    s->visible = visible;
    if (visible) {
        SDL_ShowWindow(w);
        // Without a manager SDL hands every window it shows the keyboard; a popup gives it back.
        if (x11_ && kinds_[id] == SurfaceKind::Popup && window(focused_) && x11::hasKeyboard(w)) {
            x11::giveKeyboard(window(focused_));
        }
        // Copies the whole surface, since drawing done while it was hidden never reached the
        // window.
        present(id, {0, 0, s->bounds.width(), s->bounds.height()});
    } else {
        SDL_HideWindow(w);
    }
}

bool SdlDisplay::visible(SurfaceId id) const {
    const Surface* s = surfaces_.find(id);
    return s && s->visible;
}

void SdlDisplay::setTitle(SurfaceId id, const std::string& title) {
    if (Surface* s = surfaces_.find(id)) {
        s->title = title;
        SDL_SetWindowTitle(window(id), title.c_str());
    }
}

std::string SdlDisplay::title(SurfaceId id) const {
    const Surface* s = surfaces_.find(id);
    return s ? s->title : std::string();
}

// The record changes before the window does. SDL's move and size events for this call then match
// the stored bounds, and translateWindowEvent drops them instead of reporting a change by the
// user. If the record refuses the bounds, the window is left alone.
bool SdlDisplay::setBounds(SurfaceId id, const win::RECT& bounds) {
    if (!surfaces_.setBounds(id, bounds)) {
        return false;
    }
    SDL_Window* w = window(id);
    SDL_SetWindowPosition(w, bounds.left, bounds.top);
    SDL_SetWindowSize(w, bounds.width(), bounds.height());
    return true;
}

win::RECT SdlDisplay::bounds(SurfaceId id) const {
    const Surface* s = surfaces_.find(id);
    return s ? s->bounds : win::RECT{};
}

// The caller shares ownership, so a pixmap it holds outlives the surface.
std::shared_ptr<gdi::Pixmap> SdlDisplay::pixels(SurfaceId id) const {
    const Surface* s = surfaces_.find(id);
    return s ? s->pixels : nullptr;
}

// Copies an area, in surface coordinates, from the pixmap to the window. Hidden or unknown
// surfaces and empty areas are ignored.
void SdlDisplay::present(SurfaceId id, const win::RECT& area) {
    const Surface* s = surfaces_.find(id);
    SDL_Window* w = window(id);
    if (!s || !w || !s->visible) {
        return;
    }
    // Fetched on each call and not kept, because SDL invalidates a window's surface when the
    // window changes size.
    SDL_Surface* target = SDL_GetWindowSurface(w);
    if (!target) {
        return;
    }
    gdi::Pixmap& pixels = *s->pixels;
    // Clipped to both sides, as pixmap and window can differ in size during a resize: an area of
    // 120 x 60 on a 100 x 50 pixmap and an 80 x 50 window becomes 80 x 50.
    win::RECT r = gdi::intersectRect(area, pixels.bounds());
    r = gdi::intersectRect(r, {0, 0, target->w, target->h});
    if (gdi::rectEmpty(r)) {
        return;
    }
    // Wraps the pixmap's memory without copying it: rows are width * 4 bytes apart.
    // SDL_FreeSurface below frees the wrapper and leaves the pixels alone.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), pixels.width(), pixels.height(), 32,
                                           pixels.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) {
        return;
    }
    // A surface with an alpha channel blends by default; NONE copies the pixels as they are over
    // the old frame.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect rect{r.left, r.top, r.width(), r.height()};
    SDL_BlitSurface(source, &rect, target, &rect);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(w, &rect, 1);
}

SDL_Window* SdlDisplay::window(SurfaceId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second;
}

SurfaceId SdlDisplay::surfaceOf(uint32_t windowId) const {
    return surfaceOfWindow(SDL_GetWindowFromID(windowId));
}

// Expects event.surface to be set by translate. Returns true for closing and for moves and resizes
// that differ from the stored bounds; the other cases are dealt with here or ignored.
bool SdlDisplay::translateWindowEvent(const SDL_Event& sdl, InputEvent& event) {
    Surface* s = surfaces_.find(event.surface);
    if (!s) {
        return false;
    }
    const SDL_WindowEvent& we = sdl.window;
    switch (we.event) {
    case SDL_WINDOWEVENT_CLOSE:
        event.type = EventType::Close;
        return true;
    // Gaining focus is not reported to the caller, and focused_ does not follow it: only focus()
    // changes that.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // SDL gives a window it maps the keyboard when no manager runs, at times after the
        // show itself: a popup hands it straight back.
        if (kinds_[event.surface] == SurfaceKind::Popup && window(focused_)) {
            x11::giveKeyboard(window(focused_));
        }
        return false;
    // The window's contents may be lost, so they are copied again from the pixmap without asking
    // the caller to redraw.
    case SDL_WINDOWEVENT_EXPOSED:
        present(event.surface, {0, 0, s->bounds.width(), s->bounds.height()});
        return false;
    case SDL_WINDOWEVENT_MOVED: {
        if (we.data1 == s->bounds.left && we.data2 == s->bounds.top) {
            return false; // our own move coming back
        }
        win::RECT b = s->bounds;
        // The window is already there, so only the record is updated, with its size kept: 100 x 50
        // moved to (30, 40) becomes {30, 40, 130, 90}.
        surfaces_.setBounds(event.surface,
                            {we.data1, we.data2, we.data1 + b.width(), we.data2 + b.height()});
        event.type = EventType::Moved;
        event.x = we.data1;
        event.y = we.data2;
        return true;
    }
    // SDL sends this for sizes set by the program as well as by the user; the comparison filters
    // out the echo of setBounds.
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        win::RECT b = s->bounds;
        if (we.data1 == b.width() && we.data2 == b.height()) {
            return false;
        }
        surfaces_.setBounds(event.surface, {b.left, b.top, b.left + we.data1, b.top + we.data2});
        event.type = EventType::Resized;
        // For Resized, x and y carry the new width and height, not a position.
        event.x = we.data1;
        event.y = we.data2;
        return true;
    }
    default:
        return false;
    }
}

// While a button is held the window may be moving under the pointer (the user drags it):
// positions relative to where it was when the event was made would be off by the distance it
// has moved since, so the pointer's screen position is taken now.
void SdlDisplay::pointerFromScreen(InputEvent& event) const {
    const Surface* s = surfaces_.find(event.surface);
    int gx = 0, gy = 0;
    // On other drivers, or for an unknown surface, the position SDL put in the event stays.
    if (s && x11_) {
        SDL_GetGlobalMouseState(&gx, &gy);
        // Screen to surface: a pointer at (340, 260) over a surface whose corner is at (300, 200)
        // gives (40, 60).
        event.x = gx - s->bounds.left;
        event.y = gy - s->bounds.top;
    }
}

bool SdlDisplay::translate(const SDL_Event& sdl, InputEvent& event) {
    // Cleared first because pollEvent passes the same object again after an event that was
    // dropped, and its leftovers would show up in the next one.
    event = InputEvent{};
    event.time = now();
    event.modifiers = modifiersFromSdl(SDL_GetModState());
    switch (sdl.type) {
    case SDL_QUIT:
        event.type = EventType::Quit;
        return true;
    case SDL_WINDOWEVENT:
        event.surface = surfaceOf(sdl.window.windowID);
        return translateWindowEvent(sdl, event);
    case SDL_MOUSEMOTION:
        event.type = EventType::MouseMove;
        event.surface = surfaceOf(sdl.motion.windowID);
        event.x = sdl.motion.x;
        event.y = sdl.motion.y;
        // state is the mask of held buttons, so plain hovering keeps SDL's position and a drag
        // takes the screen's.
        if (sdl.motion.state != 0) {
            pointerFromScreen(event);
        }
        return event.surface != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        event.surface = surfaceOf(sdl.button.windowID);
        event.x = sdl.button.x;
        event.y = sdl.button.y;
        event.button = buttonFromSdl(sdl.button.button);
        // The release ends a drag, so it needs the same correction as the motion before it.
        if (sdl.type == SDL_MOUSEBUTTONUP) {
            pointerFromScreen(event);
        }
        return event.surface != 0 && event.button != MouseButton::None;
    case SDL_MOUSEWHEEL:
        event.type = EventType::MouseWheel;
        event.surface = surfaceOf(sdl.wheel.windowID);
        // A flipped wheel reports the opposite sign; turning it back gives callers one direction,
        // so a flipped 1 becomes -1.
        event.wheel = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        // The position comes from SDL's current mouse state, relative to the window under the
        // pointer.
        SDL_GetMouseState(&event.x, &event.y);
        return event.surface != 0;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.type = sdl.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        event.surface = surfaceOf(sdl.key.windowID);
        event.key = virtualKeyFromSdl(sdl.key.keysym.sym, sdl.key.keysym.scancode,
                                      (sdl.key.keysym.mod & KMOD_NUM) != 0);
        // Replaces the modifiers set above with those stored in the key event, which belong to the
        // moment of the key and not to that of the poll.
        event.modifiers = modifiersFromSdl(sdl.key.keysym.mod);
        event.repeat = sdl.key.repeat != 0;
        // Keys without a virtual key code are dropped here; the text they type still arrives as a
        // separate Text event.
        return event.key != 0;
    case SDL_TEXTINPUT:
        event.type = EventType::Text;
        event.surface = surfaceOf(sdl.text.windowID);
        event.text = sdl.text.text;
        return true;
    default:
        return false;
    }
}

bool SdlDisplay::pollEvent(InputEvent& event) {
    // Posted events go ahead of SDL's and are stamped with the time of delivery, overwriting the
    // time they were posted with.
    if (!posted_.empty()) {
        event = std::move(posted_.front());
        posted_.pop_front();
        event.time = now();
        return true;
    }
    SDL_Event sdl;
    // One call may use up several SDL events: those that translate to nothing are skipped until
    // one counts or the queue is empty.
    while (started_ && SDL_PollEvent(&sdl)) {
        if (translate(sdl, event)) {
            return true;
        }
    }
    return false;
}

// Polls at least once, even with a zero or negative timeout. With 120 ms and no input it waits in
// slices of at most 50, 50 and 20 ms.
bool SdlDisplay::waitEvent(InputEvent& event, int timeoutMs) {
    uint64_t deadline = now() + static_cast<uint64_t>(std::max(timeoutMs, 0));
    while (true) {
        if (pollEvent(event)) {
            return true;
        }
        uint64_t t = now();
        if (!started_ || t >= deadline) {
            return false;
        }
        // Not SDL_WaitEventTimeout: while it blocks, SDL wakes itself by sending an event to
        // one of our windows over a second connection, which can reach the server after that
        // window was destroyed on the first (BadWindow on X_SendEvent). Waiting on the
        // connection ourselves sends nothing.
        int slice = static_cast<int>(std::min<uint64_t>(deadline - t, 50));
        if (x11_ && anyWindow()) {
            x11::waitForServer(anyWindow(), slice);
        } else {
            // SDL_Delay does not wake for input, so the sleep is kept to 5 ms to limit the lag
            // before the next poll.
            SDL_Delay(static_cast<uint32_t>(std::min(slice, 5)));
        }
    }
}

void SdlDisplay::postEvent(InputEvent event) {
    posted_.push_back(std::move(event));
}

uint64_t SdlDisplay::now() const {
    return SDL_GetTicks64() - startTicks_;
}

// Real time has to be waited out, so this blocks the caller. The cap of one minute also keeps the
// value within SDL's 32 bits.
void SdlDisplay::advance(uint64_t ms) {
    SDL_Delay(static_cast<uint32_t>(std::min<uint64_t>(ms, 60000)));
}

void SdlDisplay::setClipboardText(const std::string& text) {
    if (started_) {
        SDL_SetClipboardText(text.c_str());
    }
}

std::optional<std::string> SdlDisplay::clipboardText() const {
    if (!started_ || !SDL_HasClipboardText()) {
        return std::nullopt;
    }
    // SDL allocates this string, so it is copied and then released with SDL_free, not with free or
    // delete.
    char* text = SDL_GetClipboardText();
    if (!text) {
        return std::nullopt;
    }
    std::string copy = text;
    SDL_free(text);
    return copy;
}

// Reports the first display; without a usable one, a fixed size keeps callers from laying out on
// an empty screen.
win::SIZE SdlDisplay::screenSize() const {
    SDL_DisplayMode mode;
    if (!started_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return {1280, 1024};
    }
    return {mode.w, mode.h};
}

double SdlDisplay::scale() const {
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (!started_ || SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) != 0 || hdpi <= 0) {
        return 1.0;
    }
    // 96 dots per inch count as 100 %. So 110 dpi (1.15) gives 1.0, 120 (1.25) gives 1.5 and 168
    // (1.75) gives 2.0: a value on a boundary takes the larger step.
    double ratio = hdpi / 96.0;
    // Only the steps the suite is drawn for: 100 %, 150 % and 200 %.
    if (ratio < 1.25) {
        return 1.0;
    }
    return ratio < 1.75 ? 1.5 : 2.0;
}

} // namespace display

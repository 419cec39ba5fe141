#include "platform/display/sdl/SdlDisplay.h"

#include "platform/display/sdl/SdlKeys.h"
#include "platform/gdi/ClipRegion.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace display {

namespace {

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

} // namespace

SdlDisplay::SdlDisplay() {
    // A click that focuses a window is still a click, as on the desktop the components expect.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (started_) {
        startTicks_ = SDL_GetTicks64();
        SDL_StartTextInput();
    }
}

SdlDisplay::~SdlDisplay() {
    for (auto& [id, window] : windows_) {
        SDL_DestroyWindow(window);
    }
    // Video stays initialised for the life of the process: quitting unloads the X libraries
    // SDL opened, and a later display (tests make several) would load them all again.
}

SurfaceId SdlDisplay::createSurface(const win::RECT& bounds, const std::string& title) {
    if (!started_) {
        return 0;
    }
    SurfaceId id = surfaces_.add(bounds, title);
    if (!id) {
        return 0;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.left, bounds.top, bounds.width(),
                                          bounds.height(), SDL_WINDOW_HIDDEN);
    if (!window) {
        surfaces_.remove(id);
        return 0;
    }
    windows_[id] = window;
    return id;
}

void SdlDisplay::destroySurface(SurfaceId id) {
    if (SDL_Window* w = window(id)) {
        SDL_DestroyWindow(w);
        windows_.erase(id);
    }
    surfaces_.remove(id);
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
    s->visible = visible;
    if (visible) {
        SDL_ShowWindow(w);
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

std::shared_ptr<gdi::Pixmap> SdlDisplay::pixels(SurfaceId id) const {
    const Surface* s = surfaces_.find(id);
    return s ? s->pixels : nullptr;
}

void SdlDisplay::present(SurfaceId id, const win::RECT& area) {
    const Surface* s = surfaces_.find(id);
    SDL_Window* w = window(id);
    if (!s || !w || !s->visible) {
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(w);
    if (!target) {
        return;
    }
    gdi::Pixmap& pixels = *s->pixels;
    win::RECT r = gdi::intersectRect(area, pixels.bounds());
    r = gdi::intersectRect(r, {0, 0, target->w, target->h});
    if (gdi::rectEmpty(r)) {
        return;
    }
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), pixels.width(), pixels.height(), 32,
                                           pixels.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) {
        return;
    }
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
    SDL_Window* target = SDL_GetWindowFromID(windowId);
    for (const auto& [id, w] : windows_) {
        if (w == target) {
            return id;
        }
    }
    return 0;
}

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
    case SDL_WINDOWEVENT_EXPOSED:
        present(event.surface, {0, 0, s->bounds.width(), s->bounds.height()});
        return false;
    case SDL_WINDOWEVENT_MOVED: {
        if (we.data1 == s->bounds.left && we.data2 == s->bounds.top) {
            return false; // our own move coming back
        }
        win::RECT b = s->bounds;
        surfaces_.setBounds(event.surface,
                            {we.data1, we.data2, we.data1 + b.width(), we.data2 + b.height()});
        event.type = EventType::Moved;
        event.x = we.data1;
        event.y = we.data2;
        return true;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        win::RECT b = s->bounds;
        if (we.data1 == b.width() && we.data2 == b.height()) {
            return false;
        }
        surfaces_.setBounds(event.surface, {b.left, b.top, b.left + we.data1, b.top + we.data2});
        event.type = EventType::Resized;
        event.x = we.data1;
        event.y = we.data2;
        return true;
    }
    default:
        return false;
    }
}

bool SdlDisplay::translate(const SDL_Event& sdl, InputEvent& event) {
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
        return event.surface != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        event.surface = surfaceOf(sdl.button.windowID);
        event.x = sdl.button.x;
        event.y = sdl.button.y;
        event.button = buttonFromSdl(sdl.button.button);
        return event.surface != 0 && event.button != MouseButton::None;
    case SDL_MOUSEWHEEL:
        event.type = EventType::MouseWheel;
        event.surface = surfaceOf(sdl.wheel.windowID);
        event.wheel = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        SDL_GetMouseState(&event.x, &event.y);
        return event.surface != 0;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.type = sdl.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        event.surface = surfaceOf(sdl.key.windowID);
        event.key = virtualKeyFromSdl(sdl.key.keysym.sym);
        event.modifiers = modifiersFromSdl(sdl.key.keysym.mod);
        event.repeat = sdl.key.repeat != 0;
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
    if (!posted_.empty()) {
        event = std::move(posted_.front());
        posted_.pop_front();
        event.time = now();
        return true;
    }
    SDL_Event sdl;
    while (started_ && SDL_PollEvent(&sdl)) {
        if (translate(sdl, event)) {
            return true;
        }
    }
    return false;
}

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
        SDL_Event sdl;
        if (SDL_WaitEventTimeout(&sdl, static_cast<int>(deadline - t)) && translate(sdl, event)) {
            return true;
        }
    }
}

void SdlDisplay::postEvent(InputEvent event) {
    posted_.push_back(std::move(event));
}

uint64_t SdlDisplay::now() const {
    return SDL_GetTicks64() - startTicks_;
}

void SdlDisplay::advance(uint64_t ms) {
    SDL_Delay(static_cast<uint32_t>(std::min<uint64_t>(ms, 60000)));
}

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
    double ratio = hdpi / 96.0;
    // Only the steps the suite is drawn for: 100 %, 150 % and 200 %.
    if (ratio < 1.25) {
        return 1.0;
    }
    return ratio < 1.75 ? 1.5 : 2.0;
}

} // namespace display

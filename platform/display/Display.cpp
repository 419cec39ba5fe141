/*
 * Keeps the process's one display in a static slot and picks its back end. The first current()
 * fills the slot, setCurrent() replaces what it holds, and both announce the new display's screen
 * size and scale to the win layer. Contexts and PNG files are built on the virtual pixels(), so
 * they work alike for either back end.
 */
#include "platform/display/Display.h"

#include "platform/display/headless/HeadlessDisplay.h"
#include "platform/display/sdl/SdlDisplay.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/ImageFile.h"
#include "platform/gdi/Screen.h"

#include <cstdlib>
#include <cstring>

namespace display {

namespace {

std::unique_ptr<Display>& slot() {
    static std::unique_ptr<Display> display;
    return display;
}

void announce(const Display& display) {
    win::setScreenSize(display.screenSize());
    win::setDisplayScale(display.scale());
}

} // namespace

win::HDC Display::createDC(SurfaceId id) const {
    auto surface = pixels(id);
    if (!surface) {
        return {};
    }
    // The visible part is the whole pixmap as it is now; a surface context follows a resize of
    // the pixmap because the canvas is clipped to the pixmap's current bounds as well.
    constexpr int32_t kFar = 0x3FFFFFFF;
    return gdi::createSurfaceDC(surface, {0, 0}, gdi::ClipRegion(win::RECT{0, 0, kFar, kFar}));
}

bool Display::savePng(SurfaceId id, const std::string& path) const {
    auto surface = pixels(id);
    return surface && gdi::savePng(*surface, path);
}

Kind chosenKind() {
    const char* env = std::getenv("FORMWORK_DISPLAY");
    if (env && std::strcmp(env, "headless") == 0) {
        return Kind::Headless;
    }
    if (env && std::strcmp(env, "window") == 0) {
        return Kind::Window;
    }
    // Any other value of the variable counts as unset, and so does an empty DISPLAY.
    const char* x = std::getenv("DISPLAY");
    return (x && *x) ? Kind::Window : Kind::Headless;
}

std::unique_ptr<Display> createHeadless(win::SIZE screen, double scale) {
    return std::make_unique<HeadlessDisplay>(screen, scale);
}

std::unique_ptr<Display> createWindowed() {
    auto display = std::make_unique<SdlDisplay>();
    if (!display->started()) {
        return nullptr;
    }
    return display;
}

Display& current() {
    auto& display = slot();
    if (!display) {
        if (chosenKind() == Kind::Window) {
            display = createWindowed();
        }
        // Also reached when the window back end could not start.
        if (!display) {
            display = createHeadless();
        }
        announce(*display);
    }
    return *display;
}

void setCurrent(std::unique_ptr<Display> display) {
    // The old display is destroyed here, so references from current() die with it. After a null,
    // the next current() creates a display afresh.
    slot() = std::move(display);
    if (slot()) {
        announce(*slot());
    }
}

} // namespace display

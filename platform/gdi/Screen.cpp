/*
 * Keeps the screen's size and measured scale in one shared state and derives the resolution and
 * icon sizes from the scale. Those sizes go through displayScale(), which reads FORMWORK_SCALE
 * afresh on each call before falling back to the measured value.
 */
#include "platform/gdi/Screen.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace win {

namespace {

struct ScreenState {
    double measuredScale = 1.0;
    SIZE size{1280, 1024};
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

std::optional<double> scaleOverride() {
    const char* env = std::getenv("FORMWORK_SCALE");
    if (!env || !*env) {
        return std::nullopt;
    }
    char* end = nullptr;
    double value = std::strtod(env, &end);
    // The whole string must parse, so "2x" counts as unset. The negated range test also turns away
    // NaN.
    if (end == env || *end != '\0' || !(value >= 1.0 && value <= 4.0)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

double displayScale() {
    return scaleOverride().value_or(state().measuredScale);
}

void setDisplayScale(double scale) {
    if (scale >= 1.0 && scale <= 4.0) {
        state().measuredScale = scale;
    }
}

int logicalDpi() {
    return static_cast<int>(std::lround(96.0 * displayScale()));
}

int pointsToPixels(double points) {
    // At scale 1.5 the resolution is 144, so 9 points give 18 pixels.
    return static_cast<int>(std::lround(points * logicalDpi() / 72.0));
}

int menuIconSize() {
    double scale = displayScale();
    if (scale < 1.25) {
        return 16;
    }
    return scale < 1.75 ? 24 : 32;
}

int smallIconSize() {
    return static_cast<int>(std::lround(16 * displayScale()));
}
int largeIconSize() {
    return static_cast<int>(std::lround(32 * displayScale()));
}

SIZE screenSize() {
    return state().size;
}

void setScreenSize(SIZE size) {
    if (size.cx > 0 && size.cy > 0) {
        state().size = size;
    }
}

} // namespace win

/*
 * Scales with lround, so halves go away from zero: px(-6) at 125 % gives -8.
 */
#include "menus/draw/ItemGeometry.h"

#include "platform/gdi/Screen.h"

#include <cmath>

namespace menus {

int px(int n) {
    return static_cast<int>(std::lround(n * win::displayScale()));
}

} // namespace menus

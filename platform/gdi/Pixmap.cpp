/*
 * Allocates, fills and resizes a 32-bit pixel store. A refused size leaves both dimensions at zero
 * with no pixels behind them, which empty() reports.
 */
#include "platform/gdi/Pixmap.h"

#include <algorithm>

namespace gdi {

bool Pixmap::sizeAllowed(int width, int height) {
    return width > 0 && height > 0 && int64_t{width} * height <= kMaxPixels;
}

Pixmap::Pixmap(int width, int height, uint32_t fill) {
    if (sizeAllowed(width, height)) {
        width_ = width;
        height_ = height;
        pixels_.assign(static_cast<size_t>(width) * height, fill);
    }
}

void Pixmap::fill(uint32_t pixel) {
    std::fill(pixels_.begin(), pixels_.end(), pixel);
}

// The new pixmap replaces the old one regardless, so a size that sizeAllowed() refuses empties it.
void Pixmap::resize(int width, int height, uint32_t fill) {
    Pixmap next(width, height, fill);
    int w = std::min(width_, next.width_);
    int h = std::min(height_, next.height_);
    for (int y = 0; y < h; ++y) {
        std::copy_n(row(y), w, next.row(y));
    }
    *this = std::move(next);
}

} // namespace gdi

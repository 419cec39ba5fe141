#pragma once
// The pixel store under bitmaps, icons and display surfaces: 32-bit 0xAARRGGBB, rows top to
// bottom without padding, which is SDL's ARGB8888 layout, so a surface can be handed to SDL
// without conversion. Drawing writes opaque pixels; only icons carry real alpha.

#include "platform/kernel/Handles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

class Pixmap {
public:
    // Largest pixel count accepted: 8192 x 8192, a quarter of a gigabyte.
    static constexpr int64_t kMaxPixels = int64_t{8192} * 8192;

    static bool sizeAllowed(int width, int height);

    Pixmap() = default;
    // A size that sizeAllowed() refuses gives an empty pixmap.
    Pixmap(int width, int height, uint32_t fill = 0xFF000000);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    win::RECT bounds() const { return {0, 0, width_, height_}; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }
    uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint32_t& at(int x, int y) { return row(y)[x]; }
    uint32_t at(int x, int y) const { return row(y)[x]; }

    void fill(uint32_t pixel);
    // Keeps the overlapping top-left part; new area gets fill.
    void resize(int width, int height, uint32_t fill = 0xFF000000);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

} // namespace gdi

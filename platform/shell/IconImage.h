#pragma once
// One decoded icon picture: straight (not premultiplied) 0xAARRGGBB pixels, top row first.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win::shell {

// Icon pictures above this size are refused before anything is allocated for them.
inline constexpr int kMaxIconSide = 256;

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    bool operator==(const IconImage&) const = default;
};

// Resamples to width x height by averaging the source pixels each target pixel covers, weighted
// by alpha so that transparent pixels do not darken the edges of the shape.
IconImage scaleIcon(const IconImage& source, int width, int height);

} // namespace win::shell

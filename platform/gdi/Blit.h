#pragma once
// Block transfers with ternary raster operations, one to one or stretched.

#include "platform/gdi/DeviceContext.h"

#include <cstdint>

namespace gdi {

struct BlitSource {
    const Pixmap* pixmap = nullptr; // may be null for operations that do not read a source
    int x = 0;
    int y = 0;
    int width = 0; // stretching only; negative mirrors
    int height = 0;
};

// Copies width x height pixels from the source at (src.x, src.y) to (x, y) with the raster
// operation; pattern is the brush colour as a pixel. Pixels whose source lies outside the
// source pixmap are left alone. Overlapping source and destination are handled.
void bitBlt(const Canvas& dst, int x, int y, int width, int height, const BlitSource& src,
            uint32_t pattern, uint32_t rop);

// Stretches the source rectangle onto the destination rectangle (negative extents mirror).
// Shrinking combines the source pixels of one destination pixel by the stretch mode: AND for
// BLACKONWHITE, OR for WHITEONBLACK, the nearest for COLORONCOLOR, the average for HALFTONE.
void stretchBlt(const Canvas& dst, int x, int y, int width, int height, const BlitSource& src,
                uint32_t pattern, uint32_t rop, int stretchMode);

// Whether a raster operation reads the source or the pattern.
bool ropUsesSource(uint32_t rop);
bool ropUsesPattern(uint32_t rop);

} // namespace gdi

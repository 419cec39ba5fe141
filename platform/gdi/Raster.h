#pragma once
// The software rasterizer's primitives, in target coordinates, clipped to the canvas. Rectangles
// exclude their right and bottom edges; lines exclude their end point.

#include "platform/gdi/DeviceContext.h"

#include <cstdint>

namespace gdi {

void fillRect(const Canvas& canvas, const win::RECT& r, uint32_t pixel);
// Fill combining the colour with the destination by a binary raster operation.
void fillRectRop2(const Canvas& canvas, const win::RECT& r, uint32_t pixel, int rop2);
void plot(const Canvas& canvas, int x, int y, uint32_t pixel, int rop2);

// How a line's pixels are coloured: a solid pen, or a dash pattern whose gaps are left alone or
// filled with a background colour.
struct LineStyle {
    uint32_t pixel = kOpaqueBlack;
    int rop2 = 13; // R2_COPYPEN
    int penStyle = 0;
    int width = 1;
    bool fillGaps = false;
    uint32_t gapPixel = 0;
    static constexpr uint32_t kOpaqueBlack = 0xFF000000u;
};

// Bresenham from a to b without b itself.
void drawLine(const Canvas& canvas, win::POINT a, win::POINT b, const LineStyle& style);

// Blends a colour through a coverage mask placed with its top-left corner at (x, y), limited to
// the rectangle `within` (target coordinates).
void blendMask(const Canvas& canvas, int x, int y, int width, int height, const uint8_t* alpha,
               uint32_t colour, const win::RECT& within);

} // namespace gdi

#pragma once
// Conversions between COLORREF (0x00BBGGRR) and pixels (0xAARRGGBB), and the per-pixel blends
// the rasterizer shares.

#include "platform/kernel/Handles.h"

#include <cstdint>

namespace gdi {

inline constexpr uint32_t kOpaque = 0xFF000000u;

constexpr uint32_t toPixel(win::COLORREF c) {
    return kOpaque | (static_cast<uint32_t>(win::GetRValue(c)) << 16) |
           (static_cast<uint32_t>(win::GetGValue(c)) << 8) | win::GetBValue(c);
}

constexpr win::COLORREF toColorRef(uint32_t pixel) {
    return win::RGB(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                    static_cast<uint8_t>(pixel));
}

// dst = src * a + dst * (1 - a) per channel, a in 0..255; the result is opaque.
inline uint32_t blend(uint32_t dst, uint32_t src, uint32_t a) {
    if (a >= 255) {
        return src | kOpaque;
    }
    if (a == 0) {
        return dst;
    }
    uint32_t inv = 255 - a;
    uint32_t rb = ((src & 0xFF00FF) * a + (dst & 0xFF00FF) * inv + 0x800080);
    uint32_t g = ((src & 0x00FF00) * a + (dst & 0x00FF00) * inv + 0x008000);
    // Divide each channel by 255 with the (x + (x >> 8)) >> 8 identity.
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
    return kOpaque | rb | g;
}

// A binary raster operation (R2_BLACK 1 .. R2_WHITE 16) of pen colour and destination. The code
// minus one is a truth table indexed by (pen bit, destination bit).
inline uint32_t applyRop2(int rop2, uint32_t pen, uint32_t dst) {
    uint32_t t = static_cast<uint32_t>(rop2 - 1) & 0xF;
    uint32_t r = 0;
    if (t & 8) {
        r |= pen & dst;
    }
    if (t & 4) {
        r |= pen & ~dst;
    }
    if (t & 2) {
        r |= ~pen & dst;
    }
    if (t & 1) {
        r |= ~pen & ~dst;
    }
    return (r & 0xFFFFFF) | kOpaque;
}

// A ternary raster operation: the high byte of the code (bits 16..23) is a truth table indexed
// by (pattern bit, source bit, destination bit).
inline uint32_t applyRop3(uint32_t rop, uint32_t pat, uint32_t src, uint32_t dst) {
    uint32_t t = (rop >> 16) & 0xFF;
    uint32_t r = 0;
    for (uint32_t i = 0; i < 8; ++i) {
        if (t & (1u << i)) {
            uint32_t p = (i & 4) ? pat : ~pat;
            uint32_t s = (i & 2) ? src : ~src;
            uint32_t d = (i & 1) ? dst : ~dst;
            r |= p & s & d;
        }
    }
    return (r & 0xFFFFFF) | kOpaque;
}

} // namespace gdi

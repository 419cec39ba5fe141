/*
 * Copies, fills and stretches rectangles of 32-bit pixels under a ternary raster operation,
 * limited to the destination's clip rectangles. Each transfer first asks ropUsesSource whether a
 * source is read at all, then walks the clip rectangles and hands pixels to combineRow, where the
 * operation is applied. stretchBlt passes source-free and unscaled work on to bitBlt; otherwise it
 * builds one AxisMap per axis and samples the source pixel by pixel. No state is kept between
 * calls.
 */
#include "platform/gdi/Blit.h"

#include "platform/gdi/PixelOps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gdi {

namespace {

// Bits 16 to 23 of the operation are its truth table: one result bit for each combination of
// pattern, source and destination bit. SRCCOPY, for example, gives 0xCC.
constexpr uint32_t code(uint32_t rop) {
    return (rop >> 16) & 0xFF;
}

// Kept apart with non-aliasing pointers so the compiler can vectorise the common copy.
void copyOpaque(uint32_t* __restrict dst, const uint32_t* __restrict src, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = src[i] | kOpaque;
    }
}

// One destination row: combine source pixels (null when the operation needs none) into dst.
void combineRow(uint32_t* dst, const uint32_t* src, int count, uint32_t pattern, uint32_t rop) {
    switch (code(rop)) {
    case 0xCC: // SRCCOPY
        copyOpaque(dst, src, count);
        return;
    case 0x88: // SRCAND
        for (int i = 0; i < count; ++i) {
            // With kOpaque in the mask, the AND leaves those bits of the destination as they were;
            // the other cases set them.
            dst[i] &= src[i] | kOpaque;
        }
        return;
    case 0xEE: // SRCPAINT
        for (int i = 0; i < count; ++i) {
            dst[i] = (dst[i] | src[i]) | kOpaque;
        }
        return;
    case 0x66: // SRCINVERT
        for (int i = 0; i < count; ++i) {
            dst[i] = (dst[i] ^ src[i]) | kOpaque;
        }
        return;
    case 0x33: // NOTSRCCOPY
        for (int i = 0; i < count; ++i) {
            dst[i] = ~src[i] | kOpaque;
        }
        return;
    case 0xF0: // PATCOPY
        std::fill(dst, dst + count, pattern | kOpaque);
        return;
    case 0x00: // BLACKNESS
        std::fill(dst, dst + count, kOpaque);
        return;
    case 0xFF: // WHITENESS
        std::fill(dst, dst + count, 0xFFFFFFFFu);
        return;
    case 0x55: // DSTINVERT
        for (int i = 0; i < count; ++i) {
            dst[i] = ~dst[i] | kOpaque;
        }
        return;
    default:
        for (int i = 0; i < count; ++i) {
            // A null src means the operation ignores the source, so the 0 standing in for it
            // cannot change the result.
            dst[i] = applyRop3(rop, pattern, src ? src[i] : 0, dst[i]);
        }
        return;
    }
}

// Source span [first, last) of each destination index along one axis, and the nearest source
// index, for a destination extent d and a source extent s starting at s0 (mirrored when flip).
struct AxisMap {
    std::vector<int> first, last, nearest;
};

// Shrinking 5 source pixels to 2 gives the spans [0, 2) and [2, 5) with nearest 1 and 3; flipped,
// index 0 gets [3, 5) and nearest 3. The 64-bit products keep large extents from overflowing.
AxisMap mapAxis(int d, int s0, int s, bool flip) {
    AxisMap m;
    m.first.resize(static_cast<size_t>(d));
    m.last.resize(static_cast<size_t>(d));
    m.nearest.resize(static_cast<size_t>(d));
    for (int i = 0; i < d; ++i) {
        int64_t a = int64_t{i} * s / d;
        // When enlarging, the scaled end can equal the start; a + 1 keeps each span at least one
        // pixel wide. With s = 2 and d = 4, index 0 would otherwise get [0, 0).
        int64_t b = std::max<int64_t>(a + 1, int64_t{i + 1} * s / d);
        int64_t n = (int64_t{2} * i + 1) * s / (int64_t{2} * d);
        if (flip) {
            // Mirroring turns [a, b) into [s - b, s - a), so the ends are swapped first to keep
            // first below last.
            std::swap(a, b);
            a = s - a;
            b = s - b;
            n = s - 1 - n;
        }
        m.first[static_cast<size_t>(i)] = s0 + static_cast<int>(a);
        m.last[static_cast<size_t>(i)] = s0 + static_cast<int>(b);
        m.nearest[static_cast<size_t>(i)] = s0 + static_cast<int>(n);
    }
    return m;
}

// The source pixel for one destination pixel, combined by the stretch mode; false when the
// source area lies outside the pixmap.
bool sampleSource(const Pixmap& src, const AxisMap& mx, const AxisMap& my, size_t ix, size_t iy,
                  int mode, uint32_t* out) {
    // Only the part of the span inside the pixmap counts, so a pixel at the source's edge is
    // combined from fewer source pixels.
    int x0 = std::max(mx.first[ix], 0), x1 = std::min(mx.last[ix], src.width());
    int y0 = std::max(my.first[iy], 0), y1 = std::min(my.last[iy], src.height());
    if (x0 >= x1 || y0 >= y1) {
        return false;
    }
    bool single = x1 - x0 == 1 && y1 - y0 == 1;
    if (mode == win::COLORONCOLOR || single) {
        // The nearest index was computed before the span was cut to the pixmap, so it may lie
        // outside and is pulled back in before reading.
        int nx = std::clamp(mx.nearest[ix], x0, x1 - 1);
        int ny = std::clamp(my.nearest[iy], y0, y1 - 1);
        *out = src.at(nx, ny);
        return true;
    }
    // Each start value is neutral for its operation: 0 for OR, all ones for AND. The channel sums
    // gathered alongside are used by HALFTONE alone.
    uint32_t acc = mode == win::WHITEONBLACK ? 0 : 0xFFFFFFFFu;
    uint64_t r = 0, g = 0, b = 0;
    for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
            uint32_t p = src.at(sx, sy);
            acc = mode == win::WHITEONBLACK ? acc | p : acc & p;
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
        }
    }
    if (mode == win::HALFTONE) {
        // Adding n / 2 rounds to the nearest value instead of down: 10 and 13 average to (23 + 1)
        // / 2 = 12.
        uint64_t n = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
        acc = kOpaque | static_cast<uint32_t>(((r + n / 2) / n) << 16) |
              static_cast<uint32_t>(((g + n / 2) / n) << 8) |
              static_cast<uint32_t>((b + n / 2) / n);
    }
    *out = acc;
    return true;
}

} // namespace

// Compares the table bits where the source bit is 1 with those where it is 0; if they agree, the
// source has no influence. 0xCC compares 0x33 with 0 and reads it, 0xF0 compares 0x30 with 0x30
// and does not.
bool ropUsesSource(uint32_t rop) {
    uint32_t t = code(rop);
    return ((t >> 2) & 0x33) != (t & 0x33);
}

// The high half of the table holds the results for a pattern bit of 1, the low half those for 0.
// 0xF0 differs and reads the pattern, 0xCC does not.
bool ropUsesPattern(uint32_t rop) {
    uint32_t t = code(rop);
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

void bitBlt(const Canvas& dst, int x, int y, int width, int height, const BlitSource& src,
            uint32_t pattern, uint32_t rop) {
    if (!dst.pixmap || width <= 0 || height <= 0) {
        return;
    }
    bool needsSource = ropUsesSource(rop);
    if (needsSource && !src.pixmap) {
        return;
    }
    win::RECT area{x, y, x + width, y + height};
    // A destination pixel (px, py) reads the source at (px + dx, py + dy). Moving the source
    // bounds back by that offset trims the area, so the row reads below stay inside the pixmap.
    int dx = src.x - x;
    int dy = src.y - y;
    if (needsSource) {
        win::RECT fromSource = src.pixmap->bounds();
        area = intersectRect(area, {fromSource.left - dx, fromSource.top - dy,
                                    fromSource.right - dx, fromSource.bottom - dy});
    }
    // Same pixmap: read from a copy so overlapping rows are not read after being written.
    std::vector<uint32_t> copy;
    const Pixmap* from = needsSource ? src.pixmap : nullptr;
    for (const auto& clip : dst.clip->rects()) {
        win::RECT i = intersectRect(area, clip);
        if (rectEmpty(i)) {
            continue;
        }
        int count = i.right - i.left;
        for (int row = 0; row < i.bottom - i.top; ++row) {
            // Walk rows bottom-up when copying downwards within one pixmap.
            int py = (from == dst.pixmap && dy < 0) ? i.bottom - 1 - row : i.top + row;
            const uint32_t* s = nullptr;
            if (from) {
                s = from->row(py + dy) + i.left + dx;
                if (from == dst.pixmap) {
                    // Copying the row also keeps the two pointers apart, as copyOpaque's
                    // __restrict requires, and covers sideways moves where dy is 0.
                    copy.assign(s, s + count);
                    s = copy.data();
                }
            }
            combineRow(dst.pixmap->row(py) + i.left, s, count, pattern, rop);
        }
    }
}

void stretchBlt(const Canvas& dst, int x, int y, int width, int height, const BlitSource& src,
                uint32_t pattern, uint32_t rop, int stretchMode) {
    if (!dst.pixmap || width == 0 || height == 0) {
        return;
    }
    bool needsSource = ropUsesSource(rop);
    if (!needsSource) {
        // Without a source there is nothing to mirror, so negative extents are just turned into an
        // ordered rectangle, which bitBlt needs.
        win::RECT r{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                    std::max(y, y + height)};
        bitBlt(dst, r.left, r.top, r.right - r.left, r.bottom - r.top, {}, pattern, rop);
        return;
    }
    if (!src.pixmap || src.width == 0 || src.height == 0) {
        return;
    }
    // Equal negative extents must not take this path, because bitBlt draws nothing for them. They
    // go on below, where the two mirrorings cancel out.
    if (width == src.width && height == src.height && width > 0 && height > 0) {
        bitBlt(dst, x, y, width, height, src, pattern, rop);
        return;
    }
    int dw = std::abs(width), dh = std::abs(height);
    if (int64_t{dw} * dh > Pixmap::kMaxPixels) {
        return;
    }
    // A negative extent reaches left or up from its start: x = 10 with width -4 covers 6 to 9. The
    // axis is flipped only when exactly one of source and destination is mirrored.
    int sx0 = src.width < 0 ? src.x + src.width : src.x;
    int sy0 = src.height < 0 ? src.y + src.height : src.y;
    AxisMap mx = mapAxis(dw, sx0, std::abs(src.width), (width < 0) != (src.width < 0));
    AxisMap my = mapAxis(dh, sy0, std::abs(src.height), (height < 0) != (src.height < 0));
    int left = width < 0 ? x + width : x;
    int top = height < 0 ? y + height : y;
    // Stretching within one pixmap reads from a snapshot.
    Pixmap snapshot;
    const Pixmap* from = src.pixmap;
    if (from == dst.pixmap) {
        snapshot = *from;
        from = &snapshot;
    }
    for (const auto& clip : dst.clip->rects()) {
        // The overlap stays within the destination rectangle, so px - left and py - top are valid
        // indexes into the maps. An empty overlap simply runs no loop.
        win::RECT i = intersectRect({left, top, left + dw, top + dh}, clip);
        for (int py = i.top; py < i.bottom; ++py) {
            uint32_t* row = dst.pixmap->row(py);
            for (int px = i.left; px < i.right; ++px) {
                uint32_t s = 0;
                if (sampleSource(*from, mx, my, static_cast<size_t>(px - left),
                                 static_cast<size_t>(py - top), stretchMode, &s)) {
                    combineRow(row + px, &s, 1, pattern, rop);
                }
            }
        }
    }
}

} // namespace gdi

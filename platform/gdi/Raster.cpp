/*
 * Draws rectangles, lines and coverage masks straight into a canvas's pixmap. Fills and masks
 * intersect their area with each clip rectangle in turn and work row by row. drawLine walks its
 * points and hands them to stamp, which uses plot for thin pens and fillRectRop2 for wide ones.
 * The clip is the only bounds check, so it must lie within the pixmap. A canvas without a pixmap
 * draws nothing.
 */
#include "platform/gdi/Raster.h"

#include "platform/gdi/PixelOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

namespace gdi {

namespace {

// Dash patterns of one-pixel pens: alternating on and off run lengths.
std::span<const int> dashPattern(int penStyle) {
    static constexpr std::array<int, 2> kDash{18, 6};
    static constexpr std::array<int, 2> kDot{3, 3};
    static constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
    static constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};
    switch (penStyle) {
    case 1:
        return kDash;
    case 2:
        return kDot;
    case 3:
        return kDashDot;
    case 4:
        return kDashDotDot;
    default:
        return {};
    }
}

// Reduces step by the pattern's total length, then walks the runs, of which the even-numbered are
// on. With {18, 6}, step 20 leaves 2 after the first run and falls in the gap. An empty pattern
// would divide by zero, so callers test for it first.
bool dashOn(std::span<const int> pattern, int64_t step) {
    int period = 0;
    for (int run : pattern) {
        period += run;
    }
    int pos = static_cast<int>(step % period);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pos < pattern[i]) {
            return i % 2 == 0;
        }
        pos -= pattern[i];
    }
    return true;
}

// Whether a coordinate outside [lo, hi) can never come back, moving by dir (or standing still).
bool leftFor(int v, int lo, int hi, int dir, bool moving) {
    if (v < lo) {
        return !moving || dir < 0;
    }
    if (v >= hi) {
        return !moving || dir > 0;
    }
    return false;
}

void stamp(const Canvas& canvas, int x, int y, uint32_t pixel, const LineStyle& style) {
    if (style.width <= 1) {
        plot(canvas, x, y, pixel, style.rop2);
        return;
    }
    // Centres the square on the point, with the odd pixel of an even width going right and down:
    // width 4 at x = 10 covers 9 to 12.
    int left = x - (style.width - 1) / 2;
    int top = y - (style.width - 1) / 2;
    fillRectRop2(canvas, {left, top, left + style.width, top + style.width}, pixel, style.rop2);
}

} // namespace

void fillRect(const Canvas& canvas, const win::RECT& r, uint32_t pixel) {
    if (!canvas.pixmap) {
        return;
    }
    for (const auto& clip : canvas.clip->rects()) {
        win::RECT i = intersectRect(r, clip);
        for (int y = i.top; y < i.bottom; ++y) {
            uint32_t* row = canvas.pixmap->row(y);
            // The max keeps the range empty rather than reversed if the intersection's right edge
            // lies left of its left edge.
            std::fill(row + i.left, row + std::max(i.left, i.right), pixel);
        }
    }
}

void fillRectRop2(const Canvas& canvas, const win::RECT& r, uint32_t pixel, int rop2) {
    if (rop2 == 13) {
        fillRect(canvas, r, pixel);
        return;
    }
    if (!canvas.pixmap || rop2 == 11) { // R2_NOP
        return;
    }
    // The clip's rectangles must not overlap: a shared pixel would be combined twice, and an XOR
    // would cancel itself.
    for (const auto& clip : canvas.clip->rects()) {
        win::RECT i = intersectRect(r, clip);
        for (int y = i.top; y < i.bottom; ++y) {
            uint32_t* row = canvas.pixmap->row(y);
            for (int x = i.left; x < i.right; ++x) {
                row[x] = applyRop2(rop2, pixel, row[x]);
            }
        }
    }
}

void plot(const Canvas& canvas, int x, int y, uint32_t pixel, int rop2) {
    if (!canvas.pixmap || !canvas.clip->contains(x, y)) {
        return;
    }
    uint32_t& dst = canvas.pixmap->at(x, y);
    dst = rop2 == 13 ? pixel : applyRop2(rop2, pixel, dst);
}

void drawLine(const Canvas& canvas, win::POINT a, win::POINT b, const LineStyle& style) {
    if (!canvas.pixmap) {
        return;
    }
    std::span<const int> pattern =
        style.width <= 1 ? dashPattern(style.penStyle) : std::span<const int>{};
    // 64-bit error terms: coordinates from outside may be anywhere in the 32-bit range.
    int64_t dx = std::abs(int64_t{b.x} - a.x);
    // Kept negative so that a single error term, dx + dy, serves both axes in the loop.
    int64_t dy = -std::abs(int64_t{b.y} - a.y);
    int sx = a.x < b.x ? 1 : -1;
    int sy = a.y < b.y ? 1 : -1;
    int64_t err = dx + dy;
    int x = a.x;
    int y = a.y;
    // Both coordinates move monotonically, so once the line has left the clip's bounds on the
    // side it is heading to, no later pixel can be visible.
    int reach = style.width / 2 + 1;
    // Widened by the pen's reach, because a wide pen centred just outside the clip still paints
    // inside it.
    win::RECT box = canvas.clip->bounds();
    box = {box.left - reach, box.top - reach, box.right + reach, box.bottom + reach};
    int64_t step = 0;
    // A line that starts far outside starts over near the bounds, on the point of the ideal line
    // where it comes within reach; lines starting near the bounds keep their exact pixels.
    constexpr int64_t kNear = 1 << 16;
    auto distance = [](int v, int lo, int hi) {
        return v < lo ? int64_t{lo} - v : v >= hi ? int64_t{v} - hi + 1 : 0;
    };
    if (std::max(distance(x, box.left, box.right), distance(y, box.top, box.bottom)) > kNear) {
        double ex = static_cast<double>(b.x) - a.x, ey = static_cast<double>(b.y) - a.y;
        double t = 0;
        // Raises t to the fraction of the line at which this coordinate comes within half of kNear
        // of the box. The larger of the two axes' fractions wins, as both must be near. From
        // -132768 with delta 200000 and lo -32768, t is 0.5.
        auto enter = [&t](double from, double delta, double lo, double hi) {
            if (delta > 0 && from < lo) {
                t = std::max(t, (lo - from) / delta);
            } else if (delta < 0 && from > hi) {
                t = std::max(t, (from - hi) / -delta);
            }
        };
        enter(a.x, ex, box.left - kNear / 2.0, box.right + kNear / 2.0);
        enter(a.y, ey, box.top - kNear / 2.0, box.bottom + kNear / 2.0);
        if (t >= 1) {
            return; // it never comes near
        }
        win::POINT start{static_cast<int>(std::lround(a.x + ex * t)),
                         static_cast<int>(std::lround(a.y + ey * t))};
        // The walk moves one pixel along the longer axis on each pass, so the larger distance is
        // the number of steps skipped. Counting them keeps the dash pattern in phase.
        step = std::max(std::abs(int64_t{start.x} - a.x), std::abs(int64_t{start.y} - a.y));
        x = start.x;
        y = start.y;
        // Measured again from the rounded start, since the loop ends only on hitting b exactly and
        // the old slope could miss it.
        dx = std::abs(int64_t{b.x} - x);
        dy = -std::abs(int64_t{b.y} - y);
        err = dx + dy;
    }
    for (; x != b.x || y != b.y; ++step) {
        if (leftFor(x, box.left, box.right, sx, dx != 0) ||
            leftFor(y, box.top, box.bottom, sy, dy != 0)) {
            break;
        }
        if (pattern.empty() || dashOn(pattern, step)) {
            stamp(canvas, x, y, style.pixel, style);
        } else if (style.fillGaps) {
            plot(canvas, x, y, style.gapPixel, style.rop2);
        }
        // Both tests use the error from before either update, so one pass can move diagonally.
        // From (0, 0) to (3, 1) the error starts at 2 and the points drawn are (0, 0), (1, 0) and
        // (2, 1).
        int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void blendMask(const Canvas& canvas, int x, int y, int width, int height, const uint8_t* alpha,
               uint32_t colour, const win::RECT& within) {
    if (!canvas.pixmap || !alpha) {
        return;
    }
    win::RECT area = intersectRect({x, y, x + width, y + height}, within);
    for (const auto& clip : canvas.clip->rects()) {
        win::RECT i = intersectRect(area, clip);
        for (int py = i.top; py < i.bottom; ++py) {
            uint32_t* row = canvas.pixmap->row(py);
            // Mask offsets are taken from x and y, not from the clipped area, so a partly hidden
            // mask stays aligned. The mask has width bytes per row, without padding.
            const uint8_t* src = alpha + static_cast<size_t>(py - y) * width;
            for (int px = i.left; px < i.right; ++px) {
                row[px] = blend(row[px], colour, src[px - x]);
            }
        }
    }
}

} // namespace gdi

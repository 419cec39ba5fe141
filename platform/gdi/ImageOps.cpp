/*
 * Scales, blends and stamps images with straight alpha. Scaling maps each output pixel to a box of
 * source pixels. Blending and stamping both cut the image's rectangle by the caller's limit and by
 * each clip rectangle in turn, which keeps the source coordinates inside the image. A canvas
 * without a pixmap makes both do nothing.
 */
#include "platform/gdi/ImageOps.h"

#include "platform/gdi/PixelOps.h"

#include <algorithm>

namespace gdi {

namespace {

// Weights each colour by its alpha so that transparent pixels do not tint the result. For
// 0xFFFF0000 beside 0x0000FF00, a is 255, red is 65025 / 255 = 255, green is 0 and alpha is (255 +
// 1) / 2 = 128, giving 0x80FF0000.
uint32_t averageArea(const Pixmap& image, int x0, int x1, int y0, int y1) {
    uint64_t a = 0, r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            uint32_t p = image.at(x, y);
            uint32_t pa = p >> 24;
            a += pa;
            r += ((p >> 16) & 0xFF) * pa;
            g += ((p >> 8) & 0xFF) * pa;
            b += (p & 0xFF) * pa;
        }
    }
    uint64_t n = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
    // A fully transparent box has no weight to divide by, so it returns before channel is used.
    if (a == 0) {
        return 0;
    }
    auto channel = [a](uint64_t c) { return static_cast<uint32_t>((c + a / 2) / a); };
    uint32_t alpha = static_cast<uint32_t>((a + n / 2) / n);
    return (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// Calls f with a reference to the target pixel, the source pixel's value and the target
// coordinates.
template <class F>
void forEachVisible(const Canvas& canvas, int x, int y, const Pixmap& image,
                    const win::RECT& within, F f) {
    if (!canvas.pixmap) {
        return;
    }
    win::RECT area = intersectRect({x, y, x + image.width(), y + image.height()}, within);
    for (const auto& clip : canvas.clip->rects()) {
        win::RECT i = intersectRect(area, clip);
        for (int py = i.top; py < i.bottom; ++py) {
            uint32_t* row = canvas.pixmap->row(py);
            const uint32_t* src = image.row(py - y);
            for (int px = i.left; px < i.right; ++px) {
                f(row[px], src[px - x], px, py);
            }
        }
    }
}

} // namespace

Pixmap scaleImage(const Pixmap& image, int width, int height) {
    Pixmap out(width, height, 0);
    if (out.empty() || image.empty()) {
        return out;
    }
    for (int y = 0; y < out.height(); ++y) {
        // Neighbouring boxes meet without gaps: 5 rows shrunk to 2 give rows 0-1 and 2-4. The
        // products are 64-bit so that large sizes do not overflow.
        int y0 = static_cast<int>(int64_t{y} * image.height() / height);
        // When enlarging, the division can give an empty box (16 to 32, y = 0: 0 to 0), so at
        // least one row is taken.
        int y1 = std::max(y0 + 1, static_cast<int>(int64_t{y + 1} * image.height() / height));
        for (int x = 0; x < out.width(); ++x) {
            int x0 = static_cast<int>(int64_t{x} * image.width() / width);
            int x1 = std::max(x0 + 1, static_cast<int>(int64_t{x + 1} * image.width() / width));
            out.at(x, y) = (x1 - x0 == 1 && y1 - y0 == 1) ? image.at(x0, y0)
                                                          : averageArea(image, x0, x1, y0, y1);
        }
    }
    return out;
}

void blendImage(const Canvas& canvas, int x, int y, const Pixmap& image, const win::RECT& within) {
    if (!canvas.pixmap) {
        return;
    }
    win::RECT area = intersectRect({x, y, x + image.width(), y + image.height()}, within);
    // The clip rectangles must not overlap, or translucent pixels in the shared part would be
    // blended twice.
    for (const auto& clip : canvas.clip->rects()) {
        win::RECT i = intersectRect(area, clip);
        for (int py = i.top; py < i.bottom; ++py) {
            uint32_t* dst = canvas.pixmap->row(py) + i.left;
            const uint32_t* src = image.row(py - y) + (i.left - x);
            for (int n = 0; n < i.right - i.left; ++n) {
                uint32_t a = src[n] >> 24;
                if (a != 0) {
                    dst[n] = blend(dst[n], src[n], a);
                }
            }
        }
    }
}

bool inShape(uint32_t pixel, Shape rule) {
    if ((pixel >> 24) < 128) {
        return false;
    }
    if (rule == Shape::Covered) {
        return true;
    }
    uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // The weights add up to 1000, so this tests luminance below 192 without dividing. White gives
    // 255000 and drops out; pure red gives 76245 and stays.
    return 299 * r + 587 * g + 114 * b < 1000 * 192;
}

void paintShape(const Canvas& canvas, int x, int y, const Pixmap& image, Shape rule,
                uint32_t colour, const win::RECT& within, bool everyOther) {
    forEachVisible(canvas, x, y, image, within, [&](uint32_t& dst, uint32_t src, int px, int py) {
        // The parity uses target coordinates, so the pattern lines up between images painted side
        // by side.
        if (inShape(src, rule) && (!everyOther || (px + py) % 2 == 0)) {
            dst = colour | kOpaque;
        }
    });
}

} // namespace gdi

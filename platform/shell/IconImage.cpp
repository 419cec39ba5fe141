/*
 * Resizes a picture by giving each target pixel a block of source pixels and averaging that block.
 * scaleIcon finds the block with cover, adds its pixels to a Sum and stores the mean. When the
 * target is larger, the blocks are single pixels, some of them used more than once.
 */
#include "platform/shell/IconImage.h"

#include <algorithm>

namespace win::shell {

namespace {

struct Sum {
    uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;

    void add(uint32_t p) {
        const uint64_t alpha = p >> 24;
        a += alpha;
        r += alpha * ((p >> 16) & 0xFF);
        g += alpha * ((p >> 8) & 0xFF);
        b += alpha * (p & 0xFF);
        ++n;
    }

    // Colours are divided by the alpha total and alpha by the pixel count, rounded to nearest.
    // Opaque red and a fully transparent pixel give a = 255 and n = 2, so alpha becomes 128 and
    // red stays 255: 0x80FF0000.
    uint32_t pixel() const {
        if (a == 0) {
            return 0;
        }
        const auto half = a / 2;
        const auto alpha = static_cast<uint32_t>((a + n / 2) / n);
        return (alpha << 24) | static_cast<uint32_t>((r + half) / a) << 16 |
               static_cast<uint32_t>((g + half) / a) << 8 | static_cast<uint32_t>((b + half) / a);
    }
};

// The source range [first, last) that target cell i of count covers, never empty.
std::pair<int, int> cover(int i, int count, int sourceCount) {
    // Four source pixels onto three cells give [0,1), [1,2) and [2,4); two onto four give [0,1)
    // twice, then [1,2) twice. The product is 64-bit so that it cannot overflow.
    const int first = static_cast<int>(static_cast<int64_t>(i) * sourceCount / count);
    const int last = static_cast<int>(static_cast<int64_t>(i + 1) * sourceCount / count);
    return {first, std::max(last, first + 1)};
}

} // namespace

IconImage scaleIcon(const IconImage& source, int width, int height) {
    IconImage out{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    if (source.width == width && source.height == height) {
        out.argb = source.argb;
        return out;
    }
    for (int y = 0; y < height; ++y) {
        const auto [y0, y1] = cover(y, height, source.height);
        for (int x = 0; x < width; ++x) {
            const auto [x0, x1] = cover(x, width, source.width);
            Sum sum;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    sum.add(source.at(sx, sy));
                }
            }
            out.argb[static_cast<size_t>(y) * width + x] = sum.pixel();
        }
    }
    return out;
}

} // namespace win::shell

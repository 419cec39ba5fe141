/*
 * Writes icon pictures and .ico files byte by byte, so that tests know where each field lies and
 * can damage it. patternIcon supplies the pixels, dibPicture or pngPicture encodes them, and
 * icoFile puts the encoded pictures behind a directory. The bitmap path first collects a palette
 * for depths up to 8, then writes each pixel into the colour rows and, where alpha is 0, into the
 * mask. Numbers are stored low byte first.
 */
#include "platform/shell/tests/IconFixtures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <stdexcept>

namespace win::shell::test {

namespace {

// Only the low 16 bits of v are stored. An offset past the end throws from at() instead of writing
// outside the buffer.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b.at(at) = static_cast<uint8_t>(v);
    b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}

// Collects the distinct colours in order of first appearance, without their alpha. Transparent
// pixels are left out, since the mask describes them and they would use up an entry: two colours
// just fill the 2 places of a 1-bit palette.
std::vector<uint32_t> paletteOf(const IconImage& image, int bits) {
    std::vector<uint32_t> palette;
    for (uint32_t p : image.argb) {
        const uint32_t rgb = p & 0xFFFFFF;
        if ((p >> 24) != 0 && std::find(palette.begin(), palette.end(), rgb) == palette.end()) {
            palette.push_back(rgb);
        }
    }
    if (palette.size() > (size_t{1} << bits)) {
        throw std::invalid_argument("too many colours for the depth");
    }
    return palette;
}

void putPixel(std::vector<uint8_t>& b, size_t row, int x, int bits, uint32_t p,
              const std::vector<uint32_t>& palette) {
    // Whole-byte depths store blue, green, red and, at 32 bits, alpha, which is the order of p's
    // bytes from the lowest up.
    if (bits >= 24) {
        for (int i = 0; i < bits / 8; ++i) {
            b[row + static_cast<size_t>(x) * (bits / 8) + i] = static_cast<uint8_t>(p >> (8 * i));
        }
        return;
    }
    const auto found = std::find(palette.begin(), palette.end(), p & 0xFFFFFF);
    // A transparent pixel's colour may be absent from the palette; it takes index 0 and the mask
    // hides it.
    const auto index = static_cast<unsigned>(found == palette.end() ? 0 : found - palette.begin());
    const size_t bit = static_cast<size_t>(x) * bits;
    // The leftmost pixel takes the highest bits. At 4 bits, x = 3 starts at bit 12: byte 1, shift
    // 8 - 4 - 4 = 0, the low half. The OR needs a zeroed buffer and one write per pixel.
    b[row + bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
}

} // namespace

IconImage patternIcon(int side, uint32_t ink, uint32_t paper) {
    IconImage image{side, side, std::vector<uint32_t>(static_cast<size_t>(side) * side)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint32_t p = ((x / 2 + y) % 3 == 0) ? ink : paper;
            // For side 16 this clears x + y < 5, which is 15 pixels.
            if (x + y < side / 3) {
                p = 0; // transparent corner
            }
            image.argb[static_cast<size_t>(y) * side + x] = p;
        }
    }
    return image;
}

std::vector<uint8_t> dibPicture(const IconImage& image, int bits) {
    const auto palette = bits <= 8 ? paletteOf(image, bits) : std::vector<uint32_t>{};
    const size_t paletteBytes = bits <= 8 ? (size_t{1} << bits) * 4 : 0;
    // Rows are padded to 4 bytes: 16 pixels at 4 bits are 64 bits, (64 + 31) / 32 = 2 words, 8
    // bytes. The mask rows follow the same rule at 1 bit per pixel.
    const size_t stride = ((static_cast<size_t>(image.width) * bits + 31) / 32) * 4;
    const size_t maskStride = ((static_cast<size_t>(image.width) + 31) / 32) * 4;
    const size_t colours = 40 + paletteBytes;
    const size_t mask = colours + stride * image.height;
    std::vector<uint8_t> b(mask + maskStride * image.height);
    put32(b, 0, 40);
    put32(b, 4, static_cast<uint32_t>(image.width));
    // An icon's bitmap height counts the colour rows and the mask rows, hence twice the picture's
    // height.
    put32(b, 8, static_cast<uint32_t>(image.height * 2));
    put16(b, 12, 1);
    put16(b, 14, static_cast<uint32_t>(bits));
    for (size_t i = 0; i < palette.size(); ++i) {
        put32(b, 40 + 4 * i, palette[i]);
    }
    for (int y = 0; y < image.height; ++y) {
        // Bitmap rows are stored bottom up: in a 16 pixel picture y = 0 goes to row 15, in the
        // colours and in the mask.
        const size_t row = static_cast<size_t>(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.at(x, y);
            putPixel(b, colours + row * stride, x, bits, p, palette);
            if ((p >> 24) == 0) {
                b[mask + row * maskStride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return b;
}

std::vector<uint8_t> pngPicture(const IconImage& image) {
    // The surface uses these pixels in place and does not own them, so the copy must outlive it.
    // SDL also wants a pointer it may write through.
    std::vector<uint32_t> pixels = image.argb;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    // Test pictures are tiny: a fixed buffer holds any of them.
    std::vector<uint8_t> out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    const int result = IMG_SavePNG_RW(surface, rw, 0);
    // The position after saving is the length of the PNG. It has to be read before the stream is
    // closed, and the 0 passed to the save call keeps the stream open until then.
    const Sint64 written = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    if (result != 0 || written <= 0) {
        throw std::runtime_error("PNG encoding failed");
    }
    out.resize(static_cast<size_t>(written));
    return out;
}

std::vector<uint8_t> icoFile(const std::vector<IcoEntry>& entries) {
    std::vector<uint8_t> b(6 + 16 * entries.size());
    put16(b, 2, 1);
    put16(b, 4, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const IcoEntry& e = entries[i];
        const size_t at = 6 + 16 * i;
        b[at] = static_cast<uint8_t>(e.side);
        b[at + 1] = static_cast<uint8_t>(e.side);
        put16(b, at + 4, 1);
        put16(b, at + 6, static_cast<uint32_t>(e.bits));
        put32(b, at + 8, static_cast<uint32_t>(e.data.size()));
        // The buffer's current end is where this entry's data will start, so the offset must be
        // taken before the insert. With two entries the first picture starts at 6 + 32 = 38.
        put32(b, at + 12, static_cast<uint32_t>(b.size()));
        b.insert(b.end(), e.data.begin(), e.data.end());
    }
    return b;
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
    }
}

uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    // Each byte is widened before the shift; left as an int, a top byte of 0x80 or more would not
    // fit when shifted by 24.
    return static_cast<uint32_t>(b.at(at)) | static_cast<uint32_t>(b.at(at + 1)) << 8 |
           static_cast<uint32_t>(b.at(at + 2)) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}

} // namespace win::shell::test

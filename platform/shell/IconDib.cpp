/*
 * Turns an icon's bitmap into ARGB pixels, top row first. Header, palette, colour rows and mask
 * rows follow each other in the data, and each part is found from the sizes of those before it, so
 * readHeader() must check them before anything else is read. The colours are then read row by row,
 * and applyMask() settles transparency unless the picture brings its own alpha.
 */
#include "platform/shell/IconDecode.h"

#include <array>

namespace win::shell {

namespace {

struct DibHeader {
    uint32_t headerSize = 0;
    int width = 0;
    int height = 0; // colour rows only, the mask rows taken off
    int bits = 0;
    size_t paletteCount = 0;
};

// Rows are padded to whole groups of 4 bytes: 5 pixels at 24 bits take 15 bytes and are stored in
// 16.
size_t rowBytes(int width, int bits) {
    return ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
}

DibHeader readHeader(const ByteView& data) {
    DibHeader h;
    h.headerSize = data.u32(0, "bitmap header size");
    // The fields read below all lie in the first 40 bytes. A longer header is accepted, and the
    // palette then starts after its full length.
    if (h.headerSize < 40 || h.headerSize > data.size()) {
        fail("bitmap header size", 0);
    }
    const int32_t width = data.i32(4, "bitmap width");
    const int32_t fullHeight = data.i32(8, "bitmap height");
    if (width <= 0 || width > kMaxIconSide) {
        fail("bitmap width", 4);
    }
    // The stored height covers colour and mask rows, so a 32-pixel icon says 64 and an odd value
    // cannot be halved. Negative heights are refused.
    if (fullHeight <= 0 || fullHeight % 2 != 0 || fullHeight / 2 > kMaxIconSide) {
        fail("bitmap height", 8);
    }
    h.width = width;
    h.height = fullHeight / 2;
    h.bits = data.u16(14, "bitmap bit count");
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24 && h.bits != 32) {
        fail("bitmap bit count", 14);
    }
    const uint32_t compression = data.u32(16, "bitmap compression");
    if (compression != 0 && !(compression == 3 && h.bits == 32)) {
        fail("bitmap compression", 16);
    }
    if (h.bits <= 8) {
        const uint32_t used = data.u32(32, "bitmap palette count");
        const size_t full = size_t{1} << h.bits;
        if (used > full) {
            fail("bitmap palette count", 32);
        }
        // Zero stands for a full palette, which is 16 colours at 4 bits.
        h.paletteCount = used == 0 ? full : used;
    }
    return h;
}

// Index of pixel x in a palette row of the given depth.
unsigned paletteIndex(std::span<const uint8_t> row, int x, int bits) {
    // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 starts at bit 12,
    // so byte 1 is read with shift 0, which gives its low half.
    const size_t bit = static_cast<size_t>(x) * bits;
    const unsigned byte = row[bit / 8];
    const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
    return (byte >> shift) & ((1u << bits) - 1);
}

// Bytes are stored blue first. Only 32-bit pixels bring an alpha of their own; the others come out
// opaque. rowOffset serves just to say where a bad index was met.
uint32_t colourAt(std::span<const uint8_t> row, int x, int bits,
                  const std::vector<uint32_t>& palette, size_t rowOffset) {
    if (bits == 32) {
        const auto* p = &row[static_cast<size_t>(x) * 4];
        return static_cast<uint32_t>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
    if (bits == 24) {
        const auto* p = &row[static_cast<size_t>(x) * 3];
        return 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
    }
    const unsigned index = paletteIndex(row, x, bits);
    // A palette may be shorter than its depth allows, so an index that fits the bits can still lie
    // past its end.
    if (index >= palette.size()) {
        fail("bitmap palette index", rowOffset);
    }
    return palette[index];
}

std::vector<uint32_t> readPalette(const ByteView& data, const DibHeader& h) {
    std::vector<uint32_t> palette(h.paletteCount);
    for (size_t i = 0; i < h.paletteCount; ++i) {
        // The fourth byte of a palette entry is not a colour, so it is replaced by full alpha.
        palette[i] = 0xFF000000u | (data.u32(h.headerSize + i * 4, "bitmap palette") & 0xFFFFFF);
    }
    return palette;
}

// A set mask bit makes the pixel transparent. Where the colour bits under a set mask bit are
// not black the file asks for the screen to be inverted there, which alpha cannot express; such
// pixels are left transparent too.
void applyMask(const ByteView& data, size_t maskOffset, IconImage& image) {
    const size_t stride = rowBytes(image.width, 1);
    for (int y = 0; y < image.height; ++y) {
        // Rows are stored bottom up: at height 32, y = 0 reads stored row 31.
        const size_t offset = maskOffset + static_cast<size_t>(image.height - 1 - y) * stride;
        const auto row = data.slice(offset, stride, "icon mask").bytes();
        for (int x = 0; x < image.width; ++x) {
            auto& pixel = image.argb[static_cast<size_t>(y) * image.width + x];
            // Pixels that stay are forced opaque, because a 32-bit picture gets here only when all
            // its alpha bytes are zero and would otherwise be invisible.
            pixel = paletteIndex(row, x, 1) != 0 ? 0 : (pixel | 0xFF000000u);
        }
    }
}

} // namespace

IconImage decodeIconDib(const ByteView& data) {
    const DibHeader h = readHeader(data);
    const std::vector<uint32_t> palette =
        h.bits <= 8 ? readPalette(data, h) : std::vector<uint32_t>{};
    const size_t colourOffset = h.headerSize + h.paletteCount * 4;
    const size_t stride = rowBytes(h.width, h.bits);
    // Checked before the pixels are allocated, so truncated data fails early.
    data.require(colourOffset, stride * h.height, "bitmap colour rows");

    IconImage image{h.width, h.height,
                    std::vector<uint32_t>(static_cast<size_t>(h.width) * h.height)};
    // Tells something only at 32 bits, since colourAt() gives other depths full alpha; hence the
    // test of both below.
    bool anyAlpha = false;
    for (int y = 0; y < h.height; ++y) {
        const size_t offset = colourOffset + static_cast<size_t>(h.height - 1 - y) * stride;
        const auto row = data.slice(offset, stride, "bitmap colour rows").bytes();
        for (int x = 0; x < h.width; ++x) {
            const uint32_t c = colourAt(row, x, h.bits, palette, offset);
            anyAlpha |= (c >> 24) != 0;
            image.argb[static_cast<size_t>(y) * h.width + x] = c;
        }
    }
    // A 32-bit picture with real alpha is drawn by its alpha alone; some writers leave its
    // mask out altogether.
    if (h.bits == 32 && anyAlpha) {
        return image;
    }
    // The mask starts right after the last colour row. A picture that gets this far must have one,
    // as a missing mask row raises an error.
    applyMask(data, colourOffset + stride * h.height, image);
    return image;
}

} // namespace win::shell

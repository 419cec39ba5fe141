/*
 * Turns PNG and SVG data into IconImage pixels through SDL_image. Both decoders limit the size
 * before they call the library, wrap the memory in an SDL stream, and pass the surface to
 * fromSurface, which checks it and copies the pixels out. decodeIconPicture serves stored pictures
 * and sends anything without a PNG signature to the bitmap decoder.
 */
#include "platform/shell/IconDecode.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <array>
#include <memory>

namespace win::shell {

namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its numbers high byte first, unlike the fields read with u32: the bytes 00 00 00 0D
// give 13.
uint32_t bigEndian(const ByteView& data, size_t offset, const char* what) {
    const auto b = data.slice(offset, 4, what).bytes();
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
           static_cast<uint32_t>(b[2]) << 8 | b[3];
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

bool isPng(const ByteView& data) {
    if (data.size() < kSignature.size()) {
        return false;
    }
    const auto b = data.bytes();
    return std::equal(kSignature.begin(), kSignature.end(), b.begin());
}

namespace {

// Takes ownership of the surface, so it is freed on every way out. A null surface, from a failed
// load, is reported here under what.
IconImage fromSurface(Surface loaded, const char* what) {
    if (!loaded) {
        fail(what, 0);
    }
    // In ARGB8888 each pixel, read as a 32-bit number, is 0xAARRGGBB, as IconImage keeps it.
    Surface argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        fail(what, 0);
    }
    IconImage image{argb->w, argb->h,
                    std::vector<uint32_t>(static_cast<size_t>(argb->w) * argb->h)};
    const auto* pixels = static_cast<const uint8_t*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are copied one by one because pitch is in bytes and may include padding.
        const auto* row =
            reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, image.argb.begin() + static_cast<ptrdiff_t>(y) * argb->w);
    }
    return image;
}

} // namespace

IconImage renderIconSvg(const ByteView& data, int side) {
    if (side <= 0 || side > kMaxIconSide) {
        fail("SVG size", 0);
    }
    const auto bytes = data.bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Loading leaves the stream open, hence the SDL_RWclose below.
    Surface loaded(rw && IMG_isSVG(rw) ? IMG_LoadSizedSVG_RW(rw, side, side) : nullptr);
    if (rw) {
        SDL_RWclose(rw);
    }
    IconImage image = fromSurface(std::move(loaded), "SVG data");
    // A drawing that comes out at another size is refused, so the result is exactly side by side.
    if (image.width != side || image.height != side) {
        fail("SVG size", 0);
    }
    return image;
}

IconImage decodeIconPng(const ByteView& data) {
    if (!isPng(data)) {
        fail("PNG signature", 0);
    }
    // The first chunk must be IHDR; its size fields bound what the decoder may allocate.
    if (bigEndian(data, 8, "PNG header chunk") != 13 ||
        data.u32(12, "PNG header chunk") != 0x52444849) {
        fail("PNG header chunk", 8);
    }
    const uint32_t width = bigEndian(data, 16, "PNG width");
    const uint32_t height = bigEndian(data, 20, "PNG height");
    // Compared as unsigned, so a huge value cannot pass as a negative one.
    if (width == 0 || width > kMaxIconSide) {
        fail("PNG width", 16);
    }
    if (height == 0 || height > kMaxIconSide) {
        fail("PNG height", 20);
    }
    const auto bytes = data.bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface loaded(rw ? IMG_Load_RW(rw, 0) : nullptr);
    if (rw) {
        SDL_RWclose(rw);
    }
    IconImage image = fromSurface(std::move(loaded), "PNG data");
    // The limits were tested on the header's figures, so the decoded size has to agree with them.
    if (image.width != static_cast<int>(width) || image.height != static_cast<int>(height)) {
        fail("PNG data", 0);
    }
    return image;
}

IconImage decodeIconPicture(const ByteView& data) {
    return isPng(data) ? decodeIconPng(data) : decodeIconDib(data);
}

} // namespace win::shell

/*
 * Turns encoded pictures into 0xAARRGGBB pixmaps through SDL_image and writes pixmaps back out.
 * File and memory input both become an SDL_RWops that decode consumes, and fromSurface then
 * converts the result and works out its alpha. Failures come back as null pixels or false, not as
 * exceptions.
 */
#include "platform/gdi/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

// Takes ownership of loaded, so the surface is freed on the early returns too.
DecodedImage fromSurface(SDL_Surface* loaded, bool icon) {
    DecodedImage out;
    SurfacePtr raw(loaded);
    if (!raw || !Pixmap::sizeAllowed(raw->w, raw->h)) {
        return out;
    }
    // Converting also turns a GIF's transparent colour key into alpha.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        return out;
    }
    // Asked of the original surface: a palette image with a colour key has no alpha format, and
    // without this test its transparent pixels would be forced opaque below.
    bool keyed = SDL_HasColorKey(raw.get()) == SDL_TRUE;
    bool alphaFormat = SDL_ISPIXELFORMAT_ALPHA(raw->format->format) || keyed;
    auto pixels = std::make_shared<Pixmap>(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Rows start pitch bytes apart, which can be more than width * 4, so the step is made in
        // bytes before the cast.
        const auto* src = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
        uint32_t* dst = pixels->row(y);
        for (int x = 0; x < argb->w; ++x) {
            dst[x] = alphaFormat ? src[x] : (src[x] | 0xFF000000u);
        }
    }
    // An alpha format alone is not enough: a PNG whose alpha channel is 0xFF throughout reports
    // false.
    out.hasAlpha =
        alphaFormat &&
        std::any_of(pixels->data(), pixels->data() + static_cast<size_t>(argb->w) * argb->h,
                    [](uint32_t p) { return (p >> 24) != 0xFF; });
    out.pixels = std::move(pixels);
    out.icon = icon;
    return out;
}

DecodedImage decode(SDL_RWops* rw) {
    if (!rw) {
        return {};
    }
    // Has to come before the load, because the 1 passed to IMG_Load_RW closes rw. The test puts
    // the stream position back, so loading starts from the beginning.
    bool icon = IMG_isICO(rw) != 0;
    return fromSurface(IMG_Load_RW(rw, 1), icon);
}

// The surface borrows the pixmap's memory, so the pixmap must outlive it. The const_cast holds
// only as long as callers just read, as the two save functions do.
SurfacePtr wrap(const Pixmap& pixmap) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixmap.data()), pixmap.width(), pixmap.height(), 32,
        pixmap.width() * 4, SDL_PIXELFORMAT_ARGB8888));
}

} // namespace

DecodedImage decodeImageFile(const std::string& path) {
    return decode(SDL_RWFromFile(path.c_str(), "rb"));
}

DecodedImage decodeImage(const void* data, size_t size) {
    // SDL takes the length as an int, so a larger size would change value in the cast below.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        return {};
    }
    return decode(SDL_RWFromConstMem(data, static_cast<int>(size)));
}

bool savePng(const Pixmap& pixmap, const std::string& path) {
    SurfacePtr surface = wrap(pixmap);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

bool saveJpeg(const Pixmap& pixmap, const std::string& path, int quality) {
    SurfacePtr surface = wrap(pixmap);
    return surface && IMG_SaveJPG(surface.get(), path.c_str(), std::clamp(quality, 1, 100)) == 0;
}

} // namespace gdi

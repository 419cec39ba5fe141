/*
 * Opens each combination of file, size and style once and hands out raw pointers that the map here
 * owns, so callers must not close them.
 */
#include "platform/gdi/FontFaces.h"

#include <SDL_ttf.h>
#include <map>
#include <memory>
#include <tuple>

namespace gdi {

namespace {

struct CloseFace {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using FaceKey = std::tuple<std::string, int, int>;

std::map<FaceKey, std::unique_ptr<TTF_Font, CloseFace>>& faces() {
    static std::map<FaceKey, std::unique_ptr<TTF_Font, CloseFace>> open;
    return open;
}

} // namespace

TTF_Font* openFace(const std::string& path, int pixelSize, int style) {
    if (path.empty() || pixelSize < 1 || pixelSize > 2048) {
        return nullptr;
    }
    // A failed start of SDL_ttf is not remembered, so the next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return nullptr;
    }
    FaceKey key{path, pixelSize, style};
    auto it = faces().find(key);
    if (it != faces().end()) {
        return it->second.get();
    }
    // SDL_ttf's point size at its default 72 dpi is the em size in pixels.
    TTF_Font* face = TTF_OpenFont(path.c_str(), pixelSize);
    if (face) {
        TTF_SetFontStyle(face, style);
    }
    // A null face is stored too, so a file that failed to open is not tried again.
    faces().emplace(key, face);
    return face;
}

} // namespace gdi

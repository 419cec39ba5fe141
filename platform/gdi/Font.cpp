/*
 * Turns a font request into a shared object with an open face and filled metrics, then measures
 * and renders text with it. A request goes through the font map, the file resolver, the choice of
 * a pixel size and the face cache; the metrics come last because they are measured with the opened
 * face. Rendered masks are kept per font in a list ordered by use, with a hash index into its
 * nodes, and both must change together.
 */
#include "platform/gdi/Font.h"

#include "platform/gdi/FontFaces.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <map>

namespace gdi {

namespace {

// Lowercasing the name and reducing the flags to 0 or 1 lets equal requests meet: "Arial" and
// "ARIAL" at height -13, weight 400 and no flags both give "arial|-13|400|000".
std::string cacheKey(const win::LOGFONTA& lf) {
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, win::LF_FACESIZE));
    std::transform(face.begin(), face.end(), face.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return face + '|' + std::to_string(lf.lfHeight) + '|' + std::to_string(lf.lfWeight) + '|' +
           std::to_string(lf.lfItalic != 0) + std::to_string(lf.lfUnderline != 0) +
           std::to_string(lf.lfStrikeOut != 0);
}

int faceHeight(const std::string& path, int size, int style) {
    TTF_Font* face = openFace(path, size, style);
    return face ? TTF_FontHeight(face) : 0;
}

// The largest pixel size whose cell height (ascent + descent) does not exceed cellHeight.
int sizeForCellHeight(const std::string& path, int cellHeight, int style) {
    int probe = faceHeight(path, cellHeight, style);
    // Covers a file that does not open and a height above the 2048 openFace accepts; the
    // constructor clamps the latter afterwards.
    if (probe <= 0) {
        return cellHeight;
    }
    // Scales by the measured ratio: a cell of 16 that probes at 19 gives 256 / 19 = 13. Rounding
    // makes this only a first guess, so the loops below correct it both ways.
    int size = std::max(1, cellHeight * cellHeight / probe);
    while (size > 1 && faceHeight(path, size, style) > cellHeight) {
        --size;
    }
    // The test for > 0 ends the climb when the next size cannot be opened, since a height of 0
    // would otherwise count as fitting.
    while (faceHeight(path, size + 1, style) > 0 &&
           faceHeight(path, size + 1, style) <= cellHeight) {
        ++size;
    }
    return size;
}

} // namespace

std::shared_ptr<Font> Font::resolve(const win::LOGFONTA& logFont) {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    std::string key = cacheKey(logFont);
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        return it->second;
    }
    // A font without a usable face is stored as well, so the same request does not search again.
    auto font = std::make_shared<Font>(logFont);
    fonts.emplace(key, font);
    return font;
}

Font::Font(const win::LOGFONTA& logFont) {
    faceName_.assign(logFont.lfFaceName, strnlen(logFont.lfFaceName, win::LF_FACESIZE));
    bool italic = logFont.lfItalic != 0;
    FaceFile file = resolveFace(faceName_, logFont.lfWeight, italic);
    family_ = file.family;
    if (faceName_.empty()) {
        faceName_ = family_;
    }
    // Only what the chosen file lacks is synthesised, so a file that is already bold is not
    // emboldened twice.
    int style = (file.needsBold ? TTF_STYLE_BOLD : 0) | (file.needsItalic ? TTF_STYLE_ITALIC : 0);
    if (logFont.lfHeight < 0) {
        pixelSize_ = -logFont.lfHeight;
    } else if (logFont.lfHeight > 0) {
        pixelSize_ = sizeForCellHeight(file.path, logFont.lfHeight, style);
    } else {
        pixelSize_ = win::pointsToPixels(8);
    }
    // Same range as openFace accepts, so the size alone cannot make it return null.
    pixelSize_ = std::clamp(pixelSize_, 1, 2048);
    ttf_ = openFace(file.path, pixelSize_, style);
    loadMetrics(logFont);
}

void Font::loadMetrics(const win::LOGFONTA& logFont) {
    win::TEXTMETRICA& tm = metrics_;
    // Reports the weight asked for, even when the file found has another.
    tm.tmWeight = logFont.lfWeight > 0 ? logFont.lfWeight : win::FW_NORMAL;
    tm.tmItalic = logFont.lfItalic ? 1 : 0;
    tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
    tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = win::logicalDpi();
    if (!ttf_) {
        // No usable face: keep layouts sane with an estimate and draw nothing.
        tm.tmAscent = pixelSize_;
        // A pixel size of 12 gives ascent 12, descent 3 and height 15.
        tm.tmDescent = pixelSize_ / 4;
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
        tm.tmAveCharWidth = std::max(1, pixelSize_ / 2);
        tm.tmMaxCharWidth = pixelSize_;
        return;
    }
    // Rendered runs are TTF_FontHeight tall with the baseline at the ascent; the descent is the
    // rest, so ascent + descent is the cell height as the system reports it.
    tm.tmHeight = TTF_FontHeight(ttf_);
    tm.tmAscent = std::min(TTF_FontAscent(ttf_), tm.tmHeight);
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - pixelSize_);
    tm.tmExternalLeading = std::max(0, TTF_FontLineSkip(ttf_) - tm.tmHeight);
    int letters = measure("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").cx;
    // Adding half of 52 rounds to nearest: a total of 340 gives 366 / 52 = 7, where plain division
    // would give 6.
    tm.tmAveCharWidth = (letters + 26) / 52;
    tm.tmMaxCharWidth = std::max(measure("W").cx, measure("M").cx);
    tm.tmPitchAndFamily = TTF_FontFaceIsFixedWidth(ttf_) ? win::FF_MODERN : win::FF_SWISS;
}

win::SIZE Font::measure(std::string_view text) const {
    win::SIZE size{0, metrics_.tmHeight};
    if (!ttf_ || text.empty()) {
        return size;
    }
    // A string_view need not end in a zero byte, which the C call requires.
    std::string run(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(ttf_, run.c_str(), &w, &h) == 0) {
        size.cx = w;
    }
    return size;
}

std::shared_ptr<const TextMask> Font::render(std::string_view text) const {
    std::string run(text);
    auto hit = index_.find(run);
    if (hit != index_.end()) {
        // Splicing moves the node without invalidating its iterator, so the index entry stays
        // correct.
        recent_.splice(recent_.begin(), recent_, hit->second);
        return hit->second->second;
    }
    auto mask = std::make_shared<TextMask>();
    // Text that yields no surface still gets a mask, with zero width and the font's height.
    mask->height = metrics_.tmHeight;
    SDL_Surface* surface = nullptr;
    if (ttf_ && !run.empty() && run.find('\0') == std::string::npos) {
        surface = TTF_RenderUTF8_Blended(ttf_, run.c_str(), SDL_Color{255, 255, 255, 255});
    }
    if (surface && surface->format->BytesPerPixel == 4) {
        mask->width = surface->w;
        mask->height = surface->h;
        mask->alpha.resize(static_cast<size_t>(surface->w) * surface->h);
        uint32_t ashift = surface->format->Ashift;
        for (int y = 0; y < surface->h; ++y) {
            // Rows are stepped by pitch because a surface may pad them; the mask itself is packed.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                mask->alpha[static_cast<size_t>(y) * surface->w + x] =
                    static_cast<uint8_t>(row[x] >> ashift);
            }
        }
    }
    SDL_FreeSurface(surface);
    recent_.emplace_front(run, mask);
    index_[run] = recent_.begin();
    if (recent_.size() > kCacheSize) {
        // The index entry goes first, as its key is read from the node about to be dropped.
        index_.erase(recent_.back().first);
        recent_.pop_back();
    }
    return mask;
}

} // namespace gdi

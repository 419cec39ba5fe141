#pragma once
// A font as drawn: a TrueType face at a pixel size, with the metrics GetTextMetricsA reports,
// measuring, and rendering of UTF-8 runs to coverage masks. Fonts are shared by every LOGFONTA
// that asks for the same thing; faces are opened once per (file, pixel size, style).

#include "platform/gdi/GdiDefs.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace gdi {

// Coverage of a rendered run, one byte per pixel, rows top to bottom; height is the font's.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

class Font {
public:
    static std::shared_ptr<Font> resolve(const win::LOGFONTA& logFont);

    Font(const win::LOGFONTA& logFont);

    // The face as asked for (GetTextFaceA), or the family found when none was asked.
    const std::string& faceName() const { return faceName_; }
    const std::string& family() const { return family_; }
    bool usable() const { return ttf_ != nullptr; }
    int pixelSize() const { return pixelSize_; }
    const win::TEXTMETRICA& metrics() const { return metrics_; }
    int height() const { return metrics_.tmHeight; }
    int ascent() const { return metrics_.tmAscent; }
    bool underline() const { return metrics_.tmUnderlined != 0; }
    bool strikeOut() const { return metrics_.tmStruckOut != 0; }

    // Width and height of a run; the height is the font's even for empty text.
    win::SIZE measure(std::string_view text) const;
    // Coverage of a run; shared with later calls for the same text.
    std::shared_ptr<const TextMask> render(std::string_view text) const;

private:
    void loadMetrics(const win::LOGFONTA& logFont);

    std::string faceName_;
    std::string family_;
    TTF_Font* ttf_ = nullptr; // owned by the face cache
    int pixelSize_ = 0;
    win::TEXTMETRICA metrics_;

    // Recently rendered runs, most recent first.
    static constexpr size_t kCacheSize = 512;
    using CacheList = std::list<std::pair<std::string, std::shared_ptr<const TextMask>>>;
    mutable CacheList recent_;
    mutable std::unordered_map<std::string, CacheList::iterator> index_;
};

} // namespace gdi

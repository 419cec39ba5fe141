#include "platform/gdi/SysColor.h"

#include "platform/gdi/GdiObjects.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace win {

namespace {

using Scheme = std::array<COLORREF, kSysColorCount>;

constexpr Scheme kClassic = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(223, 223, 223), // 3-D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
    RGB(0, 0, 0),       // (unassigned)
    RGB(0, 0, 255),     // hot-tracked item
    RGB(16, 132, 208),  // active caption gradient
    RGB(181, 181, 181), // inactive caption gradient
    RGB(0, 0, 128),     // menu highlight
    RGB(192, 192, 192), // menu bar
};

// Dark keeps the classic relations (highlight lighter than face, shadow darker, dark shadow
// darkest) so bevels still read as raised or sunken.
constexpr Scheme kDark = {
    RGB(64, 64, 64),    // scroll bar
    RGB(24, 40, 48),    // desktop
    RGB(32, 64, 112),   // active caption
    RGB(56, 56, 56),    // inactive caption
    RGB(48, 48, 48),    // menu
    RGB(30, 30, 30),    // window
    RGB(0, 0, 0),       // window frame
    RGB(224, 224, 224), // menu text
    RGB(224, 224, 224), // window text
    RGB(240, 240, 240), // caption text
    RGB(48, 48, 48),    // active border
    RGB(48, 48, 48),    // inactive border
    RGB(40, 40, 40),    // application workspace
    RGB(38, 79, 120),   // highlight
    RGB(255, 255, 255), // highlight text
    RGB(48, 48, 48),    // button face
    RGB(24, 24, 24),    // button shadow
    RGB(128, 128, 128), // grey text
    RGB(224, 224, 224), // button text
    RGB(150, 150, 150), // inactive caption text
    RGB(96, 96, 96),    // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(72, 72, 72),    // 3-D light
    RGB(224, 224, 224), // tooltip text
    RGB(56, 56, 40),    // tooltip background
    RGB(0, 0, 0),       // (unassigned)
    RGB(96, 160, 255),  // hot-tracked item
    RGB(48, 96, 160),   // active caption gradient
    RGB(72, 72, 72),    // inactive caption gradient
    RGB(38, 79, 120),   // menu highlight
    RGB(48, 48, 48),    // menu bar
};

std::optional<ColorScheme>& schemeSetting() {
    static std::optional<ColorScheme> scheme;
    return scheme;
}

} // namespace

ColorScheme colorScheme() {
    auto& scheme = schemeSetting();
    if (!scheme) {
        const char* env = std::getenv("FORMWORK_SCHEME");
        scheme = (env && std::strcmp(env, "dark") == 0) ? ColorScheme::Dark : ColorScheme::Classic;
    }
    return *scheme;
}

void setColorScheme(ColorScheme scheme) {
    schemeSetting() = scheme;
}

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= kSysColorCount) {
        return 0;
    }
    const Scheme& colours = colorScheme() == ColorScheme::Dark ? kDark : kClassic;
    return colours[static_cast<size_t>(index)];
}

HGDIOBJ GetSysColorBrush(int index) {
    if (index < 0 || index >= kSysColorCount) {
        return {};
    }
    return gdi::sysColorBrush(index);
}

bool tryTranslateOleColor(uint32_t oleColor, COLORREF* result) {
    COLORREF colour = oleColor & 0xFFFFFF;
    bool ok = true;
    if ((oleColor & 0xFF000000u) == 0x80000000u) {
        uint32_t index = oleColor & 0xFFFFFF;
        ok = index < static_cast<uint32_t>(kSysColorCount);
        colour = ok ? GetSysColor(static_cast<int>(index)) : 0;
    }
    if (result) {
        *result = colour;
    }
    return ok;
}

COLORREF translateOleColor(uint32_t oleColor) {
    COLORREF colour = 0;
    tryTranslateOleColor(oleColor, &colour);
    return colour;
}

} // namespace win

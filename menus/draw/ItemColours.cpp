/*
 * Picks text colours that stay legible in the current colour scheme. Contrast is computed from
 * relative luminance, and only the dark scheme replaces an entry's own colour when that contrast
 * is too low.
 */
#include "menus/draw/ItemColours.h"

#include "platform/gdi/SysColor.h"

#include <algorithm>
#include <cmath>

namespace menus {

namespace {

// Below this the text reads poorly (the large-text threshold of the usual guidelines).
constexpr double kReadableContrast = 3.0;

double channel(unsigned value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(win::COLORREF c) {
    // A COLORREF keeps red in its lowest byte, then green, then blue.
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
           0.0722 * channel((c >> 16) & 0xFF);
}

} // namespace

double contrastRatio(win::COLORREF a, win::COLORREF b) {
    const double la = luminance(a), lb = luminance(b);
    // Argument order does not matter. White on black gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

win::COLORREF entryTextColour(uint32_t oleColour) {
    const win::COLORREF colour = win::translateOleColor(oleColour);
    if (win::colorScheme() == win::ColorScheme::Dark &&
        contrastRatio(colour, win::GetSysColor(win::COLOR_MENU)) < kReadableContrast) {
        return win::GetSysColor(win::COLOR_MENUTEXT);
    }
    return colour;
}

win::COLORREF disabledShadowColour() {
    return win::GetSysColor(win::colorScheme() == win::ColorScheme::Dark
                                ? win::COLOR_3DHILIGHT
                                : win::COLOR_HIGHLIGHTTEXT);
}

} // namespace menus

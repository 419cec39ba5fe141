#pragma once
// One paint of the status bar's strip: pane layout from the right edge, bevels, the message
// or flood area. The caller has the control's font selected in the context; the painter makes
// its brushes for the one paint and deletes them before it returns.
//
// Lengths the properties give in pixels (BevelWidth, the margins, the bevel lines) are pixels of
// a 96 dpi screen and grow with the display scale; text sizes come from the font.

#include "kit/StockProperties.h"
#include "platform/gdi/Gdi.h"
#include "statusbar/control/StripLook.h"

#include <array>

namespace statusbar {

struct StripColours {
    win::COLORREF background;
    win::COLORREF light;
    win::COLORREF dark;
    win::COLORREF textOn;
    win::COLORREF textOff;
    win::COLORREF paneBackground;
    win::COLORREF caption5Background;
    win::COLORREF message;
    win::COLORREF messageBackground;
    win::COLORREF floodBackground;
    win::COLORREF flood;
    win::COLORREF percent;
};

// The colours of the properties, or the system's 3-D scheme with UseWindowsColors (FloodColor
// stays the property's either way).
StripColours resolveColours(const StripLook& look, uint32_t foreColor, uint32_t backColor);

// Where the last paint put things, in the strip's pixels.
struct StripLayout {
    std::array<win::RECT, kLockKeyCount> keyPanes{}; // empty for a pane not drawn
    win::RECT clockPane{};                           // empty when not drawn
    win::RECT messageArea{};                         // what the panes left (before its insets)
    bool panesDrawn = false;
};

struct StripPaint {
    const StripLook& look;
    const StripColours& colours;
    const LiveState& live;
    bool indicatorsHidden = false;
    int width = 0;  // the strip, in device pixels
    int height = 0; // the strip, in device pixels
    // The part that must be drawn; the rest of the context is left as it is.
    win::RECT area{};
};

StripLayout paintStrip(win::HDC dc, const StripPaint& p);

// The flood bar's right end: the share of the bar's room, with the single-precision factor 0.01
// and the result truncated toward zero (100 fills the room exactly).
int floodBarRight(int left, int right, int32_t percent);

} // namespace statusbar

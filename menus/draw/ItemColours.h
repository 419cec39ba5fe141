#pragma once
// The colours an entry's text is painted in.

#include "platform/gdi/GdiDefs.h"

#include <cstdint>

namespace menus {

// The entry's own colour (an OLE colour; system colours resolved). In the dark scheme a colour
// chosen for the classic light menus (black, the default of a saved entry) would vanish on the
// dark menu: one with too little contrast to the menu's background gives way to the menu text
// colour.
win::COLORREF entryTextColour(uint32_t oleColour);

// The light shadow under a disabled entry's grey text: the highlight text colour (white) on
// classic menus, the 3-D highlight on dark ones, where white would outshine the grey text.
win::COLORREF disabledShadowColour();

// The contrast ratio of two colours (1 to 21) by their relative luminance.
double contrastRatio(win::COLORREF a, win::COLORREF b);

} // namespace menus

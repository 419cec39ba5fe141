#pragma once
// The control's two check-mark pictures, drawn from their outline rather than stored as
// pixels, so that every size the module carries is sharp: a dark tick with a white outline on
// a transparent 32-unit square. Icon 1 is the small tick of 16-pixel menus (its outline fills
// columns 12-20 and rows 11-17 at 32 pixels), icon 2 the large tick of 32-pixel menus
// (columns 6-26, rows 7-24).

#include "platform/shell/IconImage.h"

namespace menus {

enum class CheckMark { Small = 1, Large = 2 };

// The picture at side x side pixels (32 is the icons' own size; larger sides are for scaled
// displays and keep the same shape).
win::shell::IconImage drawCheckMark(CheckMark mark, int side);

// The sides the module carries of each icon.
inline constexpr int kCheckMarkSides[] = {32, 48, 64};

} // namespace menus

#pragma once
// The size of one owner-drawn entry, answered to the form's measure request: every entry of a
// popup gets its menu's width, 16-pixel popups the last text height and 32-pixel popups room
// for their icons; with no popup initialised yet (the menu bar being laid out) an entry asks
// for the width kept in its own record.

#include "menus/model/MenuRecords.h"
#include "platform/user/MenuDefs.h"

namespace menus {

inline constexpr int16_t kDefaultMenuWidth = 130;
inline constexpr int16_t kMinimumItemHeight = 20;
inline constexpr int kLargeItemHeight = 35;

// Fills itemWidth and itemHeight of a menu request; true when it was one. The state's width
// and height take their floors (130, 20) whatever the request. Popup widths and heights are
// pixels of a 96 dpi screen, taken to the display's scale; the width of a bar entry is what
// the capture measured on the screen, and the text height the font's.
bool measureMenuItem(MenuHost& host, win::MEASUREITEMSTRUCT& mis);

} // namespace menus

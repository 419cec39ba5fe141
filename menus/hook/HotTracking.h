#pragma once
// Hot tracking of the form's menu bar: the entry under the cursor stands out with a raised edge
// and reports its help text; a timer (number 8, 100 ms) takes the edges away and clears the
// help once the cursor has left the bar and no menu is open.

#include "menus/model/MenuRecords.h"
#include "platform/user/UserDefs.h"

namespace menus {

inline constexpr win::UINT kHotTrackTimer = 8;
inline constexpr win::UINT kHotTrackPeriod = 100;

// WM_NCHITTEST at the screen point in lParam.
void trackMenuBar(MenuHost& host, win::HWND form, win::LPARAM lParam);
// WM_TIMER (any timer of the form).
void endHotTracking(MenuHost& host, win::HWND form);

} // namespace menus

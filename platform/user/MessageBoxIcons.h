#pragma once
// The four message box pictures: the stop sign, the question, the exclamation and the
// information sign, drawn size by size pixels (32 at scale 1; the box draws them at the display's
// large icon size).

#include "platform/kernel/Handles.h"

namespace user {

// icon is the MB_ICON* bits of a box type; nothing is drawn for none.
void drawMessageBoxIcon(win::HDC hdc, int x, int y, win::UINT icon, int size);

} // namespace user

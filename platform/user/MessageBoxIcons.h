#pragma once
// The four message box pictures, 32 by 32 pixels: the stop sign, the question, the exclamation
// and the information sign.

#include "platform/kernel/Handles.h"

namespace user {

// icon is the MB_ICON* bits of a box type; nothing is drawn for none.
void drawMessageBoxIcon(win::HDC hdc, int x, int y, win::UINT icon);

} // namespace user

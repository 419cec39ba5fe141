#pragma once
// The Button argument of the mouse events (1 left, 2 right, 4 middle), from a window's mouse
// message: the button a press or release names, or the buttons held during a move.

#include "platform/user/User.h"

namespace forms {

inline int mouseButtonOf(win::UINT msg) {
    switch (msg) {
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
        return 1;
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP:
        return 2;
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONUP:
        return 4;
    default:
        return 0;
    }
}

inline int mouseButtonsHeld(win::WPARAM wParam) {
    return ((wParam & win::MK_LBUTTON) ? 1 : 0) | ((wParam & win::MK_RBUTTON) ? 2 : 0) |
           ((wParam & win::MK_MBUTTON) ? 4 : 0);
}

} // namespace forms

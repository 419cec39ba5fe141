#pragma once
// The push button the platform's own dialogs use (class "Button"): raised, sunken while
// pressed, framed when it is the default button, a focus rectangle when it has the focus; a
// click sends WM_COMMAND with BN_CLICKED to its parent.

#include "platform/user/UserDefs.h"

namespace win {

inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr WORD BN_CLICKED = 0;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr UINT BM_SETSTYLE = 0x00F4;

} // namespace win

namespace user {

void registerButtonClass();

} // namespace user

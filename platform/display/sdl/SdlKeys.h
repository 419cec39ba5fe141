#pragma once
// SDL key codes to the platform's virtual key codes.

#include <cstdint>

namespace display {

// The virtual key code of a key: by its code in the system's layout, else by its place (the
// scan code); 0 for keys without one. Without Num Lock the keypad's digits are cursor keys.
int virtualKeyFromSdl(int32_t sdlKey, int32_t scancode, bool numLock);
// Shift / Control / Alt bits from SDL's modifier state.
uint32_t modifiersFromSdl(uint32_t sdlMod);

} // namespace display

#pragma once
// SDL key codes to the platform's virtual key codes.

#include <cstdint>

namespace display {

// The virtual key code of an SDL key code, 0 for keys without one.
int virtualKeyFromSdl(int32_t sdlKey);
// Shift / Control / Alt bits from SDL's modifier state.
uint32_t modifiersFromSdl(uint32_t sdlMod);

} // namespace display

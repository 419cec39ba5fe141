#pragma once
// Reading the X server's screen, kept apart because Xlib's macros clash with ordinary names.

#include <cstdint>

namespace display::test {

// The screen pixel as 0x00BBGGRR, or 0xFFFFFFFF when the server cannot be reached.
uint32_t screenPixel(int x, int y);

} // namespace display::test

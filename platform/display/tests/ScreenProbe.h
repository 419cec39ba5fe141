#pragma once
// Reading the X server's screen, kept apart because Xlib's macros clash with ordinary names.

#include <cstdint>

struct SDL_Window;

namespace display::test {

// The screen pixel as 0x00BBGGRR, or 0xFFFFFFFF when the server cannot be reached.
uint32_t screenPixel(int x, int y);
// The X window behind an SDL window, and the window that has the keyboard.
unsigned long xWindowOf(SDL_Window* window);
unsigned long keyboardWindow();
// Sends an event to a window just destroyed, over a connection of its own: one X error,
// handled by whatever error handler the process has.
bool sendToDestroyedWindow();

} // namespace display::test

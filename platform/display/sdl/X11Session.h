#pragma once
// What the window back end asks of the X server directly, where SDL has no call for it: errors
// that must not end the program, whether a window manager runs, which window has the keyboard,
// and waiting on the server's connection. Kept apart because Xlib's macros clash with ordinary
// names.

#include <cstdint>

struct SDL_Window;

namespace display::x11 {

// Replaces Xlib's default error handler (which prints and exits) with one that logs the error
// on standard error and carries on. Call after SDL's video has started: SDL installs its own
// handler, which passes on to the default one.
void installErrorHandler();
// X errors logged since the process started.
uint64_t errorCount();

// Whether a window manager answers on the window's screen (it decorates, moves and focuses
// windows); without one the program does all of that itself.
bool windowManagerRunning(SDL_Window* window);
// Makes a hidden window one that the window manager leaves alone (menus, drop-downs): never
// decorated, never moved, never given the keyboard.
void keepFromWindowManager(SDL_Window* window);
// Gives the window the keyboard; when it goes away the keyboard returns to the root window, so
// typing never goes nowhere.
void giveKeyboard(SDL_Window* window);
// The window that has the keyboard is this one.
bool hasKeyboard(SDL_Window* window);
// Waits until the X connection of the window has something to read or timeoutMs pass.
void waitForServer(SDL_Window* window, int timeoutMs);

} // namespace display::x11

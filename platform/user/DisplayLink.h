#pragma once
// The one place where the window layer meets the display back end: surfaces for top-level
// windows, input events in screen coordinates, and the platform clock (virtual when headless).

#include "platform/gdi/Pixmap.h"
#include "platform/kernel/Handles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace user::link {

struct InputEvent {
    enum class Kind {
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp,
        Text, // characters typed, UTF-8
        Close,
        Moved,
        Resized,
        Quit
    };
    Kind kind = Kind::MouseMove;
    win::HWND window;  // the top-level window the event arrived in; 0 when unknown
    win::POINT screen; // mouse position in screen coordinates
    int button = 0;    // 1 left, 2 right, 3 middle
    int wheel = 0;
    win::UINT vk = 0; // virtual key
    win::RECT bounds; // Moved, Resized: the surface's new bounds
    std::string text; // Text: the characters
    // KeyDown from scripted input: no text follows from the display, the key makes its own.
    bool textFromKey = false;
};

// Creates the display on first use (so that the screen size is known).
void ensureDisplay();
bool headless();
// Milliseconds of the platform clock.
uint64_t now();
// Moves the virtual clock on; with a real clock, waits.
void advance(uint64_t ms);

// Shows a top-level window's surface at its screen rectangle; the pixels are the display's.
// A popup surface (a menu, a drop-down) never takes the keyboard.
std::shared_ptr<gdi::Pixmap> showSurface(win::HWND hwnd, win::RECT screen, const std::string& title,
                                         bool popup);
void hideSurface(win::HWND hwnd);
// Moves or resizes the surface; returns its pixels afterwards.
std::shared_ptr<gdi::Pixmap> moveSurface(win::HWND hwnd, win::RECT screen);
// Gives the top-level window's surface the keyboard (the active window has it).
void focusSurface(win::HWND hwnd);
// Whether the window system moves and sizes windows by their frame itself; where it does not,
// the window layer follows the mouse.
bool windowSystemMoves();
// A window whose frame the window system took a press on (to move or size it): the window
// layer activates it as it would for a click. Empty when there is none.
win::HWND takeFramePress();
void setSurfaceTitle(win::HWND hwnd, const std::string& title);
void presentSurface(win::HWND hwnd, win::RECT area);
bool saveSurfacePng(win::HWND hwnd, const std::string& path);

// The desktop's clipboard text where the display shares one with other programs.
bool sharedClipboard();
void publishClipboardText(const std::string& text);
std::optional<std::string> desktopClipboardText();

std::vector<InputEvent> pollInput();
// Waits up to timeoutMs for input (real clock only).
void waitInput(int timeoutMs);

// Scripted input in screen coordinates, delivered through the display like the user's.
void postMouse(InputEvent::Kind kind, win::POINT screen, int button = 0, int wheel = 0);
void postKey(win::UINT vk, bool down);

} // namespace user::link

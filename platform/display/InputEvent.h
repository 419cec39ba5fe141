#pragma once
// Input as the display delivers it: mouse and keyboard in surface coordinates, with virtual key
// codes, plus the window-manager happenings a top-level surface can have.

#include <cstdint>
#include <string>

namespace display {

using SurfaceId = uint32_t; // 0 is never a surface

enum class EventType {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Text,    // characters typed, UTF-8
    Close,   // the user asked to close a surface
    Moved,   // a surface's position on the screen changed (x, y: new top-left)
    Resized, // a surface's size changed (x, y: new width and height); its pixels already follow
    Quit,    // the session is ending
};

enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 3 };

inline constexpr uint32_t kShift = 1;
inline constexpr uint32_t kControl = 2;
inline constexpr uint32_t kAlt = 4;

struct InputEvent {
    EventType type = EventType::MouseMove;
    SurfaceId surface = 0;
    int x = 0; // mouse position in the surface
    int y = 0;
    MouseButton button = MouseButton::None;
    int wheel = 0;          // notches, positive away from the user
    int key = 0;            // virtual key code (platform/display/KeyCodes.h)
    uint32_t modifiers = 0; // kShift | kControl | kAlt held at the time
    bool repeat = false;    // key held down
    std::string text;
    bool scripted = false; // posted by the program (postEvent), not typed by the user
    uint64_t time = 0;     // the display's now() when the event was delivered
};

} // namespace display

#include "platform/display/sdl/SdlKeys.h"

#include "platform/display/InputEvent.h"
#include "platform/display/KeyCodes.h"

#include <SDL.h>
#include <array>

namespace display {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

constexpr std::array kNamedKeys{
    KeyPair{SDLK_BACKSPACE, win::VK_BACK},
    KeyPair{SDLK_TAB, win::VK_TAB},
    KeyPair{SDLK_RETURN, win::VK_RETURN},
    KeyPair{SDLK_KP_ENTER, win::VK_RETURN},
    KeyPair{SDLK_LSHIFT, win::VK_SHIFT},
    KeyPair{SDLK_RSHIFT, win::VK_SHIFT},
    KeyPair{SDLK_LCTRL, win::VK_CONTROL},
    KeyPair{SDLK_RCTRL, win::VK_CONTROL},
    KeyPair{SDLK_LALT, win::VK_MENU},
    KeyPair{SDLK_RALT, win::VK_MENU},
    KeyPair{SDLK_PAUSE, win::VK_PAUSE},
    KeyPair{SDLK_CAPSLOCK, win::VK_CAPITAL},
    KeyPair{SDLK_ESCAPE, win::VK_ESCAPE},
    KeyPair{SDLK_SPACE, win::VK_SPACE},
    KeyPair{SDLK_PAGEUP, win::VK_PRIOR},
    KeyPair{SDLK_PAGEDOWN, win::VK_NEXT},
    KeyPair{SDLK_END, win::VK_END},
    KeyPair{SDLK_HOME, win::VK_HOME},
    KeyPair{SDLK_LEFT, win::VK_LEFT},
    KeyPair{SDLK_UP, win::VK_UP},
    KeyPair{SDLK_RIGHT, win::VK_RIGHT},
    KeyPair{SDLK_DOWN, win::VK_DOWN},
    KeyPair{SDLK_PRINTSCREEN, win::VK_SNAPSHOT},
    KeyPair{SDLK_INSERT, win::VK_INSERT},
    KeyPair{SDLK_DELETE, win::VK_DELETE},
    KeyPair{SDLK_KP_MULTIPLY, win::VK_MULTIPLY},
    KeyPair{SDLK_KP_PLUS, win::VK_ADD},
    KeyPair{SDLK_KP_MINUS, win::VK_SUBTRACT},
    KeyPair{SDLK_KP_PERIOD, win::VK_DECIMAL},
    KeyPair{SDLK_KP_DIVIDE, win::VK_DIVIDE},
    KeyPair{SDLK_KP_0, win::VK_NUMPAD0},
    KeyPair{SDLK_NUMLOCKCLEAR, win::VK_NUMLOCK},
    KeyPair{SDLK_SCROLLLOCK, win::VK_SCROLL},
    KeyPair{SDLK_SEMICOLON, win::VK_OEM_1},
    KeyPair{SDLK_EQUALS, win::VK_OEM_PLUS},
    KeyPair{SDLK_COMMA, win::VK_OEM_COMMA},
    KeyPair{SDLK_MINUS, win::VK_OEM_MINUS},
    KeyPair{SDLK_PERIOD, win::VK_OEM_PERIOD},
    KeyPair{SDLK_SLASH, win::VK_OEM_2},
    KeyPair{SDLK_BACKQUOTE, win::VK_OEM_3},
    KeyPair{SDLK_LEFTBRACKET, win::VK_OEM_4},
    KeyPair{SDLK_BACKSLASH, win::VK_OEM_5},
    KeyPair{SDLK_RIGHTBRACKET, win::VK_OEM_6},
    KeyPair{SDLK_QUOTE, win::VK_OEM_7},
};

} // namespace

int virtualKeyFromSdl(int32_t sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return 'A' + (sdlKey - SDLK_a);
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return '0' + (sdlKey - SDLK_0);
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return win::VK_F1 + (sdlKey - SDLK_F1);
    }
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
        return win::VK_NUMPAD0 + 1 + (sdlKey - SDLK_KP_1);
    }
    for (const auto& k : kNamedKeys) {
        if (k.sdl == sdlKey) {
            return k.vk;
        }
    }
    return 0;
}

uint32_t modifiersFromSdl(uint32_t sdlMod) {
    return ((sdlMod & KMOD_SHIFT) ? kShift : 0) | ((sdlMod & KMOD_CTRL) ? kControl : 0) |
           ((sdlMod & KMOD_ALT) ? kAlt : 0);
}

} // namespace display

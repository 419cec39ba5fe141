/*
 * Translates SDL keys into virtual key codes and SDL's modifier state into the display's own bits.
 * A key is looked up by the code its layout gives it, then by its place on the keyboard if that
 * finds nothing, and last the keypad is turned into cursor keys when Num Lock is off. 0 means no
 * key throughout, which is what makes each step fall through to the next.
 */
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

// Keys that do not lie in a run of consecutive codes; letters, digits, F1 to F12 and keypad 1 to 9
// are computed in virtualKeyOfCode. Left and right modifiers share one code, as do both Enter
// keys.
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

// Punctuation keys by their place on the keyboard, for layouts whose key there makes a
// character without a key code of its own (a letter outside ASCII, a dead key).
struct PlacePair {
    SDL_Scancode place;
    int vk;
};

// Two places share VK_OEM_5: the backslash key and the extra key that non-US keyboards have.
constexpr std::array kPlacedKeys{
    PlacePair{SDL_SCANCODE_SEMICOLON, win::VK_OEM_1},
    PlacePair{SDL_SCANCODE_EQUALS, win::VK_OEM_PLUS},
    PlacePair{SDL_SCANCODE_COMMA, win::VK_OEM_COMMA},
    PlacePair{SDL_SCANCODE_MINUS, win::VK_OEM_MINUS},
    PlacePair{SDL_SCANCODE_PERIOD, win::VK_OEM_PERIOD},
    PlacePair{SDL_SCANCODE_SLASH, win::VK_OEM_2},
    PlacePair{SDL_SCANCODE_GRAVE, win::VK_OEM_3},
    PlacePair{SDL_SCANCODE_LEFTBRACKET, win::VK_OEM_4},
    PlacePair{SDL_SCANCODE_BACKSLASH, win::VK_OEM_5},
    PlacePair{SDL_SCANCODE_NONUSBACKSLASH, win::VK_OEM_5},
    PlacePair{SDL_SCANCODE_RIGHTBRACKET, win::VK_OEM_6},
    PlacePair{SDL_SCANCODE_APOSTROPHE, win::VK_OEM_7},
};

int virtualKeyOfPlace(int32_t scancode) {
    // Letter scan codes run from A to Z without gaps. A Cyrillic layout's key at the Q place has
    // no code in the tables, so its place gives 'A' + 16, which is 'Q'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    for (const auto& k : kPlacedKeys) {
        if (k.place == scancode) {
            return k.vk;
        }
    }
    return 0;
}

int virtualKeyOfCode(int32_t sdlKey) {
    // SDL names letter keys by their lower-case character while virtual keys use the capital:
    // SDLK_c gives 'A' + 2, which is 'C'.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return 'A' + (sdlKey - SDLK_a);
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return '0' + (sdlKey - SDLK_0);
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return win::VK_F1 + (sdlKey - SDLK_F1);
    }
    // SDL orders the keypad 1 to 9 and then 0, so 0 cannot join this run and stands in kNamedKeys
    // instead.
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

// With Num Lock off the keypad's digits are the cursor keys printed under them.
int keypadNavigation(int vk) {
    // Indexed by the digit: 7 gives VK_HOME. The 5 has no cursor key under it, so it gives 0 and
    // translate drops the event.
    static constexpr int kUnder[] = {
        win::VK_INSERT, win::VK_END,  win::VK_DOWN, win::VK_NEXT, win::VK_LEFT, 0,
        win::VK_RIGHT,  win::VK_HOME, win::VK_UP,   win::VK_PRIOR};
    if (vk >= win::VK_NUMPAD0 && vk <= win::VK_NUMPAD0 + 9) {
        return kUnder[vk - win::VK_NUMPAD0];
    }
    // The keypad's decimal point becomes Delete; other codes pass through unchanged, so this may
    // be called for any key.
    return vk == win::VK_DECIMAL ? win::VK_DELETE : vk;
}

} // namespace

int virtualKeyFromSdl(int32_t sdlKey, int32_t scancode, bool numLock) {
    // The layout's own key code first, so that letters follow the system's keyboard layout;
    // the key's place when the layout gives a code the platform has no key for.
    int vk = virtualKeyOfCode(sdlKey);
    if (vk == 0) {
        vk = virtualKeyOfPlace(scancode);
    }
    // Done last, on the virtual key, so that the lookups need not know about Num Lock.
    return numLock ? vk : keypadNavigation(vk);
}

// SDL's masks cover the left and right key of each pair, so either one sets the bit. Caps Lock,
// Num Lock and the rest are left out.
uint32_t modifiersFromSdl(uint32_t sdlMod) {
    return ((sdlMod & KMOD_SHIFT) ? kShift : 0) | ((sdlMod & KMOD_CTRL) ? kControl : 0) |
           ((sdlMod & KMOD_ALT) ? kAlt : 0);
}

} // namespace display

#pragma once
// The keyboard as the platform models it: which keys are down and the toggle state of the lock
// keys. The model is the platform's own; synthesised key presses change it and reach the focus
// window as messages, never the real machine's keyboard.

#include "platform/display/KeyCodes.h"
#include "platform/user/UserDefs.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace win {

inline constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr DWORD KEYEVENTF_KEYUP = 0x0002;

inline constexpr UINT MAPVK_VK_TO_VSC = 0;
inline constexpr UINT MAPVK_VSC_TO_VK = 1;
inline constexpr UINT MAPVK_VK_TO_CHAR = 2;

// High bit: the key is down; low bit: the key is toggled on (Num Lock, Caps Lock, Insert, ...).
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
BOOL GetKeyboardState(BYTE* keys); // 256 bytes
BOOL SetKeyboardState(const BYTE* keys);
// A synthesised key press or release: the key state changes at once and the message goes to
// the focus window (or the active window, as a system key, when nothing has the focus).
void keybd_event(BYTE vk, BYTE scan, DWORD flags, uintptr_t extraInfo);
UINT MapVirtualKeyA(UINT code, UINT mapType);

} // namespace win

namespace user {

// Keys the shared key-code list names only through VK_F1.
inline constexpr int kVkF4 = win::VK_F1 + 3;
inline constexpr int kVkF10 = win::VK_F1 + 9;
inline constexpr int kVkLShift = 0xA0;
inline constexpr int kVkRShift = 0xA1;
inline constexpr int kVkLControl = 0xA2;
inline constexpr int kVkRControl = 0xA3;
inline constexpr int kVkLMenu = 0xA4;
inline constexpr int kVkRMenu = 0xA5;

// The character a key makes with the current Shift and Caps Lock state (US layout), 0 for none.
char characterOfKey(win::UINT vk);
// The character of a key message, with the modifiers held when the key was typed.
char characterOfKeyMessage(win::UINT vk, win::LPARAM lParam);
// The key that types a character on the US layout, and whether Shift goes with it; nullopt for
// a character no key types.
struct KeyForCharacter {
    win::UINT vk;
    bool shift;
};
std::optional<KeyForCharacter> keyOfCharacter(char c);
// Records a key going down or up (toggling the lock keys on the way down).
void setKeyDown(win::UINT vk, bool down);
bool keyDown(win::UINT vk);
// Messages for a key event: routed to the focus window, or the active one as a system key.
void routeKeyEvent(win::UINT vk, bool down);
// Typed characters (UTF-8) for the focus window, as WM_CHAR messages in the platform's code
// page, UTF-8: one message per byte, a character's bytes one after another. A letter or digit
// typed with Alt (and without Ctrl) is dropped: such keys make WM_SYSCHAR from the key.
void routeCharacters(const std::string& text);
// The printable character a key makes with the current Shift and Caps Lock state, routed as
// typed text (keys that come without text: scripted and synthesised ones).
void routeKeyCharacter(win::UINT vk);
// Whether TranslateMessage makes the key's character: control characters (Enter, Backspace,
// Tab, Escape, Ctrl+letter) and system characters; printable text comes from routeCharacters.
bool translatesToCharacter(char c, bool system);
// Resets every key and toggle (tests).
void resetKeyboard();

// The Alt or F10 key went down with no other key or button after it: its release opens the menu
// bar. Reading any other key's or a button's down message clears it, whichever window takes it.
bool& menuKeyPending();

// Two views of the keyboard. Input from the display changes the keys at once, as it arrives
// (GetAsyncKeyState, and the routing of input); a program reading its messages sees the keys as
// they were when the input message it is handling happened (GetKeyState, GetKeyboardState), so
// a burst of keys typed faster than the program reads them does not lose Ctrl or Shift. Each
// input message carries the keys as they were after its input; reading it makes them the
// program's view. With no input message waiting the two views are the same.
using KeyArray = std::array<win::BYTE, 256>;
std::shared_ptr<const KeyArray> keysNow();
void keysAsRead(const KeyArray& keys);

} // namespace user

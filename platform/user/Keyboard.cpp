/*
 * Holds the state of the keys and turns key events into key and character messages. There are two
 * copies of the state: setKeyDown changes the one that follows the input as it arrives, while
 * keysAsRead sets the one belonging to the message the program has read, which GetKeyState reports
 * as long as input waits. A key must go through setKeyDown before routeKeyEvent, because the
 * message kind and the state bits in lParam are taken from the live copy. The character tables
 * assume a US layout in both directions.
 */
#include "platform/user/Keyboard.h"

#include "platform/user/DesktopCalls.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/Focus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"

#include <array>
#include <cctype>
#include <cstring>

namespace user {

namespace {

struct KeyboardModel {
    KeyArray keys{}; // 0x80 down, 0x01 toggled; as the input arrived
    KeyArray read{}; // as of the last input message the program read
};

KeyboardModel& model() {
    static KeyboardModel m;
    return m;
}

// What GetKeyState reports: the keys of the message being handled while input messages wait.
const KeyArray& programKeys() {
    return inputMessagesWaiting() ? model().read : model().keys;
}

bool isToggleKey(win::UINT vk) {
    return vk == win::VK_CAPITAL || vk == win::VK_NUMLOCK || vk == win::VK_SCROLL ||
           vk == win::VK_INSERT;
}

// The left and right modifier keys also count as the generic key.
win::UINT genericOf(win::UINT vk) {
    switch (vk) {
    case kVkLShift:
    case kVkRShift:
        return win::VK_SHIFT;
    case kVkLControl:
    case kVkRControl:
        return win::VK_CONTROL;
    case kVkLMenu:
    case kVkRMenu:
        return win::VK_MENU;
    default:
        return vk;
    }
}

// Set-1 scan codes of the keys the platform knows by name; letters and digits follow below.
struct ScanCode {
    win::UINT vk;
    win::UINT scan;
};
constexpr ScanCode kScanCodes[] = {
    {win::VK_ESCAPE, 0x01},  {win::VK_BACK, 0x0E},    {win::VK_TAB, 0x0F},
    {win::VK_RETURN, 0x1C},  {win::VK_CONTROL, 0x1D}, {win::VK_SHIFT, 0x2A},
    {win::VK_MENU, 0x38},    {win::VK_SPACE, 0x39},   {win::VK_CAPITAL, 0x3A},
    {win::VK_NUMLOCK, 0x45}, {win::VK_SCROLL, 0x46},  {win::VK_HOME, 0x47},
    {win::VK_UP, 0x48},      {win::VK_PRIOR, 0x49},   {win::VK_LEFT, 0x4B},
    {win::VK_RIGHT, 0x4D},   {win::VK_END, 0x4F},     {win::VK_DOWN, 0x50},
    {win::VK_NEXT, 0x51},    {win::VK_INSERT, 0x52},  {win::VK_DELETE, 0x53},
    {kVkF10, 0x44},          {win::VK_F12, 0x58},
};
// The position plus 0x10 is the scan code, and the zeros fill the codes between the letter rows: Q
// is 0x10, A at position 14 is 0x1E, Z at position 28 is 0x2C.
constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";

win::UINT scanOfKey(win::UINT vk) {
    for (const ScanCode& s : kScanCodes) {
        if (s.vk == vk) {
            return s.scan;
        }
    }
    // Scan codes follow the key row, where 0 comes after 9: '1' is 0x02, '9' is 0x0A and '0' is
    // 0x0B.
    if (vk >= '1' && vk <= '9') {
        return 0x02 + (vk - '1');
    }
    if (vk == '0') {
        return 0x0B;
    }
    if (vk >= win::VK_F1 && vk < kVkF10) {
        return 0x3B + (vk - win::VK_F1);
    }
    for (size_t i = 0; i < sizeof(kLetterRows) - 1; ++i) {
        // The gaps are passed over, or a vk of 0 would match one and get a scan code.
        if (kLetterRows[i] != '\0' && static_cast<win::UINT>(kLetterRows[i]) == vk) {
            return 0x10 + static_cast<win::UINT>(i);
        }
    }
    return 0;
}

win::UINT keyOfScan(win::UINT scan) {
    // Tries the keys in ascending order, so the lowest one with the code wins. Scan code 0 is
    // ruled out because scanOfKey returns it for keys it does not know.
    for (win::UINT vk = 1; vk < 256; ++vk) {
        if (scanOfKey(vk) == scan && scan != 0) {
            return vk;
        }
    }
    return 0;
}

// Indexed by the digit, starting at 0: Shift+2 gives '@'. keyOfCharacter searches it the other way
// round.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

char shiftedDigit(win::UINT vk) {
    return kShiftedDigits[vk - '0'];
}

// The punctuation keys of the US layout, plain and with Shift.
struct OemKey {
    win::UINT vk;
    char plain;
    char shifted;
};
constexpr OemKey kOemKeys[] = {
    {win::VK_OEM_1, ';', ':'},     {win::VK_OEM_PLUS, '=', '+'},   {win::VK_OEM_COMMA, ',', '<'},
    {win::VK_OEM_MINUS, '-', '_'}, {win::VK_OEM_PERIOD, '.', '>'}, {win::VK_OEM_2, '/', '?'},
    {win::VK_OEM_3, '`', '~'},     {win::VK_OEM_4, '[', '{'},      {win::VK_OEM_5, '\\', '|'},
    {win::VK_OEM_6, ']', '}'},     {win::VK_OEM_7, '\'', '"'},
};

// Key messages carry the Shift, Ctrl and Caps Lock state they were typed with in bits of
// lParam that carry nothing else, so that TranslateMessage makes the character the user typed
// even when the modifier was released before the message was taken from the queue.
constexpr win::DWORD kShiftBit = 1u << 25;
constexpr win::DWORD kControlBit = 1u << 26;
constexpr win::DWORD kCapsBit = 1u << 27;
// Marks an lParam that carries the typed state. Without it characterOfKeyMessage falls back on the
// keys as they are now.
constexpr win::DWORD kStateKnown = 1u << 28;
constexpr win::DWORD kAltBit = 1u << 29;

win::DWORD typedStateBits() {
    // Caps Lock counts by its toggle bit, not by whether the key is held down.
    return kStateKnown | (keyDown(win::VK_SHIFT) ? kShiftBit : 0) |
           (keyDown(win::VK_CONTROL) ? kControlBit : 0) |
           ((model().keys[win::VK_CAPITAL] & 1) ? kCapsBit : 0);
}

char characterWith(win::UINT vk, win::DWORD state) {
    bool shift = (state & kShiftBit) != 0;
    // Ctrl alone makes control characters from letters (Ctrl+C is 3) and nothing from other keys.
    // With Alt held too, the key gives its ordinary character.
    if ((state & kControlBit) && !(state & kAltBit)) {
        return vk >= 'A' && vk <= 'Z' ? static_cast<char>(vk - 'A' + 1) : 0;
    }
    if (vk >= 'A' && vk <= 'Z') {
        bool caps = (state & kCapsBit) != 0;
        // Shift and Caps Lock cancel each other, so both together give a small letter. Digits and
        // punctuation ignore Caps Lock.
        return static_cast<char>(shift != caps ? vk : std::tolower(static_cast<int>(vk)));
    }
    if (vk >= '0' && vk <= '9') {
        return shift ? shiftedDigit(vk) : static_cast<char>(vk);
    }
    switch (vk) {
    case win::VK_SPACE:
        return ' ';
    case win::VK_RETURN:
        return '\r';
    case win::VK_BACK:
        return '\b';
    case win::VK_TAB:
        return '\t';
    case win::VK_ESCAPE:
        return 0x1B;
    default:
        for (const OemKey& k : kOemKeys) {
            if (k.vk == vk) {
                return shift ? k.shifted : k.plain;
            }
        }
        return 0;
    }
}

} // namespace

char characterOfKey(win::UINT vk) {
    return characterWith(vk, typedStateBits() | (keyDown(win::VK_MENU) ? kAltBit : 0));
}

char characterOfKeyMessage(win::UINT vk, win::LPARAM lParam) {
    auto bits = static_cast<win::DWORD>(lParam);
    return (bits & kStateKnown) ? characterWith(vk, bits) : characterOfKey(vk);
}

// The reverse of characterWith: the key and whether Shift is needed. Characters the layout cannot
// type give no value.
std::optional<KeyForCharacter> keyOfCharacter(char c) {
    if (c >= 'a' && c <= 'z') {
        return KeyForCharacter{static_cast<win::UINT>(c - 'a' + 'A'), false};
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        // Digits sort below 'A' in ASCII, so the comparison asks for Shift for capitals only.
        return KeyForCharacter{static_cast<win::UINT>(c), c >= 'A'};
    }
    // strchr also finds the terminating zero, which would make '\0' look like a shifted digit.
    if (const char* at = std::strchr(kShiftedDigits, c); at != nullptr && c != '\0') {
        return KeyForCharacter{static_cast<win::UINT>('0' + (at - kShiftedDigits)), true};
    }
    for (const OemKey& k : kOemKeys) {
        if (k.plain == c || k.shifted == c) {
            return KeyForCharacter{k.vk, k.shifted == c};
        }
    }
    switch (c) {
    case ' ':
        return KeyForCharacter{win::VK_SPACE, false};
    case '\t':
        return KeyForCharacter{win::VK_TAB, false};
    case '\r':
    case '\n':
        return KeyForCharacter{win::VK_RETURN, false};
    default:
        return std::nullopt;
    }
}

void setKeyDown(win::UINT vk, bool down) {
    auto& keys = model().keys;
    vk &= 0xFF;
    // The toggle flips only when the key goes from up to down, so repeated down events from a held
    // key leave Caps Lock alone.
    if (down && !(keys[vk] & 0x80) && isToggleKey(vk)) {
        keys[vk] ^= 1;
    }
    keys[vk] = static_cast<win::BYTE>((keys[vk] & 1) | (down ? 0x80 : 0));
    win::UINT generic = genericOf(vk);
    if (generic != vk) {
        // Keeps the generic key in step: with left Shift down, VK_SHIFT reads as down too.
        keys[generic] = static_cast<win::BYTE>((keys[generic] & 1) | (down ? 0x80 : 0));
    }
}

bool keyDown(win::UINT vk) {
    return (model().keys[vk & 0xFF] & 0x80) != 0;
}

void routeKeyEvent(win::UINT vk, bool down) {
    // Ctrl+Esc belongs to the desktop: it asks for the Start menu and reaches no program.
    if (vk == win::VK_ESCAPE && keyDown(win::VK_CONTROL) && !keyDown(win::VK_MENU)) {
        // The release is swallowed as well, so no program sees half of the key stroke.
        if (down) {
            requestStartMenu();
        }
        return;
    }
    // The Alt key and keys pressed with it are system keys; so is F10. Without a focus window
    // keys go to the active window as system keys.
    bool alt = keyDown(win::VK_MENU) || vk == win::VK_MENU;
    win::HWND target = win::GetFocus();
    // When Alt itself is released its state is already up, which is why alt also tests vk.
    bool system = alt || vk == kVkF10;
    if (!target) {
        target = win::GetActiveWindow();
        system = true;
    }
    if (!target) {
        return;
    }
    win::UINT msg = down ? (system ? win::WM_SYSKEYDOWN : win::WM_KEYDOWN)
                         : (system ? win::WM_SYSKEYUP : win::WM_KEYUP);
    win::DWORD scan = scanOfKey(vk);
    // Repeat count 1, the scan code from bit 16, and bits 30 and 31 set for a release. With no
    // modifiers and Caps Lock off, pressing A gives 0x101E0001 and releasing it 0xD01E0001.
    win::LPARAM lParam = static_cast<win::LPARAM>(1u | (scan << 16) | (alt ? kAltBit : 0u) |
                                                  typedStateBits() | (down ? 0u : 0xC0000000u));
    win::PostMessageA(target, msg, vk, lParam);
}

void routeCharacters(const std::string& text) {
    // Alt with a letter or digit is a shortcut (WM_SYSCHAR from the key); what a layout's
    // AltGr makes (@, [, letters outside ASCII) is text.
    bool shortcut = text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]));
    if (text.empty() || (shortcut && keyDown(win::VK_MENU) && !keyDown(win::VK_CONTROL))) {
        return;
    }
    // Unlike keys, characters are not passed to the active window when nothing has the focus.
    win::HWND target = win::GetFocus();
    if (!target) {
        return;
    }
    for (char c : text) {
        // Sends one message for each byte. The cast keeps bytes above 0x7F positive in wParam:
        // 0xE4 arrives as 228.
        win::PostMessageA(target, win::WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

void routeKeyCharacter(win::UINT vk) {
    char c = characterOfKey(vk);
    // Control characters such as Return's '\r' are left to the key message, or they would arrive
    // twice; a letter like 'a' is posted here.
    if (!translatesToCharacter(c, false) && c != 0) {
        routeCharacters(std::string(1, c));
    }
}

bool translatesToCharacter(char c, bool system) {
    auto u = static_cast<unsigned char>(c);
    // For system keys every character except 0 counts; for ordinary keys only control characters
    // and 0x7F do.
    return u != 0 && (system || u < 0x20 || u == 0x7F);
}

void resetKeyboard() {
    model().keys.fill(0);
    model().read.fill(0);
}

// Returned by reference, so callers both read and set the flag; each thread has its own.
bool& menuKeyPending() {
    static thread_local bool pending = false;
    return pending;
}

// A copy that later key events do not change. Passed to keysAsRead, it becomes the state
// GetKeyState reports while input waits.
std::shared_ptr<const KeyArray> keysNow() {
    return std::make_shared<const KeyArray>(model().keys);
}

void keysAsRead(const KeyArray& keys) {
    model().read = keys;
}

} // namespace user

namespace win {

SHORT GetKeyState(int vk) {
    BYTE k = user::programKeys()[static_cast<unsigned>(vk) & 0xFF];
    // Bit 15 makes the result negative while the key is down; bit 0 is the toggle.
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int vk) {
    // Reads the live state whatever input is waiting, and never reports the toggle bit.
    return static_cast<SHORT>(user::keyDown(static_cast<UINT>(vk)) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* keys) {
    if (!keys) {
        return 0;
    }
    std::memcpy(keys, user::programKeys().data(), 256);
    return 1;
}

BOOL SetKeyboardState(const BYTE* keys) {
    if (!keys) {
        return 0;
    }
    // Both copies are written, so GetKeyState gives the same answer whether or not input is
    // waiting.
    std::memcpy(user::model().keys.data(), keys, 256);
    std::memcpy(user::model().read.data(), keys, 256);
    return 1;
}

void keybd_event(BYTE vk, BYTE, DWORD flags, uintptr_t) {
    user::StampInput stamp;
    bool down = (flags & KEYEVENTF_KEYUP) == 0;
    // The same order as for a key event from the display: state, key message, then the character,
    // which only a press makes.
    user::setKeyDown(vk, down);
    user::routeKeyEvent(vk, down);
    if (down) {
        user::routeKeyCharacter(vk);
    }
}

UINT MapVirtualKeyA(UINT code, UINT mapType) {
    switch (mapType) {
    case MAPVK_VK_TO_VSC:
        return user::scanOfKey(code);
    case MAPVK_VSC_TO_VK:
        return user::keyOfScan(code);
    case MAPVK_VK_TO_CHAR:
        if (code >= 'A' && code <= 'Z') {
            return code;
        }
        // Letters, digits and the space bar have key codes equal to their characters; all other
        // keys yield 0.
        return (code >= '0' && code <= '9') || code == VK_SPACE ? code : 0;
    default:
        return 0;
    }
}

} // namespace win

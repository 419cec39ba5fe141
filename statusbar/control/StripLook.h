#pragma once
// What the status bar shows besides the stock properties: its own persisted properties (the
// defaults are a new control's), and the live part a paint reads from the system (the lock
// keys' toggle states and the clock text).

#include <array>
#include <cstdint>
#include <string>

namespace statusbar {

inline constexpr uint32_t kButtonFace = 0x8000000F; // the system colour, as an OLE colour
inline constexpr uint32_t kLightGrey = 0xC0C0C0;

struct StripLook {
    uint32_t ind5BackColor = kLightGrey;
    uint32_t messageBackColor = kButtonFace;
    std::string capsText = "CAPS";
    bool enhanced = false;
    uint32_t floodColor = 255;
    std::array<std::string, 5> captions; // Ind1Caption to Ind5Caption; empty hides a pane
    std::string insertText = "Ins";
    std::string numText = "Num";
    bool showCaps = true;
    bool showDate = true;
    bool showInsert = true;
    bool showLongDate = false;
    bool showNum = true;
    bool showPercent = false;
    bool showTime = true;
    int32_t timerInterval = 100; // milliseconds
    int32_t floodPercent = 0;    // 0 to 100
    int32_t controlHeight = 23;  // pixels of a 96 dpi screen
    int32_t bevelWidth = 3;      // pixels of a 96 dpi screen
    std::string message = "Ready";
    bool useWindowsColors = true;

    bool showsClock() const { return showDate || showTime; }
};

// The three lock keys, in the order their panes are laid out from the right.
enum class LockKey : uint8_t { Num = 0, Caps = 1, Insert = 2 };
inline constexpr int kLockKeyCount = 3;
inline constexpr std::array<int, kLockKeyCount> kLockKeyCodes = {0x90, 0x14, 0x2D};

struct LiveState {
    std::array<bool, kLockKeyCount> keyOn{};
    std::string clock; // the date/time pane's text
    bool operator==(const LiveState&) const = default;
};

// The live state now: the toggles from the platform's key state, the clock in the user's locale.
LiveState readLiveState(const StripLook& look);

} // namespace statusbar

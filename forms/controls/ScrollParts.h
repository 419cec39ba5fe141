#pragma once
// What scroll bars and the scroll bar of a list share: where the arrows, the track and the thumb
// lie along a bar, which part a point is on, the drawing, and the auto-repeat of a held arrow
// or track (a first delay, then a steady rate, on the platform's timers).

#include "platform/user/UserDefs.h"

#include <cstdint>
#include <functional>

namespace forms::controls {

struct ScrollGeometry {
    int length = 0;   // along the bar
    int arrow = 0;    // each arrow button
    int thumb = 0;    // thumb length; 0 when there is no room for one
    int thumbPos = 0; // thumb start along the bar
};

enum class ScrollPart { None, LineBack, PageBack, Thumb, PageForward, LineForward };

// range: the distance between the ends in value steps; page: what one page is in steps (the
// thumb's share of the track); offset: how far the value is from the start.
ScrollGeometry scrollGeometry(int length, int thickness, int range, int page, int offset);
ScrollPart scrollPartAt(const ScrollGeometry& g, int along);
// The offset from the start a thumb starting at thumbStart stands for.
int scrollOffsetAt(const ScrollGeometry& g, int thumbStart, int range);
// Draws the bar in r (pressed: the part held down, drawn pushed in).
void paintScrollBar(win::HDC dc, const win::RECT& r, bool vertical, const ScrollGeometry& g,
                    bool enabled, ScrollPart pressed, win::COLORREF track);
// A filled triangle pointing up (0), right (1), down (2) or left (3) around a centre; size is
// its height in pixels at scale 1 and follows the display scale.
void drawArrowGlyph(win::HDC dc, int cx, int cy, int direction, int size, win::COLORREF colour);

// A held button that repeats: start() acts once at once, again after kDelayMs and then every
// kRateMs, while the owner's timer messages come back through tick().
class AutoRepeat {
public:
    static constexpr uintptr_t kTimerId = 0x5C01;
    static constexpr win::UINT kDelayMs = 400;
    static constexpr win::UINT kRateMs = 50;

    void start(win::HWND hwnd, std::function<void()> step);
    // Returns whether the timer was this one.
    bool tick(uintptr_t id);
    void stop();
    bool running() const { return static_cast<bool>(step_); }

private:
    win::HWND hwnd_;
    std::function<void()> step_;
    bool repeating_ = false;
};

} // namespace forms::controls

/*
 * Turns a bar's length and value range into arrow, track and thumb positions, and turns a dragged
 * thumb back into a value offset. scrollGeometry lays the bar out, and hit testing, dragging and
 * painting read that one layout, so what is drawn and what is hit agree. Positions run along the
 * bar from its start, whichever way it lies. AutoRepeat stands apart: it runs a step at once, then
 * from a window timer until stop().
 */
#include "forms/controls/ScrollParts.h"

#include "forms/controls/Paint.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>

namespace forms::controls {

// With length 200, thickness 16, range 90, page 10, offset 45 and a least thumb of 8, the arrows
// take 16 each, the track is 168, the thumb 168 * 10 / 100 = 16, and its start 16 + 152 / 2 = 92.
ScrollGeometry scrollGeometry(int length, int thickness, int range, int page, int offset) {
    int arrow = std::min(thickness, length / 2);
    int track = std::max(0, length - 2 * arrow);
    int minThumb = std::max(8, scaledPixels(8));
    // The upper bound is raised to minThumb because std::clamp needs its bounds in order, and a
    // short bar can have a track below minThumb.
    int thumb = std::clamp(range <= 0 ? track : int(int64_t(track) * page / (range + page)),
                           minThumb, std::max(track, minThumb));
    int pos = arrow;
    // An empty range would divide by zero; the thumb then fills the track and starts right after
    // the first arrow.
    if (range > 0 && track > thumb) {
        pos += int(std::lround(double(track - thumb) * std::clamp(offset, 0, range) / range));
    }
    return {length, arrow, track >= minThumb ? std::min(thumb, track) : 0, pos};
}

ScrollPart scrollPartAt(const ScrollGeometry& g, int at) {
    if (at < 0 || at >= g.length) {
        return ScrollPart::None;
    }
    if (at < g.arrow) {
        return ScrollPart::LineBack;
    }
    if (at >= g.length - g.arrow) {
        return ScrollPart::LineForward;
    }
    if (g.thumb > 0 && at >= g.thumbPos && at < g.thumbPos + g.thumb) {
        return ScrollPart::Thumb;
    }
    return at < g.thumbPos ? ScrollPart::PageBack : ScrollPart::PageForward;
}

// The reverse of the thumb placement in scrollGeometry: in a bar of 200 with arrows and thumb of
// 16, room is 152, so a thumb start of 92 over a range of 90 gives 45. Starts beyond the track
// clamp to 0 or range.
int scrollOffsetAt(const ScrollGeometry& g, int thumbStart, int range) {
    int room = g.length - 2 * g.arrow - g.thumb;
    if (room <= 0) {
        return 0;
    }
    double f = std::clamp(double(thumbStart - g.arrow) / room, 0.0, 1.0);
    return int(std::lround(f * range));
}

void drawArrowGlyph(win::HDC dc, int cx, int cy, int direction, int size, win::COLORREF colour) {
    int h = std::max(1, scaledPixels(size));
    // Rows from the tip outwards, each two pixels wider than the one before.
    for (int i = 0; i < h; ++i) {
        // For h = 4 the rows lie at -2, -1, 0 and 1 from the centre and are 1, 3, 5 and 7 pixels
        // wide.
        int tip = -h / 2 + i;
        win::RECT row{};
        switch (direction) {
        case 0:
            row = {cx - i, cy + tip, cx + i + 1, cy + tip + 1};
            break;
        case 2:
            row = {cx - i, cy - tip, cx + i + 1, cy - tip + 1};
            break;
        case 1:
            row = {cx - tip, cy - i, cx - tip + 1, cy + i + 1};
            break;
        default:
            row = {cx + tip, cy - i, cx + tip + 1, cy + i + 1};
            break;
        }
        fillSolid(dc, row, colour);
    }
}

void paintScrollBar(win::HDC dc, const win::RECT& r, bool vertical, const ScrollGeometry& g,
                    bool enabled, ScrollPart pressed, win::COLORREF track) {
    auto part = [&](int from, int to) {
        return vertical ? win::RECT{r.left, r.top + from, r.right, r.top + to}
                        : win::RECT{r.left + from, r.top, r.left + to, r.bottom};
    };
    fillSolid(dc, part(g.arrow, g.length - g.arrow), track);
    win::COLORREF ink = win::GetSysColor(enabled ? win::COLOR_BTNTEXT : win::COLOR_GRAYTEXT);
    for (int end = 0; end < 2; ++end) {
        win::RECT b = end == 0 ? part(0, g.arrow) : part(g.length - g.arrow, g.length);
        fillSolid(dc, b, win::GetSysColor(win::COLOR_BTNFACE));
        win::RECT frame = b;
        bool down = pressed == (end == 0 ? ScrollPart::LineBack : ScrollPart::LineForward);
        drawRaisedFrame(dc, frame, down);
        int shift = down ? 1 : 0;
        int cx = (b.left + b.right) / 2 + shift, cy = (b.top + b.bottom) / 2 + shift;
        int direction = vertical ? (end == 0 ? 0 : 2) : (end == 0 ? 3 : 1);
        drawArrowGlyph(dc, cx, cy, direction, 4, ink);
    }
    // A disabled bar shows no thumb, and the thumb keeps its raised frame while it is dragged.
    if (g.thumb > 0 && enabled) {
        win::RECT thumb = part(g.thumbPos, g.thumbPos + g.thumb);
        fillSolid(dc, thumb, win::GetSysColor(win::COLOR_BTNFACE));
        drawRaisedFrame(dc, thumb, false);
    }
    if (pressed == ScrollPart::PageBack || pressed == ScrollPart::PageForward) {
        win::RECT held = pressed == ScrollPart::PageBack
                             ? part(g.arrow, g.thumbPos)
                             : part(g.thumbPos + g.thumb, g.length - g.arrow);
        fillSolid(dc, held, win::GetSysColor(win::COLOR_3DDKSHADOW));
    }
}

void AutoRepeat::start(win::HWND hwnd, std::function<void()> step) {
    stop();
    hwnd_ = hwnd;
    step_ = std::move(step);
    repeating_ = false;
    // Runs a copy, since stop() clears step_ and would otherwise destroy the function while it
    // runs. The test of step_ afterwards keeps a stopped repeat from getting a timer.
    auto run = step_; // the step may stop the repeat
    run();
    if (step_ && hwnd_) {
        win::SetTimer(hwnd_, kTimerId, kDelayMs, nullptr);
    }
}

bool AutoRepeat::tick(uintptr_t id) {
    if (id != kTimerId) {
        return false;
    }
    // A timer message already queued can arrive after stop(); it is claimed but takes no step.
    if (!step_) {
        if (hwnd_) {
            win::KillTimer(hwnd_, kTimerId);
        }
        return true;
    }
    if (!repeating_) {
        repeating_ = true;
        // Setting the same id on the same window replaces the timer, so the first delay gives way
        // to the steady rate.
        win::SetTimer(hwnd_, kTimerId, kRateMs, nullptr);
    }
    auto run = step_;
    run();
    return true;
}

void AutoRepeat::stop() {
    if (step_ && hwnd_ && win::IsWindow(hwnd_)) {
        win::KillTimer(hwnd_, kTimerId);
    }
    step_ = nullptr;
    repeating_ = false;
}

} // namespace forms::controls

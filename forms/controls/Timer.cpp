/*
 * Runs a timer control on the platform's window timers and draws its design-time stopwatch.
 * Changes to the interval, the enabled state or the placement end in restart(), which kills the
 * running platform timer and asks for a new one if the control may run. The platform hands
 * timerProc only an identifier, so a process-wide map leads from it back to the object, and
 * elapsed() raises the event from there. Object and map must agree: a nonzero id_ has an entry in
 * the map, and stop() clears both.
 */
#include "forms/controls/Timer.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/Form.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace forms::controls {

using container::Variant;
using container::VarType;

namespace {

// The pointers are not owned. An entry lives from a successful SetTimer until stop().
std::map<win::UINT, Timer*>& liveTimers() {
    static std::map<win::UINT, Timer*> map;
    return map;
}

void timerProc(win::HWND, win::UINT, win::UINT id, win::DWORD) {
    Timer::elapsed(id);
}

} // namespace

Timer::Timer() {
    setClassName("VB.Timer");
    setTabStop(false);
    setBoundsTwips(0, 0, kGlyphTwips, kGlyphTwips);
}

Timer::~Timer() {
    // Without this the map would keep a pointer to the destroyed object, and a later tick would
    // follow it.
    stop();
}

const container::DispatchTableBase& Timer::table() {
    using T = Timer;
    static const auto t =
        addControlMembers(container::DispatchTable<T>("Timer", "_Timer"), Placement::Position)
            .property(
                {"Interval", kOwnId, VarType::Long, "Milliseconds between Timer events; 0 off"},
                [](T& c) { return Variant(c.interval()); },
                [](T& c, const Variant& v) { c.setInterval(v.toLong()); })
            .event({"Timer", kOwnId + 20});
    return t;
}

void Timer::setInterval(int32_t v) {
    // The check comes before the assignment, so a rejected value leaves the old interval and the
    // running timer as they were.
    if (v < 0 || v > 65535) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    interval_ = v;
    restart();
}

void Timer::setEnabled(bool v) {
    // The base goes first because restart() reads enabled().
    IntrinsicControl::setEnabled(v);
    restart();
}

void Timer::stop() {
    if (id_ != 0) {
        // KillTimer needs the window and identifier the timer was made with, so the saved handle
        // is used and not the form's present one.
        win::KillTimer(window_, id_);
        liveTimers().erase(id_);
        id_ = 0;
    }
}

void Timer::restart() {
    stop();
    if (!enabled() || interval_ == 0 || form() == nullptr || !form()->userMode()) {
        return;
    }
    // Identifiers of their own, so that several timers can share the form's window.
    static win::UINT nextId = 0xF000;
    window_ = form()->hwnd();
    // The first identifier is 0xF001, and each attempt takes a fresh one, so a tick left over from
    // a killed timer does not match its successor.
    id_ = win::SetTimer(window_, ++nextId, static_cast<win::UINT>(interval_), timerProc);
    // SetTimer returns 0 on failure. The timer then stays off and no error is raised.
    if (id_ != 0) {
        liveTimers()[id_] = this;
    }
}

void Timer::placed() {
    const win::RECT b = boundsTwips();
    // Returning after the correction leaves the start to the nested call, which finds the right
    // size and goes on to restart().
    if (b.right - b.left != kGlyphTwips || b.bottom - b.top != kGlyphTwips) {
        setBoundsTwips(b.left, b.top, kGlyphTwips, kGlyphTwips); // which comes back here
        return;
    }
    restart();
}

void Timer::elapsed(win::UINT id) {
    auto it = liveTimers().find(id);
    if (it == liveTimers().end()) {
        return;
    }
    Timer& t = *it->second;
    // The first tick after the form is unloaded stops the timer instead of raising the event.
    if (t.form() != nullptr && t.form()->unloaded()) {
        t.stop();
        return;
    }
    // A handler that sets Interval or Enabled erases this map entry, so the iterator must not be
    // used after the event.
    t.fire("Timer");
}

namespace {

// Turns clock positions into pixels: clockwise is a share of a full turn from twelve o'clock,
// fraction a share of the radius. For 0.25 and 1.0 the sine is 1 and the cosine 0, which gives
// three o'clock, (cx + radius, cy).
struct Dial {
    double cx, cy, radius;
    win::POINT at(double clockwise, double fraction) const {
        const double a = clockwise * 2 * std::numbers::pi;
        return {int(std::lround(cx + std::sin(a) * radius * fraction)),
                int(std::lround(cy - std::cos(a) * radius * fraction))};
    }
};

// A stopwatch: a white face with a dark rim, a winder on top, quarter marks and two hands, all
// in proportion to the box, so that it reads the same at every display scale.
void drawStopwatch(win::HDC dc, const win::RECT& r) {
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    const int pen = std::max(1, int(std::lround(side / 14.0)));
    const win::COLORREF ink = win::GetSysColor(win::COLOR_BTNTEXT);
    const double winder = side * 0.16;
    const Dial dial{(r.left + r.right - 1) / 2.0, r.top + winder + (side - winder) / 2.0 - 0.5,
                    (side - winder) / 2.0 - pen / 2.0 - 0.5};
    // Filled a row at a time: the platform draws outlines, not discs.
    for (int y = int(dial.cy - dial.radius); y <= int(dial.cy + dial.radius); ++y) {
        const double dy = y - dial.cy;
        // Half the width of the face at this row. The first row can lie above the rim because the
        // cast truncates, so max keeps the root's argument from going negative.
        const double half = std::sqrt(std::max(0.0, dial.radius * dial.radius - dy * dy));
        fillSolid(
            dc, {int(std::lround(dial.cx - half)), y, int(std::lround(dial.cx + half)) + 1, y + 1},
            win::RGB(255, 255, 255));
    }
    constexpr int kSteps = 32;
    for (int i = 0; i < kSteps; ++i) {
        const win::POINT a = dial.at(double(i) / kSteps, 1.0);
        const win::POINT b = dial.at(double(i + 1) / kSteps, 1.0);
        drawLine(dc, a.x, a.y, b.x, b.y, ink, pen);
    }
    const int stem = std::max(1, pen);
    const int top = r.top;
    fillSolid(dc,
              {int(dial.cx) - stem, top + pen, int(dial.cx) + stem + 1, int(dial.cy - dial.radius)},
              ink);
    fillSolid(dc, {int(dial.cx) - 2 * stem - 1, top, int(dial.cx) + 2 * stem + 2, top + pen + 1},
              ink);
    for (double quarter : {0.0, 0.25, 0.5, 0.75}) {
        const win::POINT a = dial.at(quarter, 0.72);
        const win::POINT b = dial.at(quarter, 0.9);
        drawLine(dc, a.x, a.y, b.x, b.y, ink, 1);
    }
    const win::POINT centre = dial.at(0, 0);
    const win::POINT minute = dial.at(0.0, 0.7);
    // 0.35 of a turn is 126 degrees, a little past four o'clock.
    const win::POINT second = dial.at(0.35, 0.55);
    drawLine(dc, centre.x, centre.y, minute.x, minute.y, ink, pen);
    drawLine(dc, centre.x, centre.y, second.x, second.y, win::RGB(192, 0, 0), pen);
}

} // namespace

void Timer::paint(win::HDC dc, const win::RECT& client) {
    if (form() == nullptr || form()->userMode()) {
        return;
    }
    win::RECT r = client;
    fillSolid(dc, r, win::GetSysColor(win::COLOR_BTNFACE));
    drawRaisedFrame(dc, r, false);
    const int inset = std::max(1, (r.right - r.left) / 12);
    drawStopwatch(dc, {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset});
}

} // namespace forms::controls

#include "forms/controls/Timer.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/Form.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <map>

namespace forms::controls {

using container::Variant;
using container::VarType;

namespace {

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
}

Timer::~Timer() {
    stop();
}

const container::DispatchTableBase& Timer::table() {
    using T = Timer;
    static const auto t =
        addControlMembers(container::DispatchTable<T>("Timer", "_Timer"))
            .property(
                {"Interval", kOwnId, VarType::Long, "Milliseconds between Timer events; 0 off"},
                [](T& c) { return Variant(c.interval()); },
                [](T& c, const Variant& v) { c.setInterval(v.toLong()); })
            .event({"Timer", kOwnId + 20});
    return t;
}

void Timer::setInterval(int32_t v) {
    if (v < 0 || v > 65535) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    interval_ = v;
    restart();
}

void Timer::setEnabled(bool v) {
    IntrinsicControl::setEnabled(v);
    restart();
}

void Timer::stop() {
    if (id_ != 0) {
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
    id_ = win::SetTimer(window_, ++nextId, static_cast<win::UINT>(interval_), timerProc);
    if (id_ != 0) {
        liveTimers()[id_] = this;
    }
}

void Timer::elapsed(win::UINT id) {
    auto it = liveTimers().find(id);
    if (it == liveTimers().end()) {
        return;
    }
    Timer& t = *it->second;
    if (t.form() != nullptr && t.form()->unloaded()) {
        t.stop();
        return;
    }
    t.fire("Timer");
}

void Timer::paint(win::HDC dc, const win::RECT& client) {
    if (form() == nullptr || form()->userMode()) {
        return;
    }
    win::RECT r = client;
    fillSolid(dc, r, win::GetSysColor(win::COLOR_BTNFACE));
    drawRaisedFrame(dc, r, false);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    drawLine(dc, cx, cy, cx, r.top + 2, win::GetSysColor(win::COLOR_BTNTEXT));
    drawLine(dc, cx, cy, r.right - 3, cy, win::GetSysColor(win::COLOR_BTNTEXT));
}

} // namespace forms::controls

#pragma once
// Timer: raises Timer every Interval milliseconds (0: never) while Enabled, on the platform's
// window timers (the virtual clock when headless). It runs only on a form at run time; at
// design time it shows as a small box.

#include "container/DispatchTable.h"
#include "forms/runtime/IntrinsicControl.h"

namespace forms::controls {

class Timer : public container::DispatchObject<Timer, IntrinsicControl> {
public:
    Timer();
    ~Timer() override;
    static const container::DispatchTableBase& table();

    int32_t interval() const { return interval_; }
    void setInterval(int32_t v);
    void setEnabled(bool v) override;
    bool running() const { return id_ != 0; }

    bool windowless() const override { return true; }
    bool canFocus() const override { return false; }
    void paint(win::HDC dc, const win::RECT& client) override;
    void placed() override { restart(); }
    // The platform calls back through here with the timer's identifier.
    static void elapsed(win::UINT id);

private:
    void restart();
    void stop();

    int32_t interval_ = 0;
    win::UINT id_ = 0;
    win::HWND window_;
};

} // namespace forms::controls

#pragma once
// Timer: raises Timer every Interval milliseconds (0: never) while Enabled, on the platform's
// window timers (the virtual clock when headless). It runs only on a form at run time; at
// design time it shows as a stopwatch picture of a fixed size (it has a position but no Width
// or Height, and any size given to it is put back).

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
    void placed() override;
    // The platform calls back through here with the timer's identifier.
    static void elapsed(win::UINT id);

    // The design-time picture's side, in twips, so that it grows with the display scale.
    static constexpr int32_t kGlyphTwips = 420;

private:
    void restart();
    void stop();

    int32_t interval_ = 0;
    win::UINT id_ = 0;
    win::HWND window_;
};

} // namespace forms::controls

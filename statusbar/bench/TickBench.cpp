// What one timer period costs the status bar on a 1280-pixel strip: the tick (key states, the
// clock text, what to repaint) and the paint that follows, as a share of one core at the
// default period of 100 ms (the counter core_pct). Three cases: the clock's seconds changed
// (once in ten periods), nothing changed (the other nine), and a repaint of the whole strip
// for comparison.

#include "container/ClassRegistry.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/FormLoader.h"
#include "platform/kernel/DateText.h"
#include "platform/kernel/NationalLanguage.h"
#include "platform/user/User.h"
#include "statusbar/control/TallybarCtrl.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

using statusbar::CTallybarCtrl;

constexpr double kPeriodMs = 100.0;

// A form whose client area is 1280 pixels wide with the status bar across it.
constexpr const char* kForm = R"(# Formwork form 1
form frmBench {
    Caption = "Bench"
    Left = 0&
    Top = 0&
    Width = 19200&
    Height = 3000&
    BorderStyle = 0%
    control TALLYBAR.TallybarCtrl.2 sbStatus {
        Left = 0&
        Top = 2000&
        Width = 19200&
        Height = 345&
        Ind1Caption = "EXT"
        Ind5Caption = "Line 12, Col 40"
        Message = "Copying 4 of 17 files to the archive"
    }
}
)";

struct Bench {
    Bench() {
        ::setenv("TZ", "UTC", 1);
        user::resetHeadlessSession({1600, 900});
        forms::controls::registerIntrinsicControls();
        container::registerStaticClass(CTallybarCtrl::classInfo());
        win::setLocaleOverride("en_US");
        win::kernel::setLocalClockOverride(clock);
        form = forms::loadForm(forms::parseFormFile(kForm));
        form->show();
        user::pumpPendingMessages();
        bar = dynamic_cast<CTallybarCtrl*>(form->component("sbStatus")->control());
    }
    ~Bench() {
        form->unload();
        win::kernel::setLocalClockOverride(std::nullopt);
    }
    std::chrono::system_clock::time_point clock =
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + std::chrono::hours{18};
    std::shared_ptr<forms::Form> form;
    CTallybarCtrl* bar = nullptr;
};

// The thread's processor time, in milliseconds.
double cpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Processor time per iteration as a share of one period, in percent.
void shareOfCore(benchmark::State& state, double startMs) {
    const double perIteration = (cpuMs() - startMs) / static_cast<double>(state.iterations());
    state.counters["core_pct"] = 100.0 * perIteration / kPeriodMs;
}

void TickClockChanged(benchmark::State& state) {
    Bench b;
    const double start = cpuMs();
    for (auto _ : state) {
        b.clock += std::chrono::seconds(1);
        win::kernel::setLocalClockOverride(b.clock);
        b.bar->timerTick();
        user::pumpPendingMessages();
    }
    shareOfCore(state, start);
}
BENCHMARK(TickClockChanged)->Unit(benchmark::kMicrosecond);

void TickNothingChanged(benchmark::State& state) {
    Bench b;
    const double start = cpuMs();
    for (auto _ : state) {
        b.bar->timerTick();
        user::pumpPendingMessages();
    }
    shareOfCore(state, start);
}
BENCHMARK(TickNothingChanged)->Unit(benchmark::kMicrosecond);

void WholeStripRepaint(benchmark::State& state) {
    Bench b;
    const double start = cpuMs();
    for (auto _ : state) {
        b.bar->repaintStrip();
        user::pumpPendingMessages();
    }
    shareOfCore(state, start);
}
BENCHMARK(WholeStripRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

/*
 * Pins the process-wide state that a status bar's text and pixels depend on before each test, and
 * clears the overrides afterwards. Tests make a control with bar(), paint it, and work out the
 * expected pane edges from FontMeasures. A fixture that overrides SetUp or TearDown has to call
 * the base version, or state leaks between tests.
 */
#pragma once
// What the status bar's tests share: a fixed clock, locale and time zone, a clean headless
// session and process state, bars made with a few properties set, and the font's measures.

#include "container/Variant.h"
#include "forms/controls/Paint.h"
#include "kit/testkit/TinyBitmap.h"
#include "platform/kernel/DateText.h"
#include "platform/kernel/NationalLanguage.h"
#include "platform/user/ScriptedInput.h"
#include "platform/user/User.h"
#include "statusbar/control/ProcessState.h"
#include "statusbar/control/TallybarCtrl.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace statusbartest {

using container::Variant;
using statusbar::CTallybarCtrl;
using Props = std::vector<std::pair<const char*, Variant>>;

// 18:42:46 on Wednesday 16 December 2026, UTC.
inline std::chrono::system_clock::time_point fixedNow() {
    using namespace std::chrono;
    // Under the UTC zone and en_US locale of SetUp, the clock pane shows this as 12/16/26 6:42:46
    // PM.
    return sys_days{year{2026} / 12 / 16} + hours{18} + minutes{42} + seconds{46};
}

class StatusbarTest : public ::testing::Test {
protected:
    // tzset makes the C library take up the new TZ. Dropping FORMWORK_SCALE keeps a value from the
    // caller's environment from changing pixel sizes.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        ::unsetenv("FORMWORK_SCALE");
        user::resetHeadlessSession({1024, 768});
        win::setLocaleOverride("en_US");
        win::kernel::setLocalClockOverride(fixedNow());
        statusbar::processState() = {};
    }
    void TearDown() override {
        ::unsetenv("FORMWORK_SCALE");
        win::setLocaleOverride("");
        win::kernel::setLocalClockOverride(std::nullopt);
        statusbar::processState() = {};
        user::resetHeadlessSession({1024, 768});
    }

    // Pairs are applied in order after the defaults, so a later pair overrides an earlier one of
    // the same name; tests rely on this to switch one pane back on.
    static std::shared_ptr<CTallybarCtrl> bar(const Props& props = {}) {
        auto c = std::make_shared<CTallybarCtrl>();
        c->initProperties();
        for (const auto& [name, value] : props) {
            c->let(name, value);
        }
        return c;
    }
    static Variant colour(win::COLORREF c) { return Variant(static_cast<int32_t>(c)); }
};

// The control's font measured as a paint measures it.
struct FontMeasures {
    // The bitmap is tiny because only its device context is used, for measuring.
    explicit FontMeasures(const CTallybarCtrl& c) : bitmap(4, 4) {
        font = std::make_unique<forms::controls::ScopedFont>(bitmap.dc, c.font());
        win::TEXTMETRICA tm;
        win::GetTextMetricsA(bitmap.dc, &tm);
        height = tm.tmHeight;
        charWidth = tm.tmAveCharWidth;
    }
    // Text extent without padding; a pane adds two charWidth to it.
    int width(const std::string& text) const {
        win::SIZE size{};
        win::GetTextExtentPointA(bitmap.dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // Declared before font so that it is destroyed after it: the font needs the device context
    // until its end.
    testkit::TinyBitmap bitmap;
    std::unique_ptr<forms::controls::ScopedFont> font;
    int height = 0;
    int charWidth = 0;
};

} // namespace statusbartest

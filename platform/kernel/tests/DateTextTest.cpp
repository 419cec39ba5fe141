/*
 * Checks date and time texts for a given locale and time zone, and how the locale name is picked
 * from the environment. TZ, the locale variables and the locale override are process-wide, so the
 * fixture sets TZ to UTC for each test and clears the override afterwards.
 */
#include "platform/kernel/DateText.h"

#include "platform/kernel/tests/KernelTest.h"

#include <chrono>
#include <ctime>

namespace {

using namespace kerneltest;
using namespace std::chrono;

class DateTextTest : public ::testing::Test {
protected:
    // tz_ is a member and so already set when this runs; tzset makes the C library take up the new
    // zone.
    void SetUp() override { ::tzset(); }
    void TearDown() override {
        win::setLocaleOverride("");
        ::tzset();
    }
    ScopedEnv tz_{"TZ", "UTC"};
};

// Builds an instant from UTC calendar fields; under the fixture's TZ it reads the same locally.
system_clock::time_point at(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// At exactly midnight the combined text drops the time, yet longTimeText still prints it; one
// second later the time is back.
TEST_F(DateTextTest, FormatsInTheLocale) {
    const struct {
        const char* locale;
        system_clock::time_point when;
        const char* dateTime;
        const char* date;
        const char* time;
    } cases[] = {
        {"en_US", at(1997, 12, 5, 15, 45, 12), "12/5/97 3:45:12 PM", "12/5/97", "3:45:12 PM"},
        {"en_US", at(1997, 12, 5, 0, 0, 0), "12/5/97", "12/5/97", "12:00:00 AM"},
        {"en_US", at(2024, 2, 29, 0, 0, 1), "2/29/24 12:00:01 AM", "2/29/24", "12:00:01 AM"},
        {"de_DE", at(1997, 12, 5, 15, 45, 12), "05.12.97 15:45:12", "05.12.97", "15:45:12"},
        {"de_DE", at(2001, 1, 9, 0, 0, 0), "09.01.01", "09.01.01", "00:00:00"},
    };
    for (const auto& t : cases) {
        win::setLocaleOverride(t.locale);
        EXPECT_EQ(win::defaultDateTimeText(t.when), t.dateTime) << t.locale;
        EXPECT_EQ(win::shortDateText(t.when), t.date) << t.locale;
        EXPECT_EQ(win::longTimeText(t.when), t.time) << t.locale;
    }
}

TEST_F(DateTextTest, UsesTheLocalTimeZone) {
    win::setLocaleOverride("en_US");
    const ScopedEnv newYork("TZ", "America/New_York");
    ::tzset();
    // 05:00 UTC is local midnight in New York, so the time is left out there.
    EXPECT_EQ(win::defaultDateTimeText(at(1997, 12, 5, 5, 0, 0)), "12/5/97");
    // 15:45:12 UTC less five hours of winter time.
    EXPECT_EQ(win::defaultDateTimeText(at(1997, 12, 5, 15, 45, 12)), "12/5/97 10:45:12 AM");
}

// LC_ALL goes before LC_TIME and LANG, and an empty value counts as unset. C and POSIX mean en_US
// and end the search: LC_ALL=C hides LANG=de_DE. Encoding and modifier suffixes are cut off.
TEST_F(DateTextTest, LocaleComesFromTheEnvironment) {
    const struct {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR", "es_ES", "de_DE"}, {nullptr, "fr_FR@euro", "es_ES", "fr_FR"},
        {"", "", "es_ES.ISO-8859-1", "es_ES"},      {nullptr, nullptr, nullptr, "en_US"},
        {"C", nullptr, "de_DE", "en_US"},           {nullptr, nullptr, "POSIX", "en_US"},
        {nullptr, nullptr, "C.UTF-8", "en_US"},
    };
    for (const auto& t : cases) {
        const ScopedEnv all("LC_ALL", t.lcAll);
        const ScopedEnv time("LC_TIME", t.lcTime);
        const ScopedEnv lang("LANG", t.lang);
        EXPECT_EQ(win::currentLocaleName(), t.expected) << (t.lang ? t.lang : "(no LANG)");
    }
    const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(win::shortDateText(at(1997, 12, 5, 1, 0, 0)), "05.12.97");
    // The override wins even while LC_ALL names German.
    win::setLocaleOverride("en_US");
    EXPECT_EQ(win::currentLocaleName(), "en_US");
}

} // namespace

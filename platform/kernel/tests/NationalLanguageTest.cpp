/*
 * Pins the text that the date and time formatters give for US, German and British locales, and
 * what they refuse. The fixture fixes two pieces of process-wide state, the time zone and the
 * locale override, before a test and resets them afterwards; one test also pins the clock. Two
 * small helpers turn a formatter call into a string, so expectations compare plain text.
 */
#include "platform/kernel/NationalLanguage.h"

#include "platform/kernel/DateText.h"
#include "platform/kernel/tests/KernelTest.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::chrono;

class NationalLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::tzset();
        win::setLocaleOverride("en_US");
    }
    // The overrides are set through free functions and would otherwise carry over into the next
    // test. The tzset here also drops the Tokyo zone that one test switches to, as its ScopedEnv
    // has put TZ back by then.
    void TearDown() override {
        win::setLocaleOverride("");
        win::kernel::setLocalClockOverride(std::nullopt);
        ::tzset();
    }
    // A member, so TZ is already UTC when the tzset in SetUp reads it.
    kerneltest::ScopedEnv tz_{"TZ", "UTC"};
};

// Fills in no weekday, so the Friday in the long dates must be worked out from the date itself.
// Nothing is range-checked, which lets the refusal cases pass month 13 or hour 24.
win::SYSTEMTIME moment(int y, int mo, int d, int h, int mi, int s) {
    win::SYSTEMTIME t;
    t.wYear = static_cast<win::WORD>(y);
    t.wMonth = static_cast<win::WORD>(mo);
    t.wDay = static_cast<win::WORD>(d);
    t.wHour = static_cast<win::WORD>(h);
    t.wMinute = static_cast<win::WORD>(mi);
    t.wSecond = static_cast<win::WORD>(s);
    return t;
}

// A failed call comes back as its return value in angle brackets, so a mismatch shows the number
// and can't pass for a formatted date.
std::string date(win::LCID lcid, win::DWORD flags, const win::SYSTEMTIME* t) {
    char buffer[64] = {};
    const int n = win::GetDateFormatA(lcid, flags, t, nullptr, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer) : "<" + std::to_string(n) + ">";
}

std::string time(win::LCID lcid, win::DWORD flags, const win::SYSTEMTIME* t) {
    char buffer[64] = {};
    const int n = win::GetTimeFormatA(lcid, flags, t, nullptr, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer) : "<" + std::to_string(n) + ">";
}

TEST_F(NationalLanguageTest, DatesAndTimesInTheLocaleForms) {
    const win::SYSTEMTIME t = moment(1997, 12, 5, 15, 45, 12);
    const struct {
        const char* locale;
        win::LCID lcid;
        const char* shortDate;
        const char* longDate;
        const char* longTime;
        const char* shortTime;
    } cases[] = {
        {"en_US", 0x0409, "12/5/97", "Friday, December 5, 1997", "3:45:12 PM", "3:45 PM"},
        {"de_DE", 0x0407, "05.12.97", "Freitag, 5. Dezember 1997", "15:45:12", "15:45"},
        {"en_GB", 0x0809, "05/12/1997", "Friday, 5 December 1997", "15:45:12", "15:45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        win::setLocaleOverride(c.locale);
        EXPECT_EQ(win::GetUserDefaultLCID(), c.lcid);
        // The user default and the explicit identifier must give the same texts. Flag 0 for a time
        // means that seconds are shown.
        for (win::LCID id : {win::LOCALE_USER_DEFAULT, c.lcid}) {
            EXPECT_EQ(date(id, win::DATE_SHORTDATE, &t), c.shortDate);
            EXPECT_EQ(date(id, win::DATE_LONGDATE, &t), c.longDate);
            EXPECT_EQ(time(id, 0, &t), c.longTime);
            EXPECT_EQ(time(id, win::TIME_NOSECONDS, &t), c.shortTime);
        }
    }
    // An identifier names its own locale, whatever the user's is.
    win::setLocaleOverride("en_US");
    EXPECT_EQ(date(0x0407, win::DATE_LONGDATE, &t), "Freitag, 5. Dezember 1997");
}

TEST_F(NationalLanguageTest, BufferSizesAndRefusals) {
    const win::SYSTEMTIME t = moment(2024, 2, 29, 0, 0, 1);
    // "2/29/24" is 7 characters and the terminating zero.
    EXPECT_EQ(win::GetDateFormatA(win::LOCALE_USER_DEFAULT, 0, &t, nullptr, nullptr, 0), 8);
    char exact[8];
    EXPECT_EQ(win::GetDateFormatA(win::LOCALE_USER_DEFAULT, 0, &t, nullptr, exact, 8), 8);
    EXPECT_STREQ(exact, "2/29/24");
    // One byte short of the 8 needed: the call returns 0 and copies nothing, not even a cut text.
    char small[7] = "xxxxxx";
    EXPECT_EQ(win::GetDateFormatA(win::LOCALE_USER_DEFAULT, 0, &t, nullptr, small, 7), 0);
    EXPECT_STREQ(small, "xxxxxx");

    char buffer[64];
    const struct {
        const char* why;
        win::LCID lcid;
        win::SYSTEMTIME time;
        const char* picture;
    } refused[] = {
        {"month 13", win::LOCALE_USER_DEFAULT, moment(2024, 13, 1, 0, 0, 0), nullptr},
        {"30 February", win::LOCALE_USER_DEFAULT, moment(2023, 2, 30, 0, 0, 0), nullptr},
        {"hour 24", win::LOCALE_USER_DEFAULT, moment(2023, 2, 3, 24, 0, 0), nullptr},
        {"a picture", win::LOCALE_USER_DEFAULT, t, "dd/MM/yyyy"},
        {"no such locale", 0x1234, t, nullptr},
    };
    // Both functions check the whole structure: the date formatter refuses hour 24 and the time
    // formatter refuses 30 February.
    for (const auto& r : refused) {
        EXPECT_EQ(win::GetDateFormatA(r.lcid, 0, &r.time, r.picture, buffer, sizeof buffer), 0)
            << r.why;
        EXPECT_EQ(win::GetTimeFormatA(r.lcid, 0, &r.time, r.picture, buffer, sizeof buffer), 0)
            << r.why;
    }
}

TEST_F(NationalLanguageTest, WithoutATimeTheLocalClockIsRead) {
    win::kernel::setLocalClockOverride(sys_days{year{2026} / 12 / 16} + hours{18} + minutes{42} +
                                       seconds{46} + milliseconds{250});
    win::SYSTEMTIME now;
    win::GetLocalTime(&now);
    EXPECT_EQ(now.wYear, 2026);
    EXPECT_EQ(now.wMonth, 12);
    EXPECT_EQ(now.wDay, 16);
    EXPECT_EQ(now.wDayOfWeek, 3); // a Wednesday
    EXPECT_EQ(now.wHour, 18);
    EXPECT_EQ(now.wMinute, 42);
    EXPECT_EQ(now.wSecond, 46);
    EXPECT_EQ(now.wMilliseconds, 250);
    EXPECT_EQ(date(win::LOCALE_USER_DEFAULT, win::DATE_LONGDATE, nullptr),
              "Wednesday, December 16, 2026");
    EXPECT_EQ(time(win::LOCALE_USER_DEFAULT, 0, nullptr), "6:42:46 PM");

    // The local clock follows the time zone.
    const kerneltest::ScopedEnv tokyo("TZ", "Asia/Tokyo");
    ::tzset();
    // The override is a UTC instant, not local time: 18:42:46 plus nine hours is 27:42:46, so
    // Tokyo reads 3:42:46 on the 17th.
    EXPECT_EQ(date(win::LOCALE_USER_DEFAULT, 0, nullptr), "12/17/26");
    EXPECT_EQ(time(win::LOCALE_USER_DEFAULT, 0, nullptr), "3:42:46 AM");
}

} // namespace

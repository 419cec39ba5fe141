/*
 * Converts between host times, file times and calendar fields. Calculations run on the joined
 * 64-bit tick count, and fromValue splits a result back into two halves. Host times enter through
 * fileTimeOfUnix, which moves the origin from 1970 to 1601; calendar fields come from dividing the
 * count into days and seconds of the day.
 */
#include "platform/kernel/FileTime.h"

#include <ctime>

namespace win {

namespace {

// 100-ns intervals from 1601-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpoch = 116444736000000000ull;
constexpr uint64_t kPerSecond = 10000000ull;

FILETIME fromValue(uint64_t v) {
    return {static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

// Days since 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's civil_from_days).
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    // Counts from 0000-03-01 instead, so that a leap day falls at the end of its year. For z = 0
    // this gives 719468: era 4, day 135080 of the era, year 369 of it, day 306 of that year, hence
    // 1 January 1970.
    z += 719468;
    // An era is 400 years or 146097 days; the adjustment rounds negative counts down instead of
    // toward zero.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Months were counted from March = 0, so 10 and 11 are January and February, which belong to
    // the next calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2 ? 1 : 0;
}

} // namespace

namespace kernel {

uint64_t fileTimeValue(const FILETIME& t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

FILETIME fileTimeOfUnix(int64_t seconds, int64_t nanoseconds) {
    const int64_t ticks = seconds * static_cast<int64_t>(kPerSecond) + nanoseconds / 100;
    // A sum below zero would wrap to a huge unsigned count, so times before 1601 become 0. One
    // second after 1970 began gives 116444736010000000.
    if (ticks < -static_cast<int64_t>(kUnixEpoch)) {
        return {};
    }
    return fromValue(static_cast<uint64_t>(ticks + static_cast<int64_t>(kUnixEpoch)));
}

FILETIME fileTimeOf(std::chrono::system_clock::time_point t) {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    // Before 1970 both parts are negative and still add up: -1.5 s becomes -1 s and -500000000 ns.
    return fileTimeOfUnix(ns / 1000000000, ns % 1000000000);
}

} // namespace kernel

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
    if (utc == nullptr || local == nullptr) {
        return 0;
    }
    const uint64_t v = kernel::fileTimeValue(*utc);
    const auto unixSeconds =
        static_cast<time_t>((static_cast<int64_t>(v) - static_cast<int64_t>(kUnixEpoch)) /
                            static_cast<int64_t>(kPerSecond));
    std::tm tm{};
    if (localtime_r(&unixSeconds, &tm) == nullptr) {
        return 0;
    }
    // The calendar fields of tm are not used, just its offset in seconds east of UTC: 3600 adds
    // 36000000000 ticks. Fractions of a second therefore survive.
    const int64_t shifted = static_cast<int64_t>(v) +
                            static_cast<int64_t>(tm.tm_gmtoff) * static_cast<int64_t>(kPerSecond);
    if (shifted < 0) {
        return 0;
    }
    *local = fromValue(static_cast<uint64_t>(shifted));
    return 1;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* calendar) {
    if (time == nullptr || calendar == nullptr || (time->dwHighDateTime & 0x80000000u) != 0) {
        return 0;
    }
    const uint64_t v = kernel::fileTimeValue(*time);
    const uint64_t totalSeconds = v / kPerSecond;
    // A count of 116444736000000000 gives day 134774, second 0: 1970-01-01, with weekday 134775 %
    // 7 = 4, a Thursday.
    const auto days = static_cast<int64_t>(totalSeconds / 86400);
    const uint64_t secondOfDay = totalSeconds % 86400;
    int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    // Day 0 of the count is 1601-01-01; 134774 days lie between it and 1970-01-01.
    civilFromDays(days - 134774, y, m, d);
    calendar->wYear = static_cast<WORD>(y);
    calendar->wMonth = static_cast<WORD>(m);
    calendar->wDay = static_cast<WORD>(d);
    calendar->wDayOfWeek = static_cast<WORD>((days + 1) % 7); // 1601-01-01 was a Monday
    calendar->wHour = static_cast<WORD>(secondOfDay / 3600);
    calendar->wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    calendar->wSecond = static_cast<WORD>(secondOfDay % 60);
    calendar->wMilliseconds = static_cast<WORD>(v / 10000 % 1000);
    return 1;
}

} // namespace win

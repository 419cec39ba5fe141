#pragma once
// File times and calendar times. FILETIME (FindFile.h) counts 100-nanosecond intervals since
// 1601-01-01 UTC; local file time is the same count shifted by the time zone's offset in force
// at that instant (the process's TZ).

#include "platform/kernel/FindFile.h"

#include <chrono>
#include <cstdint>

namespace win {

using WORD = uint16_t;

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;     // 1..12
    WORD wDayOfWeek = 0; // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
// FALSE for a time past the year 30827 (the high bit set), as on the platform.
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* calendar);

namespace kernel {
// A host clock's time as a file time (0 for times before 1601).
FILETIME fileTimeOf(std::chrono::system_clock::time_point t);
FILETIME fileTimeOfUnix(int64_t seconds, int64_t nanoseconds);
uint64_t fileTimeValue(const FILETIME& t);
} // namespace kernel

} // namespace win

#pragma once
// The national-language calls for dates and times: the local clock, the user's locale as a
// numeric identifier, and dates and times formatted in a locale's own forms (ICU). Texts are in
// the platform's code page, UTF-8.
//
// GetDateFormatA and GetTimeFormatA take the locale's own forms only: a format picture
// (lpFormat not null) is refused with 0, as is a locale identifier that names no locale.

#include "platform/kernel/Handles.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace win {

using LCID = uint32_t;
using WORD = uint16_t;

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;     // 1 to 12
    WORD wDayOfWeek = 0; // 0 Sunday; ignored on input
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

inline constexpr DWORD DATE_SHORTDATE = 0x0001;
inline constexpr DWORD DATE_LONGDATE = 0x0002;
inline constexpr DWORD TIME_NOSECONDS = 0x0002;

// The host's local time (time zone from TZ).
void GetLocalTime(SYSTEMTIME* time);
// The locale of LC_ALL, LC_TIME or LANG (see DateText.h) as a numeric identifier;
// LOCALE_USER_DEFAULT when the locale has none of its own.
LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();

// The date of `time` (now when null) in the locale's short form, or its long form with
// DATE_LONGDATE. Returns the characters written with the terminating zero; with size 0 the
// size needed; 0 when the text does not fit, the time names no date, or a picture was given.
int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, const char* format,
                   char* buffer, int size);
// The time of day in the locale's form, with seconds unless TIME_NOSECONDS.
int GetTimeFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, const char* format,
                   char* buffer, int size);

} // namespace win

namespace win::kernel {

// Stops the local clock at a moment (tests); nullopt lets it run again.
void setLocalClockOverride(std::optional<std::chrono::system_clock::time_point> at);

} // namespace win::kernel

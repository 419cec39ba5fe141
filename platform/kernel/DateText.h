#pragma once
// Dates and times as text in the user's locale (ICU). The locale comes from LC_ALL, LC_TIME or
// LANG, "en_US" when those name none ("C", "POSIX"), or setLocaleOverride for tests.

#include <chrono>
#include <string>

namespace win {

void setLocaleOverride(const std::string& icuLocale); // empty: back to the environment
std::string currentLocaleName();

// The platform's default date-time text: short date, a space, long time; the time is left out
// when it is exactly midnight. Local time zone. For example 12/5/97 3:45:12 PM in en_US.
std::string defaultDateTimeText(std::chrono::system_clock::time_point when);
std::string shortDateText(std::chrono::system_clock::time_point when);
std::string longTimeText(std::chrono::system_clock::time_point when);

} // namespace win

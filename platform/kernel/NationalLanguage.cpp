/*
 * Turns the local clock or a caller's time into locale text, and maps locale identifiers to names
 * and back. The two format calls choose a text kind from their flags and hand over to formatted,
 * which refuses bad arguments, resolves the locale name, fills in the current time when none is
 * given and copies the result out. The current time passes through now, so a clock override
 * reaches GetLocalTime and both format calls.
 */
#include "platform/kernel/NationalLanguage.h"

#include "platform/kernel/DateText.h"
#include "platform/kernel/LocaleServices.h"

#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace win {

namespace {

struct ClockOverride {
    std::mutex mutex;
    std::optional<std::chrono::system_clock::time_point> at;
};

ClockOverride& clockOverride() {
    static ClockOverride c;
    return c;
}

std::chrono::system_clock::time_point now() {
    auto& c = clockOverride();
    const std::lock_guard lock(c.mutex);
    return c.at.value_or(std::chrono::system_clock::now());
}

// Zero counts as a default too, so a caller may pass 0 for the current locale.
bool isDefault(LCID locale) {
    return locale == 0 || locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT;
}

// The ICU locale a numeric identifier names; empty for none.
std::string localeName(LCID locale) {
    if (isDefault(locale)) {
        return currentLocaleName();
    }
    std::string name;
    kernel::withLocaleServices(
        [&](const kernel::LocaleServices& services) { name = services.localeOfLcid(locale); });
    return name;
}

kernel::LocalFields fieldsOf(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// The text into the caller's buffer, by the platform's rules for sizes.
int copyOut(const std::string& text, char* buffer, int size) {
    // For an eight-character text needed is 9: size 0 returns 9 and writes nothing, size 8 returns
    // 0, and size 9 copies the text with its zero.
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0) {
        return needed;
    }
    if (buffer == nullptr || size < needed) {
        return 0;
    }
    std::memcpy(buffer, text.c_str(), static_cast<size_t>(needed));
    return needed;
}

int formatted(kernel::DateTextKind kind, LCID locale, const SYSTEMTIME* time, const char* format,
              char* buffer, int size) {
    // A null buffer is accepted only with size 0, the query for the space needed.
    if (format != nullptr || size < 0 || (size > 0 && buffer == nullptr)) {
        return 0;
    }
    const std::string name = localeName(locale);
    if (name.empty()) {
        return 0;
    }
    SYSTEMTIME local{};
    if (time == nullptr) {
        GetLocalTime(&local);
        time = &local;
    }
    bool ok = false;
    std::string text;
    kernel::withLocaleServices([&](const kernel::LocaleServices& services) {
        text = services.localDateText(kind, name, fieldsOf(*time), &ok);
    });
    return ok ? copyOut(text, buffer, size) : 0;
}

} // namespace

void GetLocalTime(SYSTEMTIME* time) {
    if (time == nullptr) {
        return;
    }
    using namespace std::chrono;
    // Read once, so that the seconds and the milliseconds describe the same moment.
    const system_clock::time_point at = now();
    const std::time_t seconds = system_clock::to_time_t(at);
    std::tm tm{};
    ::localtime_r(&seconds, &tm);
    // The remainder keeps the sign of the count, so it can be negative before the epoch; it is
    // then stored as 0, since an unsigned WORD would turn -1 into 65535.
    const auto millis = duration_cast<milliseconds>(at.time_since_epoch()).count() % 1000;
    *time = {static_cast<WORD>(tm.tm_year + 1900), static_cast<WORD>(tm.tm_mon + 1),
             static_cast<WORD>(tm.tm_wday),        static_cast<WORD>(tm.tm_mday),
             static_cast<WORD>(tm.tm_hour),        static_cast<WORD>(tm.tm_min),
             static_cast<WORD>(tm.tm_sec),         static_cast<WORD>(millis < 0 ? 0 : millis)};
}

LCID GetUserDefaultLCID() {
    const std::string name = currentLocaleName();
    LCID id = 0;
    kernel::withLocaleServices(
        [&](const kernel::LocaleServices& services) { id = services.lcidOf(name); });
    // The fallback is one of the values isDefault accepts, so passing the result to a format call
    // still selects the current locale.
    return id != 0 ? id : LOCALE_USER_DEFAULT;
}

LCID GetSystemDefaultLCID() {
    return GetUserDefaultLCID();
}

int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, const char* format,
                   char* buffer, int size) {
    // Only this bit is tested: flags 0x0003 gives the long date, and 0 the short one.
    const auto kind = (flags & DATE_LONGDATE) != 0 ? kernel::DateTextKind::LongDate
                                                   : kernel::DateTextKind::ShortDate;
    return formatted(kind, locale, time, format, buffer, size);
}

int GetTimeFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, const char* format,
                   char* buffer, int size) {
    const auto kind = (flags & TIME_NOSECONDS) != 0 ? kernel::DateTextKind::ShortTime
                                                    : kernel::DateTextKind::LongTime;
    return formatted(kind, locale, time, format, buffer, size);
}

} // namespace win

namespace win::kernel {

void setLocalClockOverride(std::optional<std::chrono::system_clock::time_point> at) {
    auto& c = clockOverride();
    const std::lock_guard lock(c.mutex);
    c.at = at;
}

} // namespace win::kernel

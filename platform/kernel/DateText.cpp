#include "platform/kernel/DateText.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>

namespace win {

namespace {

// ICU formatters are costly to build and not safe to share between threads, so one set is kept
// for the locale and time zone in force, rebuilt when either changes, and used under a lock.
struct Formatters {
    std::string locale;
    std::string zone; // the TZ variable they were built for
    std::unique_ptr<icu::DateFormat> date;
    std::unique_ptr<icu::DateFormat> time;
    std::unique_ptr<icu::Calendar> calendar;
};

struct DateTextState {
    std::mutex mutex;
    std::string localeOverride;
    Formatters formatters;
};

DateTextState& state() {
    static DateTextState s;
    return s;
}

std::string localeFromEnvironment() {
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            name = value;
            break;
        }
    }
    // "de_DE.UTF-8" and "de_DE@euro" name the ICU locale "de_DE".
    name = name.substr(0, name.find_first_of(".@"));
    return name.empty() || name == "C" || name == "POSIX" ? "en_US" : name;
}

std::string localeLocked(const DateTextState& s) {
    return s.localeOverride.empty() ? localeFromEnvironment() : s.localeOverride;
}

Formatters& formattersLocked(DateTextState& s) {
    const std::string locale = localeLocked(s);
    const char* tz = std::getenv("TZ");
    const std::string zone = tz != nullptr ? tz : "";
    auto& f = s.formatters;
    if (f.date && f.locale == locale && f.zone == zone) {
        return f;
    }
    const icu::Locale icuLocale(locale.c_str());
    // Read afresh rather than through ICU's cached default, so a changed TZ takes effect.
    const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    UErrorCode status = U_ZERO_ERROR;
    f.date.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icuLocale));
    f.time.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, icuLocale));
    f.calendar.reset(icu::Calendar::createInstance(host->clone(), icuLocale, status));
    if (!f.date || !f.time || U_FAILURE(status)) {
        f.date.reset();
        return f;
    }
    f.date->setTimeZone(*host);
    f.time->setTimeZone(*host);
    f.locale = locale;
    f.zone = zone;
    return f;
}

UDate toUDate(std::chrono::system_clock::time_point when) {
    return static_cast<UDate>(
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count());
}

// ICU 72 puts a narrow no-break space before AM/PM; the platform's texts have a plain one.
std::string toPlainUtf8(const icu::UnicodeString& text) {
    icu::UnicodeString plain(text);
    plain.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x202F)),
                         icu::UnicodeString(u' '));
    std::string out;
    plain.toUTF8String(out);
    return out;
}

std::string format(const icu::DateFormat* formatter, UDate when) {
    if (formatter == nullptr) {
        return {};
    }
    icu::UnicodeString text;
    formatter->format(when, text);
    return toPlainUtf8(text);
}

bool isMidnight(icu::Calendar& calendar, UDate when) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(when, status);
    const int32_t h = calendar.get(UCAL_HOUR_OF_DAY, status);
    const int32_t m = calendar.get(UCAL_MINUTE, status);
    const int32_t sec = calendar.get(UCAL_SECOND, status);
    return U_SUCCESS(status) && h == 0 && m == 0 && sec == 0;
}

} // namespace

void setLocaleOverride(const std::string& icuLocale) {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    s.localeOverride = icuLocale;
}

std::string currentLocaleName() {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    return localeLocked(s);
}

std::string defaultDateTimeText(std::chrono::system_clock::time_point when) {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    auto& f = formattersLocked(s);
    const UDate at = toUDate(when);
    std::string text = format(f.date.get(), at);
    if (f.calendar && !isMidnight(*f.calendar, at)) {
        text += ' ';
        text += format(f.time.get(), at);
    }
    return text;
}

std::string shortDateText(std::chrono::system_clock::time_point when) {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    return format(formattersLocked(s).date.get(), toUDate(when));
}

std::string longTimeText(std::chrono::system_clock::time_point when) {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    return format(formattersLocked(s).time.get(), toUDate(when));
}

} // namespace win

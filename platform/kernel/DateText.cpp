/*
 * Produces date and time texts for the current locale by handing a time, a kind and a locale name
 * to the locale services. The locale override and the use of the formatters share one mutex, which
 * the text functions, the override's setter and withLocaleServices all take.
 */
#include "platform/kernel/DateText.h"

#include "platform/kernel/LocaleServices.h"

#include <cstdlib>
#include <mutex>

namespace win {

namespace {

// The formatters behind the texts are built for one locale and time zone at a time and are not
// safe to share between threads: they are used under this lock.
struct DateTextState {
    std::mutex mutex;
    std::string localeOverride;
};

DateTextState& state() {
    static DateTextState s;
    return s;
}

std::string localeFromEnvironment() {
    std::string name;
    // The first variable that is set and not empty decides, even when it names no usable locale:
    // LC_ALL=C with LANG=de_DE gives "en_US".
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

// The caller holds the mutex, since the override may be replaced from another thread. Without an
// override the environment is read again on each call.
std::string localeLocked(const DateTextState& s) {
    return s.localeOverride.empty() ? localeFromEnvironment() : s.localeOverride;
}

std::string text(kernel::DateTextKind kind, std::chrono::system_clock::time_point when) {
    const kernel::LocaleServices& services = kernel::localeServices();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    auto& s = state();
    // Held until the text is made, so it covers the formatters as well as the override.
    const std::lock_guard lock(s.mutex);
    return services.dateText(kind, localeLocked(s), static_cast<double>(millis));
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
    return text(kernel::DateTextKind::DateTime, when);
}

std::string shortDateText(std::chrono::system_clock::time_point when) {
    return text(kernel::DateTextKind::ShortDate, when);
}

std::string longTimeText(std::chrono::system_clock::time_point when) {
    return text(kernel::DateTextKind::LongTime, when);
}

} // namespace win

namespace win::kernel {

// The callback runs with the mutex held, and std::mutex is not recursive: calling
// currentLocaleName, setLocaleOverride or one of the text functions from inside it would deadlock.
void withLocaleServices(const std::function<void(const LocaleServices&)>& calls) {
    const LocaleServices& services = localeServices();
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    calls(services);
}

} // namespace win::kernel

#pragma once
// The platform's ICU-backed services, kept in a library of their own (fw_kernel_icu) that is
// loaded the first time one of them is needed. Loading ICU costs a few milliseconds at every
// program start; most programs (an extraction, a registry tool) never format a date or fold a
// name that is not ASCII.

#include <cstdint>
#include <functional>
#include <string>

namespace win::kernel {

enum class DateTextKind : int { DateTime, ShortDate, LongTime, LongDate, ShortTime };

// A moment on the host's local clock (month 1 to 12).
struct LocalFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct LocaleServices {
    // The text of `millis` (milliseconds since the epoch) in `locale` and the host's time zone.
    // Not thread-safe: the caller holds its own lock.
    std::string (*dateText)(DateTextKind kind, const std::string& locale, double millis);
    // Simple case folding of one code point.
    int32_t (*foldCase)(int32_t codePoint);
    // The same texts for a moment given as local fields; *ok turns false (and the text is empty)
    // for fields that name no moment (month 13, day 0). Not thread-safe either.
    std::string (*localDateText)(DateTextKind kind, const std::string& locale,
                                 const LocalFields& fields, bool* ok);
    // The numeric locale identifier of an ICU locale name, 0 when it has none, and back (empty
    // for an identifier no locale has).
    uint32_t (*lcidOf)(const std::string& locale);
    std::string (*localeOfLcid)(uint32_t lcid);
};

// Loads the library on first use; raises win::RuntimeError when it cannot be loaded.
const LocaleServices& localeServices();
// Runs calls of the services under the one lock that guards their formatters.
void withLocaleServices(const std::function<void(const LocaleServices&)>& calls);

} // namespace win::kernel

// The one symbol the library exports.
extern "C" const win::kernel::LocaleServices* formworkLocaleServices();

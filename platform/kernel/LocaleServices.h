#pragma once
// The platform's ICU-backed services, kept in a library of their own (fw_kernel_icu) that is
// loaded the first time one of them is needed. Loading ICU costs a few milliseconds at every
// program start; most programs (an extraction, a registry tool) never format a date or fold a
// name that is not ASCII.

#include <cstdint>
#include <string>

namespace win::kernel {

enum class DateTextKind : int { DateTime, ShortDate, LongTime };

struct LocaleServices {
    // The text of `millis` (milliseconds since the epoch) in `locale` and the host's time zone.
    // Not thread-safe: the caller holds its own lock.
    std::string (*dateText)(DateTextKind kind, const std::string& locale, double millis);
    // Simple case folding of one code point.
    int32_t (*foldCase)(int32_t codePoint);
};

// Loads the library on first use; raises win::RuntimeError when it cannot be loaded.
const LocaleServices& localeServices();

} // namespace win::kernel

// The one symbol the library exports.
extern "C" const win::kernel::LocaleServices* formworkLocaleServices();

// The ICU side of the locale services: built into fw_kernel_icu and loaded on demand.

#include "platform/kernel/LocaleServices.h"

#include <cstdlib>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>

namespace win::kernel {

namespace {

// ICU formatters are costly to build, so one set is kept for the locale and time zone in force
// and rebuilt when either changes.
struct Formatters {
    std::string locale;
    std::string zone; // the TZ variable they were built for
    std::unique_ptr<icu::DateFormat> date;
    std::unique_ptr<icu::DateFormat> time;
    std::unique_ptr<icu::DateFormat> longDate;
    std::unique_ptr<icu::DateFormat> shortTime;
    std::unique_ptr<icu::Calendar> calendar;
};

Formatters& formattersFor(const std::string& locale) {
    static Formatters f;
    const char* tz = std::getenv("TZ");
    const std::string zone = tz != nullptr ? tz : "";
    if (f.date && f.locale == locale && f.zone == zone) {
        return f;
    }
    const icu::Locale icuLocale(locale.c_str());
    // Read afresh rather than through ICU's cached default, so a changed TZ takes effect.
    const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    UErrorCode status = U_ZERO_ERROR;
    f.date.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icuLocale));
    f.time.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, icuLocale));
    // The long date names the weekday and the month in words, as the platform's long form does.
    f.longDate.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, icuLocale));
    f.shortTime.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icuLocale));
    f.calendar.reset(icu::Calendar::createInstance(host->clone(), icuLocale, status));
    if (!f.date || !f.time || !f.longDate || !f.shortTime || U_FAILURE(status)) {
        f.date.reset();
        return f;
    }
    for (icu::DateFormat* each :
         {f.date.get(), f.time.get(), f.longDate.get(), f.shortTime.get()}) {
        each->setTimeZone(*host);
    }
    f.locale = locale;
    f.zone = zone;
    return f;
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

std::string dateText(DateTextKind kind, const std::string& locale, double millis) {
    Formatters& f = formattersFor(locale);
    const UDate at = millis;
    switch (kind) {
    case DateTextKind::ShortDate:
        return format(f.date.get(), at);
    case DateTextKind::LongTime:
        return format(f.time.get(), at);
    case DateTextKind::LongDate:
        return format(f.longDate.get(), at);
    case DateTextKind::ShortTime:
        return format(f.shortTime.get(), at);
    case DateTextKind::DateTime:
        break;
    }
    std::string text = format(f.date.get(), at);
    if (f.calendar && !isMidnight(*f.calendar, at)) {
        text += ' ';
        text += format(f.time.get(), at);
    }
    return text;
}

// The moment the fields name on the host's clock; false for fields out of their ranges (the
// calendar is strict, so 31 February is refused rather than rolled into March).
bool momentOf(const std::string& locale, const LocalFields& t, UDate& at) {
    Formatters& f = formattersFor(locale);
    if (!f.date || !f.calendar) {
        return false;
    }
    icu::Calendar& c = *f.calendar;
    c.clear();
    c.setLenient(false);
    c.set(t.year, t.month - 1, t.day, t.hour, t.minute, t.second);
    UErrorCode status = U_ZERO_ERROR;
    at = c.getTime(status);
    c.setLenient(true);
    return U_SUCCESS(status) && t.year >= 1601 && t.year <= 30827;
}

std::string localDateText(DateTextKind kind, const std::string& locale, const LocalFields& fields,
                          bool* ok) {
    UDate at = 0;
    const bool valid = momentOf(locale, fields, at);
    if (ok != nullptr) {
        *ok = valid;
    }
    return valid ? dateText(kind, locale, at) : std::string();
}

uint32_t lcidOf(const std::string& locale) {
    return uloc_getLCID(locale.c_str());
}

std::string localeOfLcid(uint32_t lcid) {
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getLocaleForLCID(lcid, name, sizeof name, &status);
    if (U_FAILURE(status) || length <= 0) {
        return {};
    }
    return std::string(name, static_cast<size_t>(length));
}

int32_t foldCase(int32_t codePoint) {
    return u_foldCase(codePoint, U_FOLD_CASE_DEFAULT);
}

} // namespace

} // namespace win::kernel

extern "C" __attribute__((visibility("default"))) const win::kernel::LocaleServices*
formworkLocaleServices() {
    static const win::kernel::LocaleServices services{
        win::kernel::dateText, win::kernel::foldCase, win::kernel::localDateText,
        win::kernel::lcidOf, win::kernel::localeOfLcid};
    return &services;
}

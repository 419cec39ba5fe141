#include "container/Variant.h"

#include "container/Dispatch.h"
#include "platform/kernel/CaseFold.h"
#include "platform/kernel/DateText.h"
#include "platform/kernel/RuntimeError.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace container {

namespace {

[[noreturn]] void typeMismatch() {
    throw win::RuntimeError(win::err::TypeMismatch);
}
[[noreturn]] void overflow() {
    throw win::RuntimeError(win::err::Overflow);
}

// Only spaces and tabs are removed; a line feed at either end makes parseNumber report a type
// mismatch.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Text to number as the host converts it: decimal with optional sign, fraction and exponent,
// or &H / &O prefixed integers. Anything else is a type mismatch.
double parseNumber(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty()) {
        typeMismatch();
    }
    // A bare "&H" is too short for this branch and fails in the decimal check below, which does
    // not accept '&'.
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        std::string digits(t.substr(2));
        char* end = nullptr;
        errno = 0;
        unsigned long long v = std::strtoull(digits.c_str(), &end, base);
        // Rejects missing digits, trailing characters such as the G in &H1G, and values wider than
        // 32 bits.
        if (end == digits.c_str() || *end != '\0' || errno == ERANGE || v > 0xFFFFFFFFull) {
            typeMismatch();
        }
        // &H values are 16 or 32-bit patterns, so &HFFFF is -1 like the host.
        if (v <= 0xFFFF) {
            return static_cast<int16_t>(static_cast<uint16_t>(v));
        }
        // &H10000 gives 65536, while &HFFFFFFFF gives -1.
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    std::string buf(t);
    // strtod would also take "inf", "nan" and 0x-prefixed text, so other characters are refused
    // beforehand.
    for (char c : buf) {
        bool ok =
            (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
        if (!ok) {
            typeMismatch();
        }
    }
    char* end = nullptr;
    double v = std::strtod(buf.c_str(), &end);
    if (end == buf.c_str() || *end != '\0') {
        typeMismatch();
    }
    // Text such as 1E999 is well formed but becomes infinity.
    if (!std::isfinite(v)) {
        overflow();
    }
    return v;
}

template <class Int> Int toIntegral(double v) {
    // NaN compares false with both limits and would pass the range test below.
    if (std::isnan(v)) {
        overflow();
    }
    // Rounding comes before the range test: as an Integer, 32767.4 gives 32767, while 32767.5
    // rounds to 32768 and overflows.
    double r = roundHalfEven(v);
    if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max())) {
        overflow();
    }
    return static_cast<Int>(r);
}

// An automation date (days since 30 December 1899, local wall-clock time) as a time point.
std::chrono::system_clock::time_point dateToTimePoint(double date) {
    double days = std::floor(date);
    double fraction = date - days;
    if (date < 0) {
        // Negative dates count the day backwards but the time forwards.
        days = std::ceil(date);
        // For -1.25, days is -1 and the fraction is 0.25, which means 29 December 1899 at 06:00.
        fraction = days - date;
    }
    std::tm tm{};
    tm.tm_year = 1899 - 1900;
    tm.tm_mon = 11;
    // The day may lie far outside December; mktime carries it over. For date 2 the day is 32,
    // which becomes 1 January 1900.
    tm.tm_mday = 30 + static_cast<int>(days);
    // Rounding can reach 86400, which gives hour 24 and is carried into the next day by mktime.
    long seconds = std::lround(fraction * 86400.0);
    tm.tm_hour = static_cast<int>(seconds / 3600);
    tm.tm_min = static_cast<int>((seconds / 60) % 60);
    tm.tm_sec = static_cast<int>(seconds % 60);
    // Lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

} // namespace

std::string_view varTypeName(VarType type) {
    switch (type) {
    case VarType::Empty:
        return "Empty";
    case VarType::Integer:
        return "Integer";
    case VarType::Long:
        return "Long";
    case VarType::Single:
        return "Single";
    case VarType::Double:
        return "Double";
    case VarType::Boolean:
        return "Boolean";
    case VarType::String:
        return "String";
    case VarType::Date:
        return "Date";
    case VarType::Object:
        return "Object";
    case VarType::Missing:
        return "Missing";
    case VarType::Variant:
        return "Variant";
    }
    return "?";
}

// 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double value) {
    // The default floating-point rounding mode rounds halves to the even neighbour.
    return std::nearbyint(value);
}

std::string formatNumber(double value) {
    // Also catches negative zero, which %G would print as "-0".
    if (value == 0) {
        return "0";
    }
    char buf[64];
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 prints as 0.3.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string s(buf);
    // "%G" writes exponents with at least two digits: 1E+20 is already the host's form.
    return s;
}

VarType Variant::type() const {
    // Indexed by the alternative that v_ holds, so the order here must follow the order of the
    // alternatives in v_.
    static constexpr VarType kTypes[] = {
        VarType::Empty,   VarType::Integer, VarType::Long, VarType::Single, VarType::Double,
        VarType::Boolean, VarType::String,  VarType::Date, VarType::Object, VarType::Missing};
    return kTypes[v_.index()];
}

bool Variant::isNumeric() const {
    switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

double Variant::toDouble() const {
    switch (type()) {
    case VarType::Empty:
        return 0;
    case VarType::Integer:
        return *get<int16_t>();
    case VarType::Long:
        return *get<int32_t>();
    case VarType::Single:
        return *get<float>();
    case VarType::Double:
        return *get<double>();
    case VarType::Boolean:
        return get<Boolean>()->value;
    case VarType::Date:
        return get<DateValue>()->value;
    case VarType::String: {
        const std::string& s = *get<std::string>();
        std::string_view t = trim(s);
        if (win::kernel::equalsAsciiNoCase(t, "True")) {
            // True is -1 in automation, so the text converts to the same number as the Boolean.
            return -1;
        }
        if (win::kernel::equalsAsciiNoCase(t, "False")) {
            return 0;
        }
        return parseNumber(s);
    }
    case VarType::Object:
        // The default value is converted in turn, so it may itself be text or another object.
        return getDefault(*get<ObjectRef>()).toDouble();
    default:
        typeMismatch();
    }
}

int16_t Variant::toInteger() const {
    if (auto v = get<int16_t>()) {
        return *v;
    }
    if (auto b = get<Boolean>()) {
        return b->value;
    }
    // Everything else is rounded and range-checked, so the text "2.5" gives 2 and a Long of 40000
    // overflows.
    return toIntegral<int16_t>(toDouble());
}

int32_t Variant::toLong() const {
    if (auto v = get<int32_t>()) {
        return *v;
    }
    if (auto v = get<int16_t>()) {
        return *v;
    }
    // A double holds each 32-bit integer exactly, so the detour loses nothing.
    return toIntegral<int32_t>(toDouble());
}

float Variant::toSingle() const {
    double d = toDouble();
    // Tested before the cast, because converting a double beyond the range of float is undefined.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        overflow();
    }
    return static_cast<float>(d);
}

bool Variant::toBool() const {
    // Any nonzero number is true, so 0.1 is true and the text "0" is false. Text that is neither a
    // number nor True or False raises type mismatch.
    return toDouble() != 0;
}

int16_t Variant::toBooleanValue() const {
    if (auto b = get<Boolean>()) {
        return b->value;
    }
    return toBool() ? VARIANT_TRUE : VARIANT_FALSE;
}

std::string Variant::toString() const {
    switch (type()) {
    case VarType::Empty:
        return {};
    case VarType::Integer:
        return std::to_string(*get<int16_t>());
    case VarType::Long:
        return std::to_string(*get<int32_t>());
    case VarType::Single: {
        char buf[32];
        // Seven digits suit the precision of a Single: 0.1 prints as 0.1, where fifteen would give
        // 0.100000001490116.
        std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(*get<float>()));
        return buf;
    }
    case VarType::Double:
        return formatNumber(*get<double>());
    case VarType::Boolean:
        return get<Boolean>()->value != 0 ? "True" : "False";
    case VarType::String:
        return *get<std::string>();
    case VarType::Date:
        return win::defaultDateTimeText(dateToTimePoint(get<DateValue>()->value));
    case VarType::Object:
        return getDefault(*get<ObjectRef>()).toString();
    default:
        typeMismatch();
    }
}

DateValue Variant::toDate() const {
    if (auto d = get<DateValue>()) {
        return *d;
    }
    if (isNumeric()) {
        // The number is taken as the day count, so 1.5 is noon on 31 December 1899.
        return DateValue{toDouble()};
    }
    typeMismatch();
}

ObjectRef Variant::toObject() const {
    if (auto o = get<ObjectRef>()) {
        return *o;
    }
    // Empty stands for no object and gives a null reference; other values without an object raise
    // an error.
    if (isEmpty()) {
        return nullptr;
    }
    throw win::RuntimeError(win::err::ObjectRequired);
}

Variant Variant::convertTo(VarType target) const {
    switch (target) {
    case VarType::Variant:
        return *this;
    case VarType::Integer:
        return Variant(toInteger());
    case VarType::Long:
        return Variant(toLong());
    case VarType::Single:
        return Variant(toSingle());
    case VarType::Double:
        return Variant(toDouble());
    case VarType::Boolean:
        return Variant(Boolean{toBooleanValue()});
    case VarType::String:
        return Variant(toString());
    case VarType::Date:
        return Variant(toDate());
    case VarType::Object:
        return Variant(toObject());
    // There is nothing to convert to for these two, so the value comes back unchanged.
    case VarType::Empty:
    case VarType::Missing:
        return *this;
    }
    return *this;
}

bool Variant::operator==(const Variant& other) const {
    // Numbers compare by value across types, so Integer 1 equals Double 1 and True equals -1.
    // Otherwise both sides must hold the same type: the text "5" differs from the number 5, and
    // Empty differs from 0.
    if (isNumeric() && other.isNumeric()) {
        return toDouble() == other.toDouble();
    }
    return v_ == other.v_;
}

// Compares without converting, so the number 5 does not equal the text "5". Case matters, Empty
// equals empty text, and an object is compared through its default value.
bool equalsText(const Variant& value, std::string_view text) {
    switch (value.type()) {
    case VarType::Empty:
        return text.empty();
    case VarType::String:
        return *value.get<std::string>() == text;
    case VarType::Object:
        return equalsText(getDefault(*value.get<ObjectRef>()), text);
    default:
        return false;
    }
}

} // namespace container

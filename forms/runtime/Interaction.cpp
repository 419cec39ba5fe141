/*
 * Provides the message box, clipboard, picture, date and event-yielding functions that form
 * programs call. Message boxes go through one shared state, which records each call and can answer
 * it without showing a window. The clipboard object forwards to the free functions, and these to
 * the platform clipboard. Dates are day counts from 1899-12-30 in local time with the time of day
 * as a fraction; toDateValue and toTimePoint convert them, and the other date functions build on
 * these two.
 */
#include "forms/runtime/Interaction.h"

#include "container/DispatchTable.h"
#include "forms/runtime/PictureObject.h"
#include "platform/kernel/DateText.h"
#include "platform/kernel/MessageYield.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/Clipboard.h"
#include "platform/user/Focus.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"

#include <cmath>
#include <ctime>
#include <mutex>

namespace forms {

using container::Variant;
using container::VarType;

namespace {

// The log grows with each MsgBox call until takeMsgBoxLog empties it.
struct MsgBoxState {
    MsgBoxAnswerer answerer;
    std::vector<MsgBoxCall> log;
};

MsgBoxState& msgBoxState() {
    static MsgBoxState state;
    return state;
}

class ClipboardObject : public container::DispatchObject<ClipboardObject> {
public:
    static const container::DispatchTableBase& table() {
        static const auto t =
            container::DispatchTable<ClipboardObject>("Clipboard", "_Clipboard", "The clipboard")
                .method(
                    {"GetText", 1, VarType::String, "The text on the clipboard"},
                    [](ClipboardObject&, std::span<Variant>) { return Variant(clipboardText()); })
                .method({"SetText",
                         2,
                         VarType::Empty,
                         "Puts text on the clipboard",
                         {{"Text", VarType::String}}},
                        [](ClipboardObject&, std::span<Variant> a) {
                            setClipboardText(a[0].toString());
                            return Variant();
                        })
                .method({"Clear", 3, VarType::Empty, "Empties the clipboard"},
                        [](ClipboardObject&, std::span<Variant>) {
                            clearClipboard();
                            return Variant();
                        });
        return t;
    }
};

constexpr double kSecondsPerDay = 86400.0;

// Days from 1899-12-30 to a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, with 1 March as 0. For 1970-01-01 the year is 1969, era 4, yoe
    // 369, doy 306 and doe 135080, and the result is 25569.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 25569;
}

std::tm localParts(container::DateValue date) {
    std::time_t t = std::chrono::system_clock::to_time_t(toTimePoint(date));
    std::tm parts{};
    localtime_r(&t, &parts);
    return parts;
}

std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

} // namespace

int32_t MsgBox(const std::string& prompt, int32_t buttons, const std::string& title) {
    MsgBoxState& state = msgBoxState();
    MsgBoxCall call{prompt, buttons, title};
    // Logged before it is answered, so both answered and displayed boxes appear in the log.
    state.log.push_back(call);
    if (state.answerer) {
        return state.answerer(call);
    }
    // The button and icon values are the platform's own; so are the results.
    const char* caption = title.empty() ? "Formwork" : title.c_str();
    return win::MessageBoxA(win::GetActiveWindow(), prompt.c_str(), caption,
                            static_cast<win::UINT>(buttons));
}

void setMsgBoxAnswerer(MsgBoxAnswerer answerer) {
    // An empty answerer brings the real message box back.
    msgBoxState().answerer = std::move(answerer);
}

std::vector<MsgBoxCall> takeMsgBoxLog() {
    return std::exchange(msgBoxState().log, {});
}

container::ObjectRef LoadPicture(const std::string& path) {
    if (path.empty()) {
        // An empty path gives a default PictureObject, not a null reference.
        return std::make_shared<PictureObject>();
    }
    return std::make_shared<PictureObject>(gdi::Picture::load(path));
}

// The platform's clipboard, which the text boxes use too (the desktop's in a real window).
std::string clipboardText() {
    // A clipboard without text reads as an empty string.
    return user::clipboardText().value_or(std::string());
}

void setClipboardText(const std::string& text) {
    user::setClipboardText(text);
}

void clearClipboard() {
    user::clearClipboard();
}

container::ObjectRef clipboard() {
    static const auto object = std::make_shared<ClipboardObject>();
    return object;
}

container::DateValue toDateValue(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    localtime_r(&t, &parts);
    int64_t days = daysFromCivil(parts.tm_year + 1900, static_cast<unsigned>(parts.tm_mon + 1),
                                 static_cast<unsigned>(parts.tm_mday));
    // 18:00 is 64800 seconds, or 0.75 of a day, so 1970-01-02 18:00 becomes 25570.75.
    double seconds = parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec;
    return {static_cast<double>(days) + seconds / kSecondsPerDay};
}

std::chrono::system_clock::time_point toTimePoint(container::DateValue date) {
    // Floor keeps the time fraction from going negative before the base date: -1.25 is day -2 at
    // 18:00, the same form toDateValue produces.
    double whole = std::floor(date.value);
    int64_t days = static_cast<int64_t>(whole) - 25569; // to days since 1970-01-01
    // Civil date of the day number, then local midnight through mktime.
    int64_t z = days + 719468;
    // Reverses daysFromCivil: day 25569 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp
    // 10, which is 1 January 1970.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    std::tm parts{};
    parts.tm_year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2)) - 1900;
    parts.tm_mon = static_cast<int>(m) - 1;
    parts.tm_mday = static_cast<int>(d);
    // Lets mktime work out whether daylight saving time applies on that date.
    parts.tm_isdst = -1;
    // Rounding absorbs the small error of the binary fraction. The whole time of day goes into
    // tm_sec, and mktime carries it into minutes and hours, or into the next day when it rounds up
    // to 86400.
    int seconds = static_cast<int>(std::lround((date.value - whole) * kSecondsPerDay));
    parts.tm_sec = seconds;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

container::DateValue Now() {
    return toDateValue(std::chrono::system_clock::now());
}

container::DateValue Date() {
    return {std::floor(Now().value)};
}

container::DateValue Time() {
    container::DateValue now = Now();
    // Both parts come from one reading of the clock, so the result stays from 0 up to but not
    // including 1.
    return {now.value - std::floor(now.value)};
}

std::string FormatDate(container::DateValue date, const std::string& format) {
    std::string f;
    for (char c : format) {
        f += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto when = toTimePoint(date);
    if (f.empty() || f == "general date") {
        return win::defaultDateTimeText(when);
    }
    if (f == "short date") {
        return win::shortDateText(when);
    }
    if (f == "long time") {
        return win::longTimeText(when);
    }
    std::tm p = localParts(date);
    static const std::pair<const char*, int> kTokens[] = {
        {"yyyy", 0}, {"yy", 1}, {"mm", 2}, {"m", 3},  {"dd", 4},
        {"d", 5},    {"hh", 6}, {"h", 7},  {"nn", 8}, {"ss", 9}};
    std::string out;
    for (size_t i = 0; i < f.size();) {
        bool matched = false;
        // The first match wins, so longer tokens stand before their prefixes, yyyy before yy and
        // mm before m. Months are m and minutes nn: 5 March 2024 9:07 as "d/mm/yyyy hh:nn" gives
        // "5/03/2024 09:07".
        for (const auto& [token, kind] : kTokens) {
            size_t n = std::char_traits<char>::length(token);
            if (f.compare(i, n, token) != 0) {
                continue;
            }
            // Indexed by the token's kind number, so the order must match kTokens.
            int values[] = {p.tm_year + 1900, p.tm_year % 100, p.tm_mon + 1, p.tm_mon + 1,
                            p.tm_mday,        p.tm_mday,       p.tm_hour,    p.tm_hour,
                            p.tm_min,         p.tm_sec};
            bool padded =
                kind == 1 || kind == 2 || kind == 4 || kind == 6 || kind == 8 || kind == 9;
            out += padded ? twoDigits(values[kind]) : std::to_string(values[kind]);
            i += n;
            matched = true;
            break;
        }
        if (!matched) {
            // Copied from the original format, not the lower-cased copy, to keep the case of
            // literal text; both have the same length, so i fits either.
            out += format[i++];
        }
    }
    return out;
}

void DoEvents() {
    if (user::messagePumpInstalled()) {
        win::DoEvents();
    } else {
        user::pumpPendingMessages();
    }
}

} // namespace forms

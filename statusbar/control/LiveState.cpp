/*
 * Takes a snapshot of the lock keys and the clock for one paint, and holds the record the status
 * bars share. The snapshot is a plain value, so two of them can be compared to see whether the
 * strip changed.
 */
#include "platform/kernel/NationalLanguage.h"
#include "platform/user/User.h"
#include "statusbar/control/ProcessState.h"
#include "statusbar/control/StripLook.h"

namespace statusbar {

namespace {

// Each part into a 30-character buffer, as the pane has always had; a text that does not fit
// leaves its part empty.
constexpr int kClockBuffer = 30;

std::string clockText(const StripLook& look) {
    const win::LCID lcid = win::GetUserDefaultLCID();
    win::SYSTEMTIME now;
    win::GetLocalTime(&now);
    char date[kClockBuffer] = {};
    char time[kClockBuffer] = {};
    if (look.showDate &&
        win::GetDateFormatA(lcid, look.showLongDate ? win::DATE_LONGDATE : win::DATE_SHORTDATE,
                            &now, nullptr, date, kClockBuffer) == 0) {
        date[0] = '\0';
    }
    if (look.showTime && win::GetTimeFormatA(lcid, 0, &now, nullptr, time, kClockBuffer) == 0) {
        time[0] = '\0';
    }
    // The space stays even when one part failed, so an empty date leaves the time with a leading
    // blank.
    if (look.showDate && look.showTime) {
        return std::string(date) + " " + time;
    }
    return look.showDate ? date : time;
}

} // namespace

LiveState readLiveState(const StripLook& look) {
    LiveState s;
    for (int i = 0; i < kLockKeyCount; ++i) {
        // The low bit is the toggle; the high bit, which tells whether the key is held down, is
        // masked out.
        s.keyOn[static_cast<size_t>(i)] =
            (win::GetKeyState(kLockKeyCodes[static_cast<size_t>(i)]) & 1) != 0;
    }
    if (look.showsClock()) {
        s.clock = clockText(look);
    }
    return s;
}

ProcessState& processState() {
    static ProcessState state;
    return state;
}

} // namespace statusbar

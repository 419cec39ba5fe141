// Window data (GWL_*), text and enabling.

#include "platform/user/FrameMetrics.h"
#include "platform/user/LentPointer.h"
#include "platform/user/Messages.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowProcs.h"

#include <algorithm>
#include <cstring>

namespace user {

namespace {

// The whole LONG must fit: with 8 extra bytes, index 4 passes (4 + 4 = 8) and index 5 fails.
// Negative indexes, including GWL_* values without a case of their own, are turned down here.
bool extraSlot(const Window& w, int index) {
    return index >= 0 && static_cast<size_t>(index) + sizeof(win::LONG) <= w.extra.size();
}

} // namespace

} // namespace user

namespace win {

// A result of 0 can be a stored value as well as a failure (no such window, or an index outside
// the extra bytes).
LONG GetWindowLongA(HWND hwnd, int index) {
    const user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    switch (index) {
    case GWL_WNDPROC:
        return w->wndProc;
    case GWL_USERDATA:
        return w->userData;
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWL_ID:
        return w->id;
    case GWL_HWNDPARENT:
        return static_cast<LONG>(w->parent ? w->parent.value : w->owner.value);
    case GWL_HINSTANCE:
        return 0;
    default:
        break;
    }
    if (!user::extraSlot(*w, index)) {
        return 0;
    }
    LONG value;
    // The index is a byte offset and need not be aligned for a LONG, hence memcpy rather than a
    // cast pointer.
    std::memcpy(&value, w->extra.data() + index, sizeof value);
    return value;
}

// Returns the value that was there before, read through GetWindowLongA ahead of any change. An
// unknown window or an index that cannot be set gives 0 and changes nothing.
LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    LONG previous = GetWindowLongA(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        // Only numbers handed out by AddressOf are accepted; otherwise the window keeps its
        // present procedure.
        if (!ProcAt(value)) {
            return 0;
        }
        w->wndProc = value;
        return previous;
    case GWL_USERDATA:
        w->userData = value;
        return previous;
    case GWL_STYLE:
        // Visibility changes only through ShowWindow; the rest of the frame takes effect with
        // SetWindowPos and SWP_FRAMECHANGED, as on the system.
        w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
        return previous;
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        return previous;
    case GWL_ID:
        w->id = value;
        return previous;
    default:
        break;
    }
    if (!user::extraSlot(*w, index)) {
        return 0;
    }
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return previous;
}

// Asks the window by message, so a subclassed procedure can supply the text itself.
int GetWindowTextA(HWND hwnd, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0 || !user::findWindow(hwnd)) {
        return 0;
    }
    // Leaves a valid empty string should the handler write nothing.
    buffer[0] = '\0';
    LentPointer<char> lent(buffer);
    return static_cast<int>(
        SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), lent.token()));
}

int GetWindowTextLengthA(HWND hwnd) {
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
    if (!user::findWindow(hwnd)) {
        return 0;
    }
    LentPointer<const char> lent(text ? text : "");
    return SendMessageA(hwnd, WM_SETTEXT, 0, lent.token()) ? 1 : 0;
}

// Returns whether the window was disabled before the call, not whether the call succeeded:
// enabling a disabled window gives 1, enabling it again gives 0. When the state already matches,
// no message is sent and nothing is repainted.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    user::Window* w = user::findWindow(hwnd);
    if (!w) {
        return 0;
    }
    BOOL wasDisabled = w->enabled() ? 0 : 1;
    if ((enable != 0) == w->enabled()) {
        return wasDisabled;
    }
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
    }
    // The style bit is already changed here, so a WM_ENABLE handler that asks IsWindowEnabled sees
    // the new state.
    SendMessageA(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    InvalidateRect(hwnd, nullptr, 1);
    return wasDisabled;
}

} // namespace win

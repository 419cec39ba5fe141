/*
 * Keeps one clipboard model for the process, holding a bitmap handle it owns and an optional text.
 * The Win32 calls change it under an open flag, while the text functions work without opening it.
 * Where the desktop's clipboard is shared, text changes are also published there and text is read
 * from there; the bitmap stays in the model.
 */
#include "platform/user/Clipboard.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/Window.h"

namespace user {

namespace {

struct ClipboardModel {
    bool open = false;
    win::HWND openedBy;
    win::HWND owner;
    win::HGDIOBJ bitmap;
    std::optional<std::string> text;
};

ClipboardModel& model() {
    static ClipboardModel m;
    return m;
}

// Drops the contents but leaves the open state and the owner, which EmptyClipboard still needs
// afterwards.
void release() {
    ClipboardModel& m = model();
    if (m.bitmap) {
        win::DeleteObject(m.bitmap);
        m.bitmap = {};
    }
    m.text.reset();
}

} // namespace

void setClipboardText(const std::string& text) {
    // New text replaces a held bitmap as well, not just the old text.
    release();
    model().text = text;
    if (link::sharedClipboard()) {
        link::publishClipboardText(text);
    }
}

// Where the desktop's clipboard is shared, its text is the clipboard's text: another program
// may have copied since we did.
std::optional<std::string> clipboardText() {
    if (link::sharedClipboard()) {
        return link::desktopClipboardText();
    }
    return model().text;
}

void clearClipboard() {
    // Must come before the reset, which would otherwise overwrite the bitmap handle without
    // deleting the bitmap.
    release();
    model() = {};
    if (link::sharedClipboard()) {
        link::publishClipboardText(std::string());
    }
}

} // namespace user

namespace win {

BOOL OpenClipboard(HWND hwnd) {
    user::ClipboardModel& m = user::model();
    // The window that has it open may open it again; one CloseClipboard then closes it, since
    // opens are not counted.
    if (m.open && m.openedBy != hwnd) {
        return 0;
    }
    m.open = true;
    m.openedBy = hwnd;
    return 1;
}

BOOL CloseClipboard() {
    user::ClipboardModel& m = user::model();
    if (!m.open) {
        return 0;
    }
    m.open = false;
    return 1;
}

BOOL EmptyClipboard() {
    user::ClipboardModel& m = user::model();
    if (!m.open) {
        return 0;
    }
    user::release();
    // The owner is 0 when the clipboard was opened with hwnd 0.
    m.owner = m.openedBy;
    if (user::link::sharedClipboard()) {
        user::link::publishClipboardText("");
    }
    return 1;
}

HGDIOBJ SetClipboardData(UINT format, HGDIOBJ data) {
    user::ClipboardModel& m = user::model();
    // On failure the handle is not taken over, so the caller still has to delete it.
    if (!m.open || format != CF_BITMAP || !gdi::bitmapPixels(data)) {
        return {};
    }
    // Setting the handle already held must not delete it, or the clipboard would keep a dead
    // bitmap.
    if (m.bitmap && m.bitmap != data) {
        DeleteObject(m.bitmap);
    }
    m.bitmap = data;
    return data;
}

HGDIOBJ GetClipboardData(UINT format) {
    return format == CF_BITMAP ? user::model().bitmap : HGDIOBJ{};
}

BOOL IsClipboardFormatAvailable(UINT format) {
    const user::ClipboardModel& m = user::model();
    if (format == CF_TEXT) {
        // Presence counts, not length: an empty string held in the model is still available text.
        return user::clipboardText() ? 1 : 0;
    }
    return format == CF_BITMAP && m.bitmap ? 1 : 0;
}

int CountClipboardFormats() {
    return IsClipboardFormatAvailable(CF_BITMAP) + IsClipboardFormatAvailable(CF_TEXT);
}

HWND GetClipboardOwner() {
    return user::model().owner;
}

} // namespace win

#pragma once
// The clipboard of the platform: a bitmap format (CF_BITMAP) through the usual open, empty,
// set, get and close calls, and text for hosts. Headless the clipboard is the platform's own;
// in real windows its text is the desktop's, shared with other programs both ways (pictures
// stay the platform's: the window system's clipboard carries only text for us).

#include "platform/user/UserDefs.h"

#include <optional>
#include <string>

namespace win {

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;

// hwnd may be 0. FALSE while another window has the clipboard open.
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
// Needs the clipboard open; frees what it held and makes the opener its owner.
BOOL EmptyClipboard();
// CF_BITMAP: the clipboard takes the bitmap over and deletes it when it is emptied. Needs the
// clipboard open; returns the handle, 0 on failure.
HGDIOBJ SetClipboardData(UINT format, HGDIOBJ data);
// The bitmap the clipboard holds (still the clipboard's), 0 when it holds none.
HGDIOBJ GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
HWND GetClipboardOwner();

} // namespace win

namespace user {

// Text in one step, as a host's clipboard object offers it.
void setClipboardText(const std::string& text);
std::optional<std::string> clipboardText();
// Empties the clipboard without opening it (tests start clean); a shared desktop clipboard is
// left holding empty text.
void clearClipboard();

} // namespace user

#pragma once
// Message boxes: a modal window with an icon, the text and a row of buttons, drawn like any
// other window. Tests and scripted runs answer them with an answerer or FORMWORK_MSGBOX_ANSWERS
// (a comma-separated list of "ok", "cancel", "abort", "retry", "ignore", "yes", "no" or
// "default", used in order; each box answered that way is reported on standard error).

#include "platform/user/UserDefs.h"

#include <functional>
#include <string>
#include <vector>

namespace win {

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_SETFOREGROUND = 0x10000;
inline constexpr UINT MB_TOPMOST = 0x40000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows the box until a button is chosen; returns its ID. A null caption shows "Error".
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
BOOL MessageBeep(UINT type);

} // namespace win

namespace user {

struct MessageBoxRequest {
    win::HWND box; // the box's window, shown and painted
    win::HWND owner;
    std::string text;
    std::string caption;
    win::UINT type = 0;
    int defaultButton = 0; // the ID Enter would choose
};

// Returns the ID to answer with, or 0 to leave the box to its user.
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;
MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer answerer);
void registerMessageBoxClass();
// The IDs of the buttons of a box type, in their order, and the default one.
std::vector<int> messageBoxButtons(win::UINT type);
int messageBoxDefault(win::UINT type);

} // namespace user

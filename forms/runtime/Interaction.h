#pragma once
// What programs use of the host besides forms: message boxes, pictures, the clipboard, dates
// and the message-loop yield.
//
// Message boxes are the platform's: scripted runs answer them through FORMWORK_MSGBOX_ANSWERS
// (see platform/user/MessageBox.h), and a program or test may answer them itself through
// setMsgBoxAnswerer.

#include "container/Variant.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace forms {

// Button sets and icons (added together), and results.
inline constexpr int32_t vbOKOnly = 0;
inline constexpr int32_t vbOKCancel = 1;
inline constexpr int32_t vbAbortRetryIgnore = 2;
inline constexpr int32_t vbYesNoCancel = 3;
inline constexpr int32_t vbYesNo = 4;
inline constexpr int32_t vbRetryCancel = 5;
inline constexpr int32_t vbCritical = 16;
inline constexpr int32_t vbQuestion = 32;
inline constexpr int32_t vbExclamation = 48;
inline constexpr int32_t vbInformation = 64;
inline constexpr int32_t vbDefaultButton2 = 256;
inline constexpr int32_t vbDefaultButton3 = 512;
inline constexpr int32_t vbOK = 1;
inline constexpr int32_t vbCancel = 2;
inline constexpr int32_t vbAbort = 3;
inline constexpr int32_t vbRetry = 4;
inline constexpr int32_t vbIgnore = 5;
inline constexpr int32_t vbYes = 6;
inline constexpr int32_t vbNo = 7;

struct MsgBoxCall {
    std::string prompt;
    int32_t buttons = 0;
    std::string title;
};

// Shows a message box and returns the button chosen (vbOK ...).
int32_t MsgBox(const std::string& prompt, int32_t buttons = vbOKOnly,
               const std::string& title = {});
// Answers message boxes without showing them (null: the platform shows them again).
using MsgBoxAnswerer = std::function<int32_t(const MsgBoxCall&)>;
void setMsgBoxAnswerer(MsgBoxAnswerer answerer);
// Every message box shown since the last call (scripted runs and tests read them).
std::vector<MsgBoxCall> takeMsgBoxLog();

// A picture object (Handle, Width and Height in HIMETRIC, Type) from a file; an empty path gives
// an empty picture. Raises 53 for a missing file and 481 for a file that is not a picture.
container::ObjectRef LoadPicture(const std::string& path = {});

// The clipboard's text: the platform's clipboard, shared with the text boxes (and with the
// desktop in a real window).
std::string clipboardText();
void setClipboardText(const std::string& text);
void clearClipboard();
// The Clipboard object: GetText, SetText, Clear.
container::ObjectRef clipboard();

// Dates: the host's Date (today at midnight), Time (time of day), Now, and text of a date in
// the platform's locale (short date, long time; the time left out at midnight).
container::DateValue Now();
container::DateValue Date();
container::DateValue Time();
container::DateValue toDateValue(std::chrono::system_clock::time_point when);
std::chrono::system_clock::time_point toTimePoint(container::DateValue date);
// Format(date, fmt): "General Date" (or empty), "Short Date", "Long Time", or a pattern of
// d, dd, m, mm, yy, yyyy, h, hh, nn, ss (and the literal text between them).
std::string FormatDate(container::DateValue date, const std::string& format = {});

// Lets pending window messages and handlers run; the platform's pump.
void DoEvents();

} // namespace forms

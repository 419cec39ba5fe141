#pragma once
// The common dialogs as programs call them: the open and save file dialogs and the colour
// dialog, filled in from a record and written back into it. The dialogs themselves are the
// form host's (see DialogProviders.h); without one installed, and without a scripted answer,
// the calls return FALSE and CommDlgExtendedError() says CDERR_INITIALIZATION.
//
// Scripted answers: for a file dialog a full path ("C:\DATA\a.txt"; several separated by "|"
// for a dialog that allows multiple selection), for the colour dialog a colour as "&HBBGGRR&",
// "#RRGGBB" or a decimal number; "cancel" cancels either. A scripted answer is taken as the
// user's final choice: the dialog's checks (file must exist, overwrite prompt) are not made.

#include "platform/user/UserDefs.h"

namespace win {

using WORD = uint16_t;

// The record sizes programs written for the 32-bit layout pass; our own sizeof is accepted too.
inline constexpr DWORD kOpenFileNameSize32 = 76;
inline constexpr DWORD kChooseColorSize32 = 36;

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAMEA {
    DWORD lStructSize = 0;
    HWND hwndOwner;
    HMODULE hInstance;
    const char* lpstrFilter = nullptr; // "Text\0*.txt\0All\0*.*\0\0"
    char* lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;    // 1-based; 0 chooses the first
    char* lpstrFile = nullptr; // in: the starting name; out: the chosen path
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr; // out: the chosen file's name
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;    // out: where the name starts in lpstrFile
    WORD nFileExtension = 0; // out: where the extension starts (0: none)
    const char* lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
};

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
inline constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORA {
    DWORD lStructSize = 0;
    HWND hwndOwner;
    HMODULE hInstance;
    COLORREF rgbResult = 0;           // in with CC_RGBINIT: the starting colour; out: the chosen
    COLORREF* lpCustColors = nullptr; // 16 custom colours, read and written back
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
};

inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// TRUE when the user chose; FALSE when cancelled (extended error 0) or failed (error set).
BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn);
BOOL ChooseColorA(CHOOSECOLORA* cc);
// Why the calling thread's last common dialog call failed; 0 after success or cancel.
DWORD CommDlgExtendedError();

} // namespace win

#pragma once
// The desktop model's calls: display modes, desktop settings (wallpaper, screen saver), the
// cursor's display count, the session and the Start menu. They change the platform's model of
// the desktop, which tests and users can observe, and never the real machine: ending the
// session ends the platform's programs, not the machine's.

#include "platform/user/UserDefs.h"

#include <optional>
#include <string>

namespace win {

inline constexpr DWORD DM_BITSPERPEL = 0x00040000;
inline constexpr DWORD DM_PELSWIDTH = 0x00080000;
inline constexpr DWORD DM_PELSHEIGHT = 0x00100000;
inline constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;
inline constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFFu;
inline constexpr DWORD ENUM_REGISTRY_SETTINGS = 0xFFFFFFFEu;
inline constexpr DWORD CDS_UPDATEREGISTRY = 0x00000001;
inline constexpr DWORD CDS_TEST = 0x00000002;
inline constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr LONG DISP_CHANGE_FAILED = -1;
inline constexpr LONG DISP_CHANGE_BADMODE = -2;

struct DEVMODEA {
    char dmDeviceName[32] = {};
    WORD dmSpecVersion = 0x0401;
    WORD dmDriverVersion = 0;
    WORD dmSize = sizeof(DEVMODEA);
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;
    WORD dmLogPixels = 96;
    DWORD dmBitsPerPel = 0;
    DWORD dmPelsWidth = 0;
    DWORD dmPelsHeight = 0;
    DWORD dmDisplayFlags = 0;
    DWORD dmDisplayFrequency = 0;
};

// Mode i of the list (0, 1, ... until FALSE), or the current one for ENUM_CURRENT_SETTINGS.
BOOL EnumDisplaySettingsA(const char* deviceName, DWORD modeNum, DEVMODEA* mode);
// The fields named in dmFields must make a listed mode; a null mode goes back to the one the
// session started with.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

inline constexpr UINT SPI_GETSCREENSAVETIMEOUT = 14;
inline constexpr UINT SPI_SETSCREENSAVETIMEOUT = 15;
inline constexpr UINT SPI_GETSCREENSAVEACTIVE = 16;
inline constexpr UINT SPI_SETSCREENSAVEACTIVE = 17;
inline constexpr UINT SPI_SETDESKWALLPAPER = 20;
inline constexpr UINT SPI_GETWORKAREA = 48;
inline constexpr UINT SPI_SETSCREENSAVERRUNNING = 97;
inline constexpr UINT SPI_GETSCREENSAVERRUNNING = 0x0072;
inline constexpr UINT SPI_GETDESKWALLPAPER = 0x0073;
inline constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
inline constexpr UINT SPIF_SENDCHANGE = 0x0002;

// pvParam as each action asks: a text (wallpaper), a buffer of uiParam characters, a BOOL, an
// int or UINT, or a RECT. SPIF_UPDATEINIFILE keeps the setting in the registry
// (HKEY_CURRENT_USER\Control Panel\Desktop); SPIF_SENDCHANGE tells every top-level window.
BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* pvParam, UINT winIni);

// The cursor is shown while its display count is 0 or more; returns the new count.
int ShowCursor(BOOL show);

inline constexpr UINT EWX_LOGOFF = 0;
inline constexpr UINT EWX_SHUTDOWN = 1;
inline constexpr UINT EWX_REBOOT = 2;
inline constexpr UINT EWX_FORCE = 4;
inline constexpr UINT EWX_POWEROFF = 8;

// Ends the session of the platform's programs: every top-level window is asked
// (WM_QUERYENDSESSION, unless EWX_FORCE) and, when none refuses, told (WM_ENDSESSION) and
// destroyed, and the message loop gets WM_QUIT. FALSE when a window refused.
BOOL ExitWindowsEx(UINT flags, DWORD reserved);

} // namespace win

namespace user {

// How the session ended (the EWX_* kind), while it has.
std::optional<win::UINT> sessionEnded();
int cursorDisplayCount();
// The times the Start menu was asked for (Ctrl+Esc).
int startMenuRequests();
void requestStartMenu();
// Back to a fresh desktop: settings read again, the session running, the count at 0.
void resetDesktopModel();

} // namespace user

/*
 * Answers the display-mode, desktop-settings, cursor-count and session calls from one DesktopModel
 * held in memory. The functions in namespace win read or change that model through the helpers
 * above them, and SPIF_UPDATEINIFILE also writes a setting to the registry. The model loads itself
 * on first use and again after resetDesktopModel(). A mode change goes through setScreen(), which
 * keeps the starting size, lays the desktop out afresh and then tells the program windows.
 * ExitWindowsEx() works in rounds over one list of windows: ask, tell, destroy.
 */
#include "platform/user/DesktopCalls.h"

#include "platform/gdi/Screen.h"
#include "platform/kernel/Registry.h"
#include "platform/user/Desktop.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCalls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace user {

namespace {

constexpr const char* kDesktopKey = "Control Panel\\Desktop";

struct DesktopModel {
    bool loaded = false;
    std::string wallpaper;
    bool screenSaveActive = true;
    int screenSaveTimeout = 900; // seconds
    bool screenSaverRunning = false;
    int cursorCount = 0;
    int startMenu = 0;
    // Holds the flags of ExitWindowsEx(). EWX_LOGOFF is 0, so an empty optional, not a zero, has
    // to mean that the session still runs.
    std::optional<win::UINT> sessionEnd;
    std::optional<win::SIZE> startSize; // the screen size before the first mode change
};

// resetDesktopModel() puts loaded back to false, so the next call here reads the registry again;
// changes made without SPIF_UPDATEINIFILE are lost then.
DesktopModel& model() {
    static DesktopModel m;
    if (!m.loaded) {
        m.loaded = true;
        const win::HKEY user = win::HKEY_CURRENT_USER;
        m.wallpaper = win::registryText(user, kDesktopKey, "Wallpaper").value_or("");
        m.screenSaveActive =
            win::registryText(user, kDesktopKey, "ScreenSaveActive").value_or("1") != "0";
        std::string timeout =
            win::registryText(user, kDesktopKey, "ScreenSaveTimeOut").value_or("900");
        // atoi gives 0 for text that is not a number, and max lifts a negative one: "abc" and "-5"
        // both load as 0 seconds.
        m.screenSaveTimeout = std::max(0, std::atoi(timeout.c_str()));
    }
    return m;
}

struct Mode {
    int width, height;
};
constexpr Mode kModes[] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}};
constexpr win::DWORD kBitsPerPel = 32;
constexpr win::DWORD kFrequency = 60;

// The starting size is added when the fixed modes lack it, so a program can still ask for it by
// its numbers. A session started at 1920 by 1080 has that as mode 5; one started at 1024 by 768
// ends at mode 4.
std::vector<Mode> modeList() {
    std::vector<Mode> modes(std::begin(kModes), std::end(kModes));
    win::SIZE native = model().startSize.value_or(win::screenSize());
    bool listed = std::any_of(modes.begin(), modes.end(), [&](const Mode& m) {
        return m.width == native.cx && m.height == native.cy;
    });
    if (!listed) {
        modes.push_back({native.cx, native.cy});
    }
    return modes;
}

void fillMode(win::DEVMODEA* mode, int width, int height) {
    std::strncpy(mode->dmDeviceName, "DISPLAY", sizeof mode->dmDeviceName - 1);
    mode->dmFields =
        win::DM_BITSPERPEL | win::DM_PELSWIDTH | win::DM_PELSHEIGHT | win::DM_DISPLAYFREQUENCY;
    mode->dmBitsPerPel = kBitsPerPel;
    mode->dmPelsWidth = static_cast<win::DWORD>(width);
    mode->dmPelsHeight = static_cast<win::DWORD>(height);
    mode->dmDisplayFrequency = kFrequency;
}

// Returns a copy, so handlers that create or destroy windows during a send do not disturb the
// caller's loop. Windows marked modelOnly get no broadcast or session message.
std::vector<win::HWND> programWindows() {
    std::vector<win::HWND> windows;
    for (win::HWND hwnd : topLevelOrder()) {
        const Window* w = findWindow(hwnd);
        if (w && !w->modelOnly) {
            windows.push_back(hwnd);
        }
    }
    return windows;
}

void broadcast(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    for (win::HWND hwnd : programWindows()) {
        win::SendMessageA(hwnd, msg, wParam, lParam);
    }
}

void setScreen(int width, int height) {
    // Must come before setScreenSize(): the size saved here is the one that a null mode and
    // resetDesktopModel() go back to, and later changes leave it alone.
    if (!model().startSize) {
        model().startSize = win::screenSize();
    }
    win::setScreenSize({width, height});
    screenSizeChanged();
    // Sent last, so a handler that asks for the screen size or the work area gets the new one.
    broadcast(win::WM_DISPLAYCHANGE, kBitsPerPel, win::MAKELPARAM(width, height));
}

const char* sessionWord(win::UINT flags) {
    switch (flags & (win::EWX_SHUTDOWN | win::EWX_REBOOT | win::EWX_POWEROFF)) {
    case win::EWX_REBOOT:
        return "restart";
    case win::EWX_LOGOFF:
        return "log off";
    default:
        return "shut down";
    }
}

bool copyText(const std::string& text, void* buffer, win::UINT size) {
    if (!buffer || size == 0) {
        return false;
    }
    // Long text is cut to leave room for the terminator: a size of 5 takes 4 characters and the
    // NUL. The test for 0 above keeps size - 1 from wrapping round.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    static_cast<char*>(buffer)[n] = '\0';
    return true;
}

void persist(win::UINT winIni, const char* name, const std::string& value) {
    if (winIni & win::SPIF_UPDATEINIFILE) {
        win::setRegistryText(win::HKEY_CURRENT_USER, kDesktopKey, name, value);
    }
}

win::BOOL setWallpaper(void* pvParam, win::UINT winIni) {
    model().wallpaper = pvParam ? static_cast<const char*>(pvParam) : "";
    persist(winIni, "Wallpaper", model().wallpaper);
    return 1;
}

win::BOOL setScreenSaverRunning(win::UINT running, void* pvParam) {
    // The old state has to be written out before the assignment below replaces it.
    if (pvParam) {
        *static_cast<win::UINT*>(pvParam) = model().screenSaverRunning ? 1 : 0;
    }
    model().screenSaverRunning = running != 0;
    return 1;
}

} // namespace

std::optional<win::UINT> sessionEnded() {
    return model().sessionEnd;
}

int cursorDisplayCount() {
    return model().cursorCount;
}

int startMenuRequests() {
    return model().startMenu;
}

void requestStartMenu() {
    ++model().startMenu;
}

void resetDesktopModel() {
    DesktopModel& m = model();
    // The size has to be restored before the assignment below wipes startSize. Unlike setScreen(),
    // this sends no WM_DISPLAYCHANGE.
    if (m.startSize) {
        win::setScreenSize(*m.startSize);
        screenSizeChanged();
    }
    m = {};
}

} // namespace user

namespace win {

BOOL EnumDisplaySettingsA(const char*, DWORD modeNum, DEVMODEA* mode) {
    if (!mode) {
        return 0;
    }
    if (modeNum == ENUM_CURRENT_SETTINGS || modeNum == ENUM_REGISTRY_SETTINGS) {
        SIZE screen = screenSize();
        user::fillMode(mode, screen.cx, screen.cy);
        return 1;
    }
    std::vector<user::Mode> modes = user::modeList();
    if (modeNum >= modes.size()) {
        return 0;
    }
    user::fillMode(mode, modes[modeNum].width, modes[modeNum].height);
    return 1;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    SIZE target = user::model().startSize.value_or(screenSize());
    if (mode) {
        SIZE current = screenSize();
        // A field not named in dmFields keeps its current value, and the pair is then checked as a
        // whole: at 1024 by 768, a width of 800 alone asks for 800 by 768 and gets
        // DISP_CHANGE_BADMODE unless the session started at that size.
        target.cx =
            (mode->dmFields & DM_PELSWIDTH) ? static_cast<int>(mode->dmPelsWidth) : current.cx;
        target.cy =
            (mode->dmFields & DM_PELSHEIGHT) ? static_cast<int>(mode->dmPelsHeight) : current.cy;
        bool bitsOk = !(mode->dmFields & DM_BITSPERPEL) || mode->dmBitsPerPel == user::kBitsPerPel;
        std::vector<user::Mode> modes = user::modeList();
        bool listed = std::any_of(modes.begin(), modes.end(), [&](const user::Mode& m) {
            return m.width == target.cx && m.height == target.cy;
        });
        if (!listed || !bitsOk) {
            return DISP_CHANGE_BADMODE;
        }
    }
    // Comes after the check, so a trial call gives the verdict of a real one but changes nothing.
    if (flags & CDS_TEST) {
        return DISP_CHANGE_SUCCESSFUL;
    }
    user::setScreen(target.cx, target.cy);
    return DISP_CHANGE_SUCCESSFUL;
}

BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* pvParam, UINT winIni) {
    user::DesktopModel& m = user::model();
    BOOL done = 0;
    switch (action) {
    case SPI_SETDESKWALLPAPER:
        done = user::setWallpaper(pvParam, winIni);
        break;
    case SPI_GETDESKWALLPAPER:
        done = user::copyText(m.wallpaper, pvParam, uiParam) ? 1 : 0;
        break;
    case SPI_GETSCREENSAVEACTIVE:
        // The comma expression stores the value and then yields 1, so done is 1 just when there
        // was somewhere to write.
        done = pvParam ? (*static_cast<BOOL*>(pvParam) = m.screenSaveActive ? 1 : 0, 1) : 0;
        break;
    case SPI_SETSCREENSAVEACTIVE:
        m.screenSaveActive = uiParam != 0;
        user::persist(winIni, "ScreenSaveActive", m.screenSaveActive ? "1" : "0");
        done = 1;
        break;
    case SPI_GETSCREENSAVETIMEOUT:
        done = pvParam ? (*static_cast<int*>(pvParam) = m.screenSaveTimeout, 1) : 0;
        break;
    case SPI_SETSCREENSAVETIMEOUT:
        m.screenSaveTimeout = static_cast<int>(uiParam);
        user::persist(winIni, "ScreenSaveTimeOut", std::to_string(uiParam));
        done = 1;
        break;
    case SPI_SETSCREENSAVERRUNNING:
        done = user::setScreenSaverRunning(uiParam, pvParam);
        break;
    case SPI_GETSCREENSAVERRUNNING:
        done = pvParam ? (*static_cast<BOOL*>(pvParam) = m.screenSaverRunning ? 1 : 0, 1) : 0;
        break;
    case SPI_GETWORKAREA:
        done = pvParam ? (*static_cast<RECT*>(pvParam) = user::workArea(), 1) : 0;
        break;
    default:
        return 0;
    }
    if (done && (winIni & SPIF_SENDCHANGE)) {
        user::broadcast(WM_SETTINGCHANGE, action, 0);
    }
    return done;
}

int ShowCursor(BOOL show) {
    return show ? ++user::model().cursorCount : --user::model().cursorCount;
}

BOOL ExitWindowsEx(UINT flags, DWORD) {
    std::vector<HWND> windows = user::programWindows();
    if (!(flags & EWX_FORCE)) {
        for (HWND hwnd : windows) {
            // An earlier handler may have destroyed a later window, hence IsWindow(). The first
            // refusal ends the call before the session end is recorded or a window is told.
            if (IsWindow(hwnd) && !SendMessageA(hwnd, WM_QUERYENDSESSION, 0, 0)) {
                return 0;
            }
        }
    }
    // Set before WM_ENDSESSION goes out, so a handler that calls sessionEnded() already gets the
    // flags.
    user::model().sessionEnd = flags;
    std::fprintf(stderr, "formwork: the session ends (%s)\n", user::sessionWord(flags));
    for (HWND hwnd : windows) {
        if (IsWindow(hwnd)) {
            SendMessageA(hwnd, WM_ENDSESSION, 1, 0);
        }
    }
    for (HWND hwnd : windows) {
        DestroyWindow(hwnd);
    }
    PostQuitMessage(0);
    return 1;
}

} // namespace win

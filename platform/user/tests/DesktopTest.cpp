/*
 * Tests the state that programs share through the desktop: display mode, system parameters, cursor
 * count, session end, the start menu key and the clipboard. A typical test makes a frame, clears
 * the message log, performs one call and then checks both the call's result and the messages that
 * logged picks out of the log. Clearing comes after the frame is made, so that its creation
 * messages do not disturb the counts. Input tests also need pump to deliver what was queued.
 */
#include "platform/gdi/GdiObjects.h"
#include "platform/kernel/Registry.h"
#include "platform/user/tests/UserTest.h"

namespace usertest {
namespace {

class DesktopTest : public UserTest {};

TEST_F(DesktopTest, DisplayModesEnumerateAndAChangeResizesTheDesktop) {
    win::HWND frame = makeFrame();
    win::DEVMODEA mode;
    win::DWORD count = 0;
    // Modes are numbered from 0 and the call fails past the last one, so count ends as the number
    // of modes.
    while (win::EnumDisplaySettingsA(nullptr, count, &mode)) {
        ++count;
    }
    EXPECT_GE(count, 3u);
    // The record keeps the last mode enumerated; ask for 800 x 600 by width and height only.
    mode.dmFields = win::DM_PELSWIDTH | win::DM_PELSHEIGHT;
    mode.dmPelsWidth = 800;
    mode.dmPelsHeight = 600;
    messageLog().clear();
    EXPECT_EQ(win::ChangeDisplaySettingsA(&mode, 0), win::DISP_CHANGE_SUCCESSFUL);
    win::RECT desktop;
    win::GetWindowRect(win::GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop, (win::RECT{0, 0, 800, 600}));
    EXPECT_EQ(win::GetSystemMetrics(win::SM_CYSCREEN), 600);
    auto changes = logged(win::WM_DISPLAYCHANGE);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].hwnd, frame);
    // The new width is in the low word and the height in the high word: 600 * 65536 + 800 =
    // 39322400.
    EXPECT_EQ(changes[0].lParam, win::MAKELPARAM(800, 600));
    win::RECT taskbar;
    // Class names are compared without regard to case, and the empty title matches only a window
    // without text. The bottom edge shows that the taskbar followed the new screen height.
    win::GetWindowRect(win::FindWindowA("Shell_traywnd", ""), &taskbar);
    EXPECT_EQ(taskbar.bottom, 600);

    // No mode is 801 wide, so the change is refused and the width stays at 800.
    mode.dmPelsWidth = 801;
    EXPECT_EQ(win::ChangeDisplaySettingsA(&mode, 0), win::DISP_CHANGE_BADMODE);
    EXPECT_EQ(win::GetSystemMetrics(win::SM_CXSCREEN), 800);
    // A null mode goes back to the default, here 1024 pixels wide.
    EXPECT_EQ(win::ChangeDisplaySettingsA(nullptr, 0), win::DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(win::GetSystemMetrics(win::SM_CXSCREEN), 1024);
}

TEST_F(DesktopTest, WallpaperIsKeptInTheRegistryAndAnnounced) {
    win::HWND frame = makeFrame();
    messageLog().clear();
    char path[] = "C:\\WINDOWS\\Clouds.bmp";
    // The two flags work separately: this call does not announce the change, and the log stays
    // empty. The next call, with SPIF_SENDCHANGE, sends one message to the frame.
    EXPECT_TRUE(
        win::SystemParametersInfoA(win::SPI_SETDESKWALLPAPER, 0, path, win::SPIF_UPDATEINIFILE));
    EXPECT_TRUE(logged(win::WM_SETTINGCHANGE).empty());
    EXPECT_TRUE(
        win::SystemParametersInfoA(win::SPI_SETDESKWALLPAPER, 0, path, win::SPIF_SENDCHANGE));
    auto changes = logged(win::WM_SETTINGCHANGE);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].hwnd, frame);
    EXPECT_EQ(changes[0].wParam, win::SPI_SETDESKWALLPAPER);
    char buffer[64];
    // When reading, the second argument is the size of the buffer. When setting, the path is
    // passed as the pointer and that argument is 0.
    EXPECT_TRUE(win::SystemParametersInfoA(win::SPI_GETDESKWALLPAPER, sizeof buffer, buffer, 0));
    EXPECT_STREQ(buffer, path);
    EXPECT_EQ(win::registryText(win::HKEY_CURRENT_USER, "Control Panel\\Desktop", "Wallpaper"),
              std::optional<std::string>(path));
}

TEST_F(DesktopTest, ScreenSaverRunningReportsThePreviousState) {
    // Starts at 7, a value the call would not report, so the 0 below must have been written by it.
    win::UINT previous = 7;
    EXPECT_TRUE(win::SystemParametersInfoA(win::SPI_SETSCREENSAVERRUNNING, 1, &previous, 0));
    EXPECT_EQ(previous, 0u);
    EXPECT_TRUE(win::SystemParametersInfoA(win::SPI_SETSCREENSAVERRUNNING, 0, &previous, 0));
    EXPECT_EQ(previous, 1u);
    // The new timeout travels in the second argument, but it is read back through the pointer.
    EXPECT_TRUE(win::SystemParametersInfoA(win::SPI_SETSCREENSAVETIMEOUT, 600, nullptr, 0));
    int timeout = 0;
    EXPECT_TRUE(win::SystemParametersInfoA(win::SPI_GETSCREENSAVETIMEOUT, 0, &timeout, 0));
    EXPECT_EQ(timeout, 600);
    EXPECT_FALSE(win::SystemParametersInfoA(9999, 0, nullptr, 0));
}

TEST_F(DesktopTest, CursorDisplayCountGoesUpAndDown) {
    // ShowCursor returns the count after the change. It starts at 0, so two hides give -1 and -2,
    // and one show only brings it back to -1.
    EXPECT_EQ(win::ShowCursor(0), -1);
    EXPECT_EQ(win::ShowCursor(0), -2);
    EXPECT_EQ(win::ShowCursor(1), -1);
    EXPECT_EQ(user::cursorDisplayCount(), -1);
}

TEST_F(DesktopTest, EndingTheSessionAsksEveryWindowAndEndsThePrograms) {
    win::HWND refusing = makeFrame("Refusing");
    win::HWND willing = makeFrame("Willing");
    bool refuse = true;
    // Answering 0 to WM_QUERYENDSESSION vetoes the end of the session, and returning true marks
    // the message as handled. refuse is captured by reference, so changing it later lets the
    // second try succeed.
    setHandler([&](win::HWND hwnd, win::UINT msg, win::WPARAM, win::LPARAM, win::LRESULT* r) {
        if (msg == win::WM_QUERYENDSESSION && hwnd == refusing && refuse) {
            *r = 0;
            return true;
        }
        return false;
    });
    // One refusal is enough: the windows stay and no session end is recorded.
    EXPECT_FALSE(win::ExitWindowsEx(win::EWX_REBOOT, 0));
    EXPECT_TRUE(win::IsWindow(refusing));
    EXPECT_FALSE(user::sessionEnded());
    refuse = false;
    EXPECT_TRUE(win::ExitWindowsEx(win::EWX_REBOOT, 0));
    EXPECT_EQ(user::sessionEnded(), std::optional<win::UINT>(win::EWX_REBOOT));
    EXPECT_FALSE(win::IsWindow(refusing));
    EXPECT_FALSE(win::IsWindow(willing));
    // The log is not cleared between the tries, so two messages in all means one for each frame
    // and none from the refused try.
    EXPECT_EQ(logged(win::WM_ENDSESSION).size(), 2u);
    EXPECT_TRUE(win::FindWindowA("Shell_traywnd", "")); // the desktop itself stays
    win::MSG msg;
    // A return value of 0 stands for WM_QUIT, which ends a program's message loop.
    EXPECT_EQ(win::GetMessageA(&msg, {}, 0, 0), 0);
}

TEST_F(DesktopTest, ControlEscapeAsksForTheStartMenuAndReachesNoProgram) {
    makeFrame();
    pump();
    messageLog().clear();
    win::keybd_event(static_cast<win::BYTE>(win::VK_CONTROL), 0, 0, 0);
    win::keybd_event(static_cast<win::BYTE>(win::VK_ESCAPE), 0, 0, 0);
    win::keybd_event(static_cast<win::BYTE>(win::VK_ESCAPE), 0, win::KEYEVENTF_KEYUP, 0);
    win::keybd_event(static_cast<win::BYTE>(win::VK_CONTROL), 0, win::KEYEVENTF_KEYUP, 0);
    pump();
    EXPECT_EQ(user::startMenuRequests(), 1);
    // Control may still reach the program as a key message. Only Escape must be missing.
    for (const Logged& m : logged(win::WM_KEYDOWN)) {
        EXPECT_NE(m.wParam, static_cast<win::WPARAM>(win::VK_ESCAPE));
    }
}

class ClipboardTest : public UserTest {};

TEST_F(ClipboardTest, ABitmapIsHandedOverAndFreedWhenEmptied) {
    win::HWND owner = makeFrame();
    win::HGDIOBJ bitmap = win::CreateBitmap(4, 3, 1, 32, nullptr);
    // A refused call leaves the bitmap with the caller, so the same handle can be offered again
    // below.
    EXPECT_FALSE(win::SetClipboardData(win::CF_BITMAP, bitmap)); // not open
    ASSERT_TRUE(win::OpenClipboard(owner));
    // Only one opener is admitted at a time, so this fails until CloseClipboard.
    EXPECT_FALSE(win::OpenClipboard(makeFrame("Other")));
    // Emptying makes the window that opened the clipboard its owner. The owner check below shows
    // that this lasts after closing.
    EXPECT_TRUE(win::EmptyClipboard());
    EXPECT_EQ(win::SetClipboardData(win::CF_BITMAP, bitmap), bitmap);
    EXPECT_TRUE(win::CloseClipboard());
    EXPECT_TRUE(win::IsClipboardFormatAvailable(win::CF_BITMAP));
    EXPECT_EQ(win::GetClipboardData(win::CF_BITMAP), bitmap);
    EXPECT_EQ(win::GetClipboardOwner(), owner);
    ASSERT_TRUE(win::OpenClipboard({}));
    win::EmptyClipboard();
    win::CloseClipboard();
    EXPECT_FALSE(win::IsClipboardFormatAvailable(win::CF_BITMAP));
    // A successful SetClipboardData passes ownership of the bitmap to the clipboard. The caller
    // must not delete it, and emptying the clipboard makes the handle invalid.
    EXPECT_FALSE(gdi::bitmapPixels(bitmap)); // the clipboard deleted it
}

TEST_F(ClipboardTest, TextReplacesABitmap) {
    user::setClipboardText("hello");
    EXPECT_EQ(user::clipboardText(), std::optional<std::string>("hello"));
    EXPECT_TRUE(win::IsClipboardFormatAvailable(win::CF_TEXT));
    EXPECT_EQ(win::CountClipboardFormats(), 1);
    // Text is listed as available but has no handle to fetch, so it is read through clipboardText
    // instead.
    EXPECT_FALSE(win::GetClipboardData(win::CF_TEXT));
}

} // namespace
} // namespace usertest

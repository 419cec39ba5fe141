/*
 * Runs the sample's window: createSampleWindow registers the class, builds the menus and creates
 * the window, and sampleProc then hands messages to the handlers. The menus, the report flag and
 * the status text are function-local statics, one set for the process, so creating another window
 * replaces the menus and the flag. A chosen command passes through onCommand, which prints it,
 * stores the status text and invalidates the window, and onPaint then draws that text.
 */
#include "tools/menusample/SampleWindow.h"

#include "platform/gdi/Screen.h"
#include "tools/menusample/SampleMenus.h"

#include <cstdio>

namespace menusample {

namespace {

constexpr const char* kClassName = "MenuSample";

SampleMenus& menus() {
    static SampleMenus m;
    return m;
}

bool& reportMenus() {
    static bool report = false;
    return report;
}

void reportMenu(const char* what) {
    if (reportMenus()) {
        std::fprintf(stderr, "%s\n", what);
        std::fflush(stderr);
    }
}

std::string& lastCommand() {
    static std::string text = "Choose a command, or right-click for the context menu.";
    return text;
}

// Every command chosen is reported on standard output: its identifier and caption.
void onCommand(win::HWND hwnd, win::UINT command) {
    std::string caption = captionOf(command);
    std::printf("%u %s\n", command, caption.c_str());
    // Output to a pipe is buffered in blocks; without the flush a script would not see the command
    // until much later.
    std::fflush(stdout);
    // The printed line keeps the markers and the status text loses them: command 100 prints "100
    // &New" but shows "Last command: 100 New".
    lastCommand() = "Last command: " + std::to_string(command) + " " + plainCaption(caption);
    win::InvalidateRect(hwnd, nullptr, 1);
    if (command == kStatusBar || command == kToolbar) {
        // The menu itself holds the on/off state, so it is read back and inverted; no separate
        // flag has to be kept in step.
        bool checked =
            win::GetMenuState(menus().view, command, win::MF_BYCOMMAND) & win::MF_CHECKED;
        win::CheckMenuItem(menus().view, command,
                           win::MF_BYCOMMAND | (checked ? 0 : win::MF_CHECKED));
    }
    // Comes last because the steps above still need the window. WM_DESTROY then posts the quit
    // message that ends the message loop.
    if (command == kExit) {
        win::DestroyWindow(hwnd);
    }
}

void onMeasureItem(win::LPARAM lParam) {
    if (auto* mis = win::LParamTo<win::MEASUREITEMSTRUCT>(lParam);
        mis && mis->CtlType == win::ODT_MENU) {
        mis->itemWidth = 96;
        mis->itemHeight = 22;
    }
}

void onDrawItem(win::LPARAM lParam) {
    auto* dis = win::LParamTo<win::DRAWITEMSTRUCT>(lParam);
    if (!dis || dis->CtlType != win::ODT_MENU) {
        return;
    }
    bool selected = (dis->itemState & win::ODS_SELECTED) != 0;
    win::RECT r = dis->rcItem;
    win::FillRect(dis->hDC, &r,
                  win::GetSysColorBrush(selected ? win::COLOR_HIGHLIGHT : win::COLOR_MENU));
    // In an entry at (0, 0) and 22 high, the swatch covers 4 to 26 across and 3 to 19 down, and
    // the name starts at 32.
    win::RECT swatch{r.left + 4, r.top + 3, r.left + 26, r.bottom - 3};
    win::HGDIOBJ brush = win::CreateSolidBrush(colourOf(dis->itemData));
    win::FillRect(dis->hDC, &swatch, brush);
    // This brush was created here and must be deleted here; the GetSysColorBrush ones belong to
    // the system and must not be.
    win::DeleteObject(brush);
    win::FrameRect(dis->hDC, &swatch, win::GetSysColorBrush(win::COLOR_WINDOWTEXT));
    win::RECT text{swatch.right + 6, r.top, r.right, r.bottom};
    win::SetBkMode(dis->hDC, win::TRANSPARENT);
    win::SetTextColor(dis->hDC,
                      win::GetSysColor(selected ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_MENUTEXT));
    win::DrawTextA(dis->hDC, colourName(dis->itemData), -1, &text,
                   win::DT_SINGLELINE | win::DT_VCENTER | win::DT_LEFT);
}

void onPaint(win::HWND hwnd) {
    win::PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    win::HDC hdc = win::BeginPaint(hwnd, &ps);
    win::RECT r;
    win::GetClientRect(hwnd, &r);
    r.left += 12;
    r.top += 12;
    win::SelectObject(hdc, win::GetStockObject(win::DEFAULT_GUI_FONT));
    win::SetBkMode(hdc, win::TRANSPARENT);
    win::DrawTextA(hdc, statusLine().c_str(), -1, &r,
                   win::DT_SINGLELINE | win::DT_LEFT | win::DT_NOPREFIX);
    win::EndPaint(hwnd, &ps);
}

void onContextMenu(win::HWND hwnd, win::LPARAM lParam) {
    // The message carries screen coordinates, which TrackPopupMenu expects. Without TPM_RETURNCMD
    // the choice arrives as WM_COMMAND, so it takes the same path as the menu bar.
    win::TrackPopupMenu(menus().context, win::TPM_RIGHTBUTTON, win::GET_X_LPARAM(lParam),
                        win::GET_Y_LPARAM(lParam), 0, hwnd, nullptr);
}

win::LRESULT sampleProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_COMMAND:
        onCommand(hwnd, win::LOWORD(wParam));
        return 0;
    case win::WM_MEASUREITEM:
        onMeasureItem(lParam);
        return 1;
    case win::WM_DRAWITEM:
        onDrawItem(lParam);
        return 1;
    case win::WM_PAINT:
        onPaint(hwnd);
        return 0;
    case win::WM_CONTEXTMENU:
        onContextMenu(hwnd, lParam);
        return 0;
    case win::WM_INITMENUPOPUP:
        reportMenu("popup");
        return 0;
    case win::WM_EXITMENULOOP:
        reportMenu("menu closed");
        return 0;
    case win::WM_DESTROY:
        win::PostQuitMessage(0);
        return 0;
    default:
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

const std::string& statusLine() {
    return lastCommand();
}

win::HWND createSampleWindow(int x, int y, bool report) {
    reportMenus() = report;
    win::WNDCLASSA wc;
    wc.lpfnWndProc = sampleProc;
    wc.lpszClassName = kClassName;
    // A class background given as a system colour is its index plus one, so that index 0 differs
    // from no brush.
    wc.hbrBackground = win::HGDIOBJ{win::COLOR_WINDOW + 1};
    win::RegisterClassA(&wc);
    menus() = buildMenus();
    // 480 by 320 at 96 dots per inch, larger at a higher display scale.
    int dpi = win::logicalDpi();
    return win::CreateWindowExA(0, kClassName, "Menu Sample",
                                win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, x, y, 480 * dpi / 96,
                                320 * dpi / 96, {}, menus().bar, win::HMODULE{}, 0);
}

} // namespace menusample

/*
 * Turns scripted gestures into single mouse and key events posted through the display link, with
 * the compound gestures built from the simple ones so their order stays fixed. It also rebuilds
 * the window layer between tests, tearing down the old windows before it puts a new display in
 * place.
 */
#include "platform/user/ScriptedInput.h"

#include "platform/display/Display.h"
#include "platform/user/Clipboard.h"
#include "platform/user/Desktop.h"
#include "platform/user/DesktopCalls.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/Focus.h"
#include "platform/user/InputRouting.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCalls.h"

namespace user::script {

using Kind = link::InputEvent::Kind;

void mouseMove(win::POINT screen) {
    link::postMouse(Kind::MouseMove, screen);
}

void mouseDown(win::POINT screen, int button) {
    link::postMouse(Kind::MouseDown, screen, button);
}

void mouseUp(win::POINT screen, int button) {
    link::postMouse(Kind::MouseUp, screen, button);
}

void click(win::POINT screen, int button) {
    mouseMove(screen);
    mouseDown(screen, button);
    mouseUp(screen, button);
}

void doubleClick(win::POINT screen, int button) {
    click(screen, button);
    // The second press needs no move, so the whole sequence is move, down, up, down, up at one
    // point.
    mouseDown(screen, button);
    mouseUp(screen, button);
}

void keyDown(win::UINT vk) {
    link::postKey(vk, true);
}

void keyUp(win::UINT vk) {
    link::postKey(vk, false);
}

void press(win::UINT vk) {
    keyDown(vk);
    keyUp(vk);
}

void pressWithAlt(win::UINT vk) {
    // Alt goes down first and up last, so both events of the key fall while it is held.
    keyDown(win::VK_MENU);
    press(vk);
    keyUp(win::VK_MENU);
}

} // namespace user::script

namespace user {

void resetHeadlessSession(win::SIZE screen) {
    ensureDesktop();
    // Walks a copy of the order, because destroying a window can change the list, and looks each
    // handle up again in case an earlier destruction already took its window.
    for (win::HWND hwnd : std::vector<win::HWND>(topLevelOrder())) {
        if (Window* w = findWindow(hwnd); w && !w->modelOnly) {
            win::DestroyWindow(hwnd);
        }
    }
    resetDesktopModel();
    clearClipboard();
    display::setCurrent(display::createHeadless(screen));
    screenSizeChanged();
    win::ShowWindow(win::FindWindowA("Shell_TrayWnd", nullptr), win::SW_SHOWNA);
    // Cleared only after the windows are gone and the taskbar is shown, so messages queued by
    // those steps do not reach the next test.
    clearQueue();
    resetKeyboard();
    resetMouse();
    setIdleHandler(nullptr);
    forgetWindowState(win::GetFocus());
    forgetWindowState(win::GetActiveWindow());
    forgetWindowState(win::GetCapture());
}

} // namespace user

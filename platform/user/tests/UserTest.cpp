/*
 * Gives the fixture a window class whose procedure logs each message first, then offers it to the
 * handler a test installed, and otherwise falls back to the default procedure. The log and the
 * handler are function-local statics shared by all windows of the class, so SetUp and TearDown
 * both reset them together with the headless session.
 */
#include "platform/user/tests/UserTest.h"

#include "platform/kernel/Root.h"

#include <cstdlib>
#include <filesystem>

namespace usertest {

namespace {

Handler& handler() {
    static Handler h;
    return h;
}

win::LRESULT recorderProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    messageLog().push_back({hwnd, msg, wParam, lParam});
    win::LRESULT result = 0;
    // When the handler returns false the default procedure answers, and a value left in result is
    // not used.
    if (handler() && handler()(hwnd, msg, wParam, lParam, &result)) {
        return result;
    }
    return win::DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

std::vector<Logged>& messageLog() {
    static std::vector<Logged> log;
    return log;
}

std::vector<Logged> logged(win::UINT msg) {
    std::vector<Logged> found;
    for (const Logged& m : messageLog()) {
        if (m.msg == msg) {
            found.push_back(m);
        }
    }
    return found;
}

void setHandler(Handler h) {
    handler() = std::move(h);
}

void UserTest::SetUp() {
    SuiteRootTest::SetUp();
    user::resetHeadlessSession({1024, 768});
    win::WNDCLASSA wc;
    wc.style = win::CS_DBLCLKS;
    wc.lpfnWndProc = recorderProc;
    wc.lpszClassName = kRecorderClass;
    wc.hbrBackground = win::HGDIOBJ{win::COLOR_WINDOW + 1};
    win::RegisterClassA(&wc);
    messageLog().clear();
    setHandler(nullptr);
}

void UserTest::TearDown() {
    // A handler may capture the test body's locals by reference, and those are gone by now, so it
    // is dropped before the reset.
    setHandler(nullptr);
    user::resetHeadlessSession({1024, 768});
    messageLog().clear();
    SuiteRootTest::TearDown();
}

win::HWND UserTest::makeFrame(const char* title, win::RECT r, win::DWORD style, win::HMENU menu) {
    return win::CreateWindowExA(0, kRecorderClass, title, style, r.left, r.top, r.width(),
                                r.height(), {}, menu, win::HMODULE{}, 0);
}

win::HWND UserTest::makeChild(win::HWND parent, win::RECT r, win::UINT id, win::DWORD style) {
    return win::CreateWindowExA(0, kRecorderClass, "", style, r.left, r.top, r.width(), r.height(),
                                parent, id);
}

int UserTest::pump() {
    return user::pumpPendingMessages();
}

} // namespace usertest

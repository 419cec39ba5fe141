#pragma once
// A plain top-level window of a fresh headless session whose own procedure writes down the
// messages it receives, for the hook's tests.

#include "menus/draw/tests/TestMenuHost.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace menus::testing {

struct Received {
    win::UINT msg;
    win::WPARAM wParam;
    win::LPARAM lParam;
};

inline std::vector<Received>& received() {
    static std::vector<Received> r;
    return r;
}

inline win::LRESULT recordingProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                  win::LPARAM lParam) {
    received().push_back({msg, wParam, lParam});
    return win::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// How many times the window's own procedure saw msg.
inline int receivedCount(win::UINT msg) {
    int n = 0;
    for (const Received& r : received()) {
        n += r.msg == msg ? 1 : 0;
    }
    return n;
}

class HookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        user::resetHeadlessSession({640, 480});
        received().clear();
        win::WNDCLASSA wc;
        wc.lpfnWndProc = recordingProc;
        wc.lpszClassName = "MenuHookTestForm";
        win::RegisterClassA(&wc);
        form = win::CreateWindowExA(0, "MenuHookTestForm", "Form", win::WS_OVERLAPPEDWINDOW, 10, 10,
                                    300, 200, {}, {}, win::HMODULE{}, 0);
        ASSERT_TRUE(form);
        original = win::GetWindowLongA(form, win::GWL_WNDPROC);
    }
    void TearDown() override { user::resetHeadlessSession({640, 480}); }

    win::HWND form;
    win::LONG original = 0;
    TestMenuHost host;
};

} // namespace menus::testing

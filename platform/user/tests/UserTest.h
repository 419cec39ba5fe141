#pragma once
// Shared set-up of the window-layer tests: a clean headless session and a fresh suite root (the
// desktop keeps settings in the registry) per test, a window class
// whose procedure records every message, and helpers to pump and to find messages in the log.

#include "kit/testkit/SuiteRoot.h"
#include "platform/user/User.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace usertest {

struct Logged {
    win::HWND hwnd;
    win::UINT msg = 0;
    win::WPARAM wParam = 0;
    win::LPARAM lParam = 0;
};

// Every message a recording window receives, in order.
std::vector<Logged>& messageLog();
// Messages of one kind from the log.
std::vector<Logged> logged(win::UINT msg);
// Handlers a test installs for the recording class: return true when handled (result set).
using Handler = std::function<bool(win::HWND, win::UINT, win::WPARAM, win::LPARAM, win::LRESULT*)>;
void setHandler(Handler handler);

inline constexpr const char* kRecorderClass = "UserTestRecorder";

class UserTest : public testkit::SuiteRootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A shown top-level window of the recording class with a caption and system menu.
    win::HWND makeFrame(const char* title = "Frame", win::RECT rect = {100, 100, 500, 400},
                        win::DWORD style = win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                        win::HMENU menu = {});
    win::HWND makeChild(win::HWND parent, win::RECT rect, win::UINT id = 1,
                        win::DWORD style = win::WS_CHILD | win::WS_VISIBLE);
    // Dispatches everything pending; returns how many messages ran.
    int pump();
};

} // namespace usertest

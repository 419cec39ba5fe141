#include "kit/WindowSubclass.h"

#include "platform/user/User.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kit::WindowSubclass;

constexpr win::UINT kPing = win::WM_USER + 1;

std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

// The window's own procedure: records the pings that reach it with their wParam.
win::LRESULT originalProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg == kPing) {
        trace().push_back("original:" + std::to_string(wParam));
        return 7;
    }
    return win::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Someone else's subclass, done the plain way over whatever was there.
win::LONG foreignPrevious = 0;
win::LRESULT foreignProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg == kPing) {
        trace().push_back("foreign");
    }
    return win::CallWindowProcA(foreignPrevious, hwnd, msg, wParam, lParam);
}

class WindowSubclassTest : public ::testing::Test {
protected:
    void SetUp() override {
        user::resetHeadlessSession({640, 480});
        trace().clear();
        win::WNDCLASSA wc;
        wc.lpfnWndProc = originalProc;
        wc.lpszClassName = "SubclassTestWindow";
        win::RegisterClassA(&wc);
        hwnd = win::CreateWindowExA(0, "SubclassTestWindow", "", win::WS_OVERLAPPEDWINDOW, 0, 0,
                                    100, 100, {}, {}, win::HMODULE{}, 0);
        ASSERT_TRUE(hwnd);
        original = win::GetWindowLongA(hwnd, win::GWL_WNDPROC);
    }
    void TearDown() override { user::resetHeadlessSession({640, 480}); }

    // A hook that records its name and passes the message on.
    static WindowSubclass::Handler recorder(std::string name) {
        auto owned = std::make_shared<std::string>(std::move(name)); // freed with the hook
        return [owned](win::HWND, win::UINT msg, win::WPARAM w, win::LPARAM l,
                       const WindowSubclass::Next& next) {
            if (msg == kPing) {
                trace().push_back(*owned);
            }
            return next(msg, w, l);
        };
    }
    std::vector<std::string> ping(win::WPARAM w = 0) {
        trace().clear();
        win::SendMessageA(hwnd, kPing, w, 0);
        return trace();
    }

    win::HWND hwnd;
    win::LONG original = 0;
};

using Trace = std::vector<std::string>;

TEST_F(WindowSubclassTest, TwoHooksReachTheOriginalAndLeaveInEitherOrder) {
    for (bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first removed first" : "second removed first");
        auto a = std::make_unique<WindowSubclass>();
        auto b = std::make_unique<WindowSubclass>();
        ASSERT_TRUE(a->install(hwnd, recorder("a")));
        ASSERT_TRUE(b->install(hwnd, recorder("b")));
        EXPECT_EQ(ping(), (Trace{"b", "a", "original:0"}));
        EXPECT_EQ(win::SendMessageA(hwnd, kPing, 0, 0), 7); // the original's result comes back

        // Destroying the hook object frees what its handler holds: a later message reaching
        // it would read freed memory.
        (firstGoesFirst ? a : b).reset();
        EXPECT_EQ(ping(), (Trace{firstGoesFirst ? "b" : "a", "original:0"}));
        EXPECT_NE(win::GetWindowLongA(hwnd, win::GWL_WNDPROC), original);

        (firstGoesFirst ? b : a).reset();
        EXPECT_EQ(ping(), (Trace{"original:0"}));
        EXPECT_EQ(win::GetWindowLongA(hwnd, win::GWL_WNDPROC), original);
        EXPECT_EQ(WindowSubclass::routedWindowCount(), 0u);
    }
}

TEST_F(WindowSubclassTest, AHookPassesTheMessageOnAsItLeavesIt) {
    WindowSubclass hook;
    hook.install(hwnd, [](win::HWND, win::UINT msg, win::WPARAM w, win::LPARAM l,
                          const WindowSubclass::Next& next) { return next(msg, w + 40, l); });
    EXPECT_EQ(ping(2), (Trace{"original:42"}));
}

TEST_F(WindowSubclassTest, AHookRemovedWhileItsMessageIsHandled) {
    // The newer hook removes itself and still passes its message on; the older one sees it.
    {
        WindowSubclass older, newer;
        older.install(hwnd, recorder("older"));
        newer.install(hwnd, [&](win::HWND, win::UINT msg, win::WPARAM w, win::LPARAM l,
                                const WindowSubclass::Next& next) {
            if (msg == kPing) {
                trace().push_back("newer");
                newer.remove();
            }
            return next(msg, w, l);
        });
        EXPECT_EQ(ping(), (Trace{"newer", "older", "original:0"}));
        EXPECT_FALSE(newer.installed());
        EXPECT_EQ(ping(), (Trace{"older", "original:0"}));
    }
    // The newer hook removes the older one before the message gets there: it is skipped.
    {
        WindowSubclass older, newer;
        older.install(hwnd, recorder("older"));
        newer.install(hwnd, [&](win::HWND, win::UINT msg, win::WPARAM w, win::LPARAM l,
                                const WindowSubclass::Next& next) {
            if (msg == kPing) {
                trace().push_back("newer");
                older.remove();
            }
            return next(msg, w, l);
        });
        EXPECT_EQ(ping(), (Trace{"newer", "original:0"}));
    }
    // The only hook removes itself: the original procedure is back at once and still gets the
    // message being handled.
    WindowSubclass only;
    only.install(hwnd, [&](win::HWND, win::UINT msg, win::WPARAM w, win::LPARAM l,
                           const WindowSubclass::Next& next) {
        if (msg == kPing) {
            only.remove();
            EXPECT_EQ(win::GetWindowLongA(hwnd, win::GWL_WNDPROC), original);
        }
        return next(msg, w, l);
    });
    EXPECT_EQ(ping(), (Trace{"original:0"}));
    EXPECT_EQ(WindowSubclass::routedWindowCount(), 0u);
}

TEST_F(WindowSubclassTest, APlainSubclassOnTopKeepsWorkingAfterTheHooksLeave) {
    WindowSubclass hook;
    hook.install(hwnd, recorder("hook"));
    foreignPrevious = win::SetWindowLongA(hwnd, win::GWL_WNDPROC, win::AddressOf(foreignProc));
    ASSERT_NE(foreignPrevious, 0);

    // Putting the original back now would cut the foreign procedure off: the router stays.
    hook.remove();
    EXPECT_EQ(win::GetWindowLongA(hwnd, win::GWL_WNDPROC), win::AddressOf(foreignProc));
    EXPECT_EQ(ping(), (Trace{"foreign", "original:0"}));

    // A new hook joins the router that is still there.
    WindowSubclass again;
    again.install(hwnd, recorder("again"));
    EXPECT_EQ(ping(), (Trace{"foreign", "again", "original:0"}));
    again.remove();

    // Once the foreign one unhooks, the first message through the idle router puts the
    // original back.
    win::SetWindowLongA(hwnd, win::GWL_WNDPROC, foreignPrevious);
    EXPECT_EQ(ping(), (Trace{"original:0"}));
    EXPECT_EQ(win::GetWindowLongA(hwnd, win::GWL_WNDPROC), original);
    EXPECT_EQ(WindowSubclass::routedWindowCount(), 0u);
}

TEST_F(WindowSubclassTest, DestroyingTheWindowEndsTheHooks) {
    WindowSubclass a, b;
    int destroys = 0;
    a.install(hwnd, [&](win::HWND, win::UINT msg, win::WPARAM w, win::LPARAM l,
                        const WindowSubclass::Next& next) {
        destroys += msg == win::WM_NCDESTROY;
        return next(msg, w, l);
    });
    b.install(hwnd, recorder("b"));
    win::DestroyWindow(hwnd);
    EXPECT_EQ(destroys, 1); // the hooks see the last message
    EXPECT_FALSE(a.installed());
    EXPECT_FALSE(b.installed());
    EXPECT_EQ(WindowSubclass::routedWindowCount(), 0u);
    a.remove(); // harmless now
    EXPECT_FALSE(a.install(hwnd, recorder("late")));
}

} // namespace

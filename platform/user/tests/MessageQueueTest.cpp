#include "platform/kernel/MessageYield.h"
#include "platform/user/tests/UserTest.h"

namespace usertest {
namespace {

class MessageQueueTest : public UserTest {};

TEST_F(MessageQueueTest, PostedMessagesComeOutInOrderAndFiltersPickThemOut) {
    win::HWND a = makeFrame("A");
    win::HWND b = makeFrame("B");
    pump();
    win::PostMessageA(a, win::WM_USER + 1, 1, 0);
    win::PostMessageA(b, win::WM_USER + 2, 2, 0);
    win::PostMessageA(a, win::WM_USER + 3, 3, 0);
    win::MSG msg;
    ASSERT_TRUE(win::PeekMessageA(&msg, b, 0, 0, win::PM_NOREMOVE));
    EXPECT_EQ(msg.message, win::WM_USER + 2);
    ASSERT_TRUE(win::PeekMessageA(&msg, {}, win::WM_USER + 3, win::WM_USER + 3, win::PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    std::vector<win::UINT> rest;
    while (win::PeekMessageA(&msg, {}, 0, 0, win::PM_REMOVE)) {
        rest.push_back(msg.message);
    }
    EXPECT_EQ(rest, (std::vector<win::UINT>{win::WM_USER + 1, win::WM_USER + 2}));
}

TEST_F(MessageQueueTest, QuitEndsGetMessageWithItsExitCode) {
    win::HWND frame = makeFrame();
    win::PostMessageA(frame, win::WM_USER, 0, 0);
    win::PostQuitMessage(7);
    win::MSG msg;
    int dispatched = 0;
    while (win::GetMessageA(&msg, {}, 0, 0)) {
        win::DispatchMessageA(&msg);
        ++dispatched;
    }
    EXPECT_EQ(msg.message, win::WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_GE(dispatched, 1);
}

TEST_F(MessageQueueTest, HeadlessGetMessageEndsWhenNothingCanArrive) {
    makeFrame();
    pump();
    win::MSG msg;
    EXPECT_EQ(win::GetMessageA(&msg, {}, 0, 0), 0);
    EXPECT_EQ(msg.message, win::WM_QUIT);
}

TEST_F(MessageQueueTest, TimersFollowTheVirtualClockAndCoalesce) {
    win::HWND frame = makeFrame();
    pump();
    ASSERT_NE(win::SetTimer(frame, 1, 100, nullptr), 0u);
    messageLog().clear();
    pump();
    EXPECT_TRUE(logged(win::WM_TIMER).empty());
    win::Sleep(99);
    pump();
    EXPECT_TRUE(logged(win::WM_TIMER).empty());
    win::Sleep(251); // three periods have passed: one WM_TIMER, as the system coalesces
    pump();
    ASSERT_EQ(logged(win::WM_TIMER).size(), 1u);
    EXPECT_EQ(logged(win::WM_TIMER)[0].wParam, 1u);
    win::Sleep(100);
    pump();
    EXPECT_EQ(logged(win::WM_TIMER).size(), 2u);
    EXPECT_TRUE(win::KillTimer(frame, 1));
    EXPECT_FALSE(win::KillTimer(frame, 1));
    win::Sleep(1000);
    pump();
    EXPECT_EQ(logged(win::WM_TIMER).size(), 2u);
}

int timerProcCalls = 0;
void countingTimerProc(win::HWND, win::UINT, win::UINT, win::DWORD) {
    ++timerProcCalls;
}

TEST_F(MessageQueueTest, TimerProceduresRunInPlaceOfTheWindowProcedure) {
    win::HWND frame = makeFrame();
    timerProcCalls = 0;
    win::SetTimer(frame, 5, 50, countingTimerProc);
    messageLog().clear();
    win::Sleep(50);
    pump();
    EXPECT_EQ(timerProcCalls, 1);
    EXPECT_TRUE(logged(win::WM_TIMER).empty());
}

TEST_F(MessageQueueTest, TimersDieWithTheirWindow) {
    win::HWND frame = makeFrame();
    win::SetTimer(frame, 1, 10, nullptr);
    win::DestroyWindow(frame);
    EXPECT_EQ(user::liveTimerCount(), 0u);
}

TEST_F(MessageQueueTest, DoEventsRunsPendingWindowMessages) {
    ASSERT_TRUE(user::messagePumpInstalled());
    win::HWND frame = makeFrame();
    win::PostMessageA(frame, win::WM_USER + 9, 0, 0);
    win::DoEvents();
    EXPECT_EQ(logged(win::WM_USER + 9).size(), 1u);
    EXPECT_EQ(user::pendingMessageCount(), 0u);
}

TEST_F(MessageQueueTest, InvalidationProducesPaintUntilValidated) {
    win::HWND frame = makeFrame();
    pump();
    messageLog().clear();
    win::RECT r{0, 0, 10, 10};
    win::InvalidateRect(frame, &r, 1);
    win::MSG msg;
    ASSERT_TRUE(win::PeekMessageA(&msg, {}, win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE));
    EXPECT_EQ(msg.hwnd, frame);
    win::ValidateRect(frame, nullptr);
    EXPECT_FALSE(win::PeekMessageA(&msg, {}, win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE));
    win::InvalidateRect(frame, &r, 1);
    pump();
    EXPECT_EQ(logged(win::WM_PAINT).size(), 1u);
    EXPECT_EQ(logged(win::WM_ERASEBKGND).size(), 1u);
}

TEST_F(MessageQueueTest, TranslateMessageMakesCharactersWithShiftAndCapsLock) {
    win::HWND frame = makeFrame();
    pump();
    struct Case {
        bool caps;
        bool shift;
        win::UINT vk;
        char expected;
    };
    const Case cases[] = {
        {false, false, 'A', 'a'}, {false, true, 'A', 'A'}, {true, false, 'A', 'A'},
        {true, true, 'A', 'a'},   {false, true, '1', '!'}, {false, false, win::VK_SPACE, ' '},
    };
    for (const Case& c : cases) {
        user::resetKeyboard();
        if (c.caps) {
            win::keybd_event(win::VK_CAPITAL, 0, 0, 0);
            win::keybd_event(win::VK_CAPITAL, 0, win::KEYEVENTF_KEYUP, 0);
        }
        if (c.shift) {
            user::setKeyDown(win::VK_SHIFT, true);
        }
        pump();
        messageLog().clear();
        win::MSG key{frame, win::WM_KEYDOWN, c.vk, 1};
        win::TranslateMessage(&key);
        pump();
        auto chars = logged(win::WM_CHAR);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(static_cast<char>(chars[0].wParam), c.expected) << c.vk;
    }
}

} // namespace
} // namespace usertest

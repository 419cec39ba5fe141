/*
 * Drives the thread's message queue with posted messages, timers, invalidated windows and scripted
 * keys, and checks what comes out. Some tests take messages from the queue themselves with
 * PeekMessageA or GetMessageA; others let pump() dispatch them and then look in messageLog(),
 * which records what reached the window procedure. Making a frame can leave messages of its own,
 * so many tests pump and clear the log first, then act, pump and count. Time is a virtual clock
 * that moves with Sleep, so a timer falls due only after a Sleep and shows in the log only after a
 * pump.
 */
#include "platform/kernel/MessageYield.h"
#include "platform/user/InputRouting.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ScriptedInput.h"
#include "platform/user/tests/UserTest.h"

#include <functional>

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
    // The window filter passes over A's older message, and PM_NOREMOVE leaves B's in the queue, so
    // it turns up again in the rest below.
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
    // GetMessageA returned 0 for the quit message but still filled msg, with the exit code in
    // wParam.
    EXPECT_EQ(msg.message, win::WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_GE(dispatched, 1);
}

TEST_F(MessageQueueTest, HeadlessGetMessageEndsWhenNothingCanArrive) {
    makeFrame();
    pump();
    win::MSG msg;
    // With an empty queue and no timer the call would otherwise wait forever; in headless mode it
    // reports a quit instead.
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
    // The clock reaches 99 + 251 = 350, past the periods at 100, 200 and 300. The next Sleep takes
    // it to 450, past 400, for one more message.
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

// A timer procedure is a plain function pointer and can capture nothing, so it counts here; the
// test sets the count to 0 before use.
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
    // PM_REMOVE does not take a paint message away for good: it keeps coming until the window is
    // validated, which is why ValidateRect follows. The message is only peeked, not dispatched, so
    // it does not enter the log.
    ASSERT_TRUE(win::PeekMessageA(&msg, {}, win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE));
    EXPECT_EQ(msg.hwnd, frame);
    win::ValidateRect(frame, nullptr);
    EXPECT_FALSE(win::PeekMessageA(&msg, {}, win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE));
    win::InvalidateRect(frame, &r, 1);
    pump();
    EXPECT_EQ(logged(win::WM_PAINT).size(), 1u);
    EXPECT_EQ(logged(win::WM_ERASEBKGND).size(), 1u);
}

TEST_F(MessageQueueTest, AFrameAloneRepaintsWithoutAPaintMessage) {
    // A window's painting code would run again over a client that has nothing new to paint
    // (a form drew its transparent controls twice when it was activated).
    win::HWND a = makeFrame("A");
    win::HWND b = makeFrame("B", {600, 100, 900, 400});
    pump();
    // The order counts. B was made last and is active, so activating A and then B changes the
    // active window each time; the other way round the first call would change nothing and no
    // frame would repaint.
    const std::vector<std::function<void()>> frameChanges = {
        [&] { win::SetActiveWindow(a); },
        [&] { win::SetActiveWindow(b); },
        [&] { win::SetWindowTextA(a, "A again"); },
        [&] { win::RedrawWindow(b, nullptr, {}, win::RDW_FRAME | win::RDW_UPDATENOW); },
    };
    for (size_t i = 0; i < frameChanges.size(); ++i) {
        messageLog().clear();
        frameChanges[i]();
        pump();
        EXPECT_FALSE(logged(win::WM_NCPAINT).empty()) << "change " << i;
        EXPECT_TRUE(logged(win::WM_PAINT).empty()) << "change " << i;
    }
    // With the client invalid too, the paint message comes with the frame.
    messageLog().clear();
    win::RedrawWindow(a, nullptr, {}, win::RDW_FRAME | win::RDW_INVALIDATE);
    pump();
    EXPECT_EQ(logged(win::WM_NCPAINT).size(), 1u);
    EXPECT_EQ(logged(win::WM_PAINT).size(), 1u);
}

TEST_F(MessageQueueTest, KeysMakeEachCharacterOnceWithShiftCapsLockCtrlAndAlt) {
    // Printable characters arrive as typed text (a scripted key makes its own); TranslateMessage
    // adds only control characters and system characters, so no character comes twice.
    win::HWND frame = makeFrame();
    pump();
    win::SetFocus(frame);
    struct Case {
        bool caps;
        win::UINT held; // 0, or a modifier held down during the press
        win::UINT vk;
        win::UINT message;
        char expected;
    };
    // Caps Lock and Shift cancel out, giving 'a'. Ctrl+C gives 67 - 64 = 3, and Alt+F comes as a
    // system character in lower case.
    const Case cases[] = {
        {false, 0, 'A', win::WM_CHAR, 'a'},
        {false, win::VK_SHIFT, 'A', win::WM_CHAR, 'A'},
        {true, 0, 'A', win::WM_CHAR, 'A'},
        {true, win::VK_SHIFT, 'A', win::WM_CHAR, 'a'},
        {false, win::VK_SHIFT, '1', win::WM_CHAR, '!'},
        {false, 0, win::VK_SPACE, win::WM_CHAR, ' '},
        {false, 0, win::VK_RETURN, win::WM_CHAR, '\r'},
        {false, 0, win::VK_BACK, win::WM_CHAR, '\b'},
        {false, win::VK_CONTROL, 'C', win::WM_CHAR, 3},
        {false, win::VK_MENU, 'F', win::WM_SYSCHAR, 'f'},
    };
    for (const Case& c : cases) {
        // Caps Lock and held keys must not carry over from the case before. The pump below clears
        // the Caps Lock key messages out before the log is emptied.
        user::resetKeyboard();
        if (c.caps) {
            win::keybd_event(win::VK_CAPITAL, 0, 0, 0);
            win::keybd_event(win::VK_CAPITAL, 0, win::KEYEVENTF_KEYUP, 0);
        }
        pump();
        messageLog().clear();
        if (c.held) {
            user::script::keyDown(c.held);
        }
        user::script::press(c.vk);
        if (c.held) {
            user::script::keyUp(c.held);
        }
        pump();
        auto chars = logged(win::WM_CHAR);
        auto system = logged(win::WM_SYSCHAR);
        const auto& made = c.message == win::WM_CHAR ? chars : system;
        // Both kinds are counted together, so a second character fails even if it is of the other
        // kind.
        ASSERT_EQ(chars.size() + system.size(), 1u) << c.vk;
        ASSERT_EQ(made.size(), 1u) << c.vk;
        EXPECT_EQ(static_cast<char>(made[0].wParam), c.expected) << c.vk;
        EXPECT_EQ(made[0].hwnd, frame);
    }
}

TEST_F(MessageQueueTest, TypedTextReachesTheFocusByteByByte) {
    // The platform's code page is UTF-8: a character outside ASCII comes as its bytes in order.
    win::HWND frame = makeFrame();
    pump();
    win::SetFocus(frame);
    messageLog().clear();
    user::link::InputEvent typed;
    typed.kind = user::link::InputEvent::Kind::Text;
    // The bytes are 1 + 2 + 3 + 1 = 7, so seven WM_CHAR are due. A hex escape runs on while hex
    // digits follow; '!' ends the last one, where a letter from a to f would join it.
    typed.text = "a\xC3\xA4\xE2\x82\xAC!";
    user::routeInput(typed);
    pump();
    std::string received;
    for (const auto& m : logged(win::WM_CHAR)) {
        EXPECT_EQ(m.hwnd, frame);
        received.push_back(static_cast<char>(m.wParam));
    }
    EXPECT_EQ(received, typed.text);
}

} // namespace
} // namespace usertest

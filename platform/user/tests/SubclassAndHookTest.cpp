/*
 * Checks how window procedures, message filter hooks and keyboard state are replaced, chained and
 * read. Procedures and lent messages pass through integer parameters, and the tests show that a
 * number which stands for neither is refused or resolves to null. The subclass procedure and the
 * hook filters are plain functions that cannot capture, so they share namespace-level variables
 * with their tests: the test stores the previous procedure or the hook handles first, then sends
 * messages, then compares the recorded calls.
 */
#include "platform/user/tests/UserTest.h"

namespace usertest {
namespace {

class SubclassTest : public UserTest {};

// Has to hold the replaced procedure before the frame gets its next message, because subclassProc
// forwards everything through it.
win::LONG previousProc = 0;
std::vector<win::UINT> seenBySubclass;

// Records the message before passing it on and returns the answer of the original procedure, so
// the sender sees no difference.
win::LRESULT subclassProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    seenBySubclass.push_back(msg);
    return win::CallWindowProcA(previousProc, hwnd, msg, wParam, lParam);
}

TEST_F(SubclassTest, SubclassSeesEveryMessageAndPassesItOn) {
    win::HWND frame = makeFrame();
    pump();
    win::LONG original = win::GetWindowLongA(frame, win::GWL_WNDPROC);
    previousProc = win::SetWindowLongA(frame, win::GWL_WNDPROC, win::AddressOf(subclassProc));
    EXPECT_EQ(previousProc, original);
    EXPECT_EQ(win::GetWindowLongA(frame, win::GWL_WNDPROC), win::AddressOf(subclassProc));
    seenBySubclass.clear();
    messageLog().clear();
    win::SendMessageA(frame, win::WM_USER + 1, 0, 0);
    win::PostMessageA(frame, win::WM_USER + 2, 0, 0);
    win::SetTimer(frame, 3, 10, nullptr);
    win::Sleep(10);
    pump();
    std::vector<win::UINT> original_sees;
    for (const Logged& m : messageLog()) {
        original_sees.push_back(m.msg);
    }
    // The frame's own procedure fills messageLog(), so equal lists mean that no message was lost,
    // doubled or reordered on the way.
    EXPECT_EQ(seenBySubclass, original_sees);
    // The sent message arrives at once, the posted one in pump(), and the timer, due after the
    // Sleep of 10, last.
    EXPECT_EQ(seenBySubclass,
              (std::vector<win::UINT>{win::WM_USER + 1, win::WM_USER + 2, win::WM_TIMER}));
    // Putting the previous procedure back ends the subclass.
    EXPECT_EQ(win::SetWindowLongA(frame, win::GWL_WNDPROC, previousProc),
              win::AddressOf(subclassProc));
    seenBySubclass.clear();
    win::SendMessageA(frame, win::WM_USER + 4, 0, 0);
    EXPECT_TRUE(seenBySubclass.empty());
}

TEST_F(SubclassTest, UserDataAndExtraBytesKeepTheirValues) {
    win::HWND frame = makeFrame();
    EXPECT_EQ(win::SetWindowLongA(frame, win::GWL_USERDATA, 1234), 0);
    EXPECT_EQ(win::SetWindowLongA(frame, win::GWL_USERDATA, 99), 1234);
    EXPECT_EQ(win::GetWindowLongA(frame, win::GWL_USERDATA), 99);
    EXPECT_EQ(win::GetWindowLongA(frame, 0), 0); // the class has no extra bytes
}

TEST_F(SubclassTest, AnAddressThatIsNoProcedureIsRefused) {
    win::HWND frame = makeFrame();
    win::LONG before = win::GetWindowLongA(frame, win::GWL_WNDPROC);
    // The last value is the window's own handle, a number that is in use but names no procedure. A
    // refusal returns 0 and leaves the old procedure in place.
    for (win::LONG bogus : {0, 1, 12345, static_cast<win::LONG>(frame.value)}) {
        EXPECT_EQ(win::SetWindowLongA(frame, win::GWL_WNDPROC, bogus), 0) << bogus;
    }
    EXPECT_EQ(win::GetWindowLongA(frame, win::GWL_WNDPROC), before);
    EXPECT_EQ(win::CallWindowProcA(win::LONG{777}, frame, win::WM_USER, 0, 0), 0);
}

class HookTest : public UserTest {};

std::vector<std::string> hookCalls;
// Each filter needs its own handle to find the next older hook in the chain.
win::HHOOK firstHook, secondHook;

// Logs the message number, or 0 when the lParam resolves to no MSG, and returns what the rest of
// the chain answers. As the oldest hook it ends the chain, and CallMsgFilterA then reports false.
win::LRESULT firstFilter(int code, win::WPARAM wParam, win::LPARAM lParam) {
    win::MSG* msg = win::LParamTo<win::MSG>(lParam);
    hookCalls.push_back("first:" + std::to_string(msg ? msg->message : 0));
    return win::CallNextHookEx(firstHook, code, wParam, lParam);
}

win::LRESULT secondFilter(int code, win::WPARAM wParam, win::LPARAM lParam) {
    win::MSG* msg = win::LParamTo<win::MSG>(lParam);
    hookCalls.push_back("second:" + std::to_string(msg ? msg->message : 0));
    if (msg && msg->message == win::WM_USER) {
        return 1; // swallowed: the older hook never sees it
    }
    return win::CallNextHookEx(secondHook, code, wParam, lParam);
}

TEST_F(HookTest, MessageFilterHooksRunNewestFirstAndChainOn) {
    firstHook =
        win::SetWindowsHookExA(win::WH_MSGFILTER, firstFilter, {}, win::GetCurrentThreadId());
    secondHook = win::SetWindowsHookExA(win::WH_MSGFILTER, secondFilter, {}, 0);
    ASSERT_TRUE(firstHook);
    ASSERT_TRUE(secondHook);
    hookCalls.clear();
    win::MSG msg{{}, win::WM_KEYDOWN};
    EXPECT_FALSE(win::CallMsgFilterA(&msg, win::MSGF_MENU));
    msg.message = win::WM_USER;
    EXPECT_TRUE(win::CallMsgFilterA(&msg, win::MSGF_MENU));
    // WM_KEYDOWN is 256 and passes both filters, newest first; WM_USER is 1024 and stops at the
    // second, whose 1 makes CallMsgFilterA true.
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"second:256", "first:256", "second:1024"}));
    EXPECT_TRUE(win::UnhookWindowsHookEx(secondHook));
    EXPECT_FALSE(win::UnhookWindowsHookEx(secondHook));
    hookCalls.clear();
    EXPECT_FALSE(win::CallMsgFilterA(&msg, win::MSGF_MENU));
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"first:1024"}));
    EXPECT_TRUE(win::UnhookWindowsHookEx(firstHook));
}

TEST_F(HookTest, OnlyTheMessageFilterHookOfTheCallingThreadIsOffered) {
    EXPECT_FALSE(win::SetWindowsHookExA(2 /* keyboard */, firstFilter, {}, 0));
    EXPECT_FALSE(win::SetWindowsHookExA(win::WH_MSGFILTER, firstFilter, {}, 999999));
    EXPECT_FALSE(win::SetWindowsHookExA(win::WH_MSGFILTER, nullptr, {}, 0));
    EXPECT_EQ(user::liveHookCount(), 0u);
}

TEST_F(HookTest, TheMessageAHookReceivesIsOnlyLentForTheCall) {
    win::MSG msg{{}, win::WM_KEYDOWN};
    win::LPARAM token;
    {
        // The token is good for this type and this scope only; once lent is destroyed it resolves
        // to null rather than to a stale pointer.
        win::LentPointer<win::MSG> lent(&msg);
        token = lent.token();
        EXPECT_EQ(win::LParamTo<win::MSG>(token), &msg);
        EXPECT_EQ(win::LParamTo<win::RECT>(token), nullptr); // another type
    }
    EXPECT_EQ(win::LParamTo<win::MSG>(token), nullptr);
    EXPECT_EQ(win::LParamTo<win::MSG>(12345), nullptr);
}

class KeyboardTest : public UserTest {};

TEST_F(KeyboardTest, SynthesisedPressesToggleTheLockKeys) {
    for (win::UINT vk : {win::VK_NUMLOCK, win::VK_CAPITAL, win::VK_INSERT}) {
        // The low bit is the toggle and the sign bit means held down. A press and release goes
        // from 0 through a negative value to 1, a second one back to 0.
        EXPECT_EQ(win::GetKeyState(static_cast<int>(vk)) & 1, 0) << vk;
        win::BYTE scan = static_cast<win::BYTE>(win::MapVirtualKeyA(vk, win::MAPVK_VK_TO_VSC));
        win::keybd_event(static_cast<win::BYTE>(vk), scan, 0, 0);
        EXPECT_LT(win::GetKeyState(static_cast<int>(vk)), 0) << "down";
        win::keybd_event(static_cast<win::BYTE>(vk), scan, win::KEYEVENTF_KEYUP, 0);
        EXPECT_EQ(win::GetKeyState(static_cast<int>(vk)), 1) << "toggled on, up";
        win::keybd_event(static_cast<win::BYTE>(vk), scan, 0, 0);
        win::keybd_event(static_cast<win::BYTE>(vk), scan, win::KEYEVENTF_KEYUP, 0);
        EXPECT_EQ(win::GetKeyState(static_cast<int>(vk)), 0) << "toggled off";
    }
}

TEST_F(KeyboardTest, SynthesisedKeysReachTheFocusWindow) {
    win::HWND frame = makeFrame();
    pump();
    messageLog().clear();
    win::keybd_event(win::VK_CAPITAL, 0x3A, 0, 0);
    win::keybd_event(win::VK_CAPITAL, 0x3A, win::KEYEVENTF_KEYUP, 0);
    pump();
    auto downs = logged(win::WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, frame);
    EXPECT_EQ(downs[0].wParam, static_cast<win::WPARAM>(win::VK_CAPITAL));
    EXPECT_EQ(logged(win::WM_KEYUP).size(), 1u);
}

TEST_F(KeyboardTest, MapVirtualKeyGivesSetOneScanCodesAndBack) {
    struct Case {
        win::UINT vk;
        win::UINT scan;
    };
    // The top row starts at 2 for the 1 key, and 0 comes after 9: 2 + 9 = 11, which is 0x0B.
    const Case cases[] = {{win::VK_NUMLOCK, 0x45},
                          {win::VK_CAPITAL, 0x3A},
                          {win::VK_INSERT, 0x52},
                          {win::VK_ESCAPE, 0x01},
                          {'A', 0x1E},
                          {'Q', 0x10},
                          {'1', 0x02},
                          {'0', 0x0B},
                          {win::VK_RETURN, 0x1C}};
    for (const Case& c : cases) {
        EXPECT_EQ(win::MapVirtualKeyA(c.vk, win::MAPVK_VK_TO_VSC), c.scan) << c.vk;
        EXPECT_EQ(win::MapVirtualKeyA(c.scan, win::MAPVK_VSC_TO_VK), c.vk) << c.scan;
    }
    // A key without a scan code gives 0.
    EXPECT_EQ(win::MapVirtualKeyA(0xE8, win::MAPVK_VK_TO_VSC), 0u);
}

} // namespace
} // namespace usertest

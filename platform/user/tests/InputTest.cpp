/*
 * Feeds scripted mouse and keyboard input through the whole routing path and checks which messages
 * reach the window, with which coordinates and key states. The script calls queue input, pump
 * delivers it, and the handler or the message log shows what arrived. The mouse positions depend
 * on the one frame that SetUp places at (100, 100), so moving that frame or changing its border,
 * caption or menu sizes shifts the expected values. The last test needs no window and checks
 * rectangle arithmetic.
 */
#include "platform/user/InputRouting.h"
#include "platform/user/ScriptedInput.h"
#include "platform/user/tests/UserTest.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace usertest {
namespace {

class InputTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The popup holds the single command 1, which the F10 test later expects to receive.
        win::HMENU bar = win::CreateMenu();
        win::HMENU file = win::CreatePopupMenu();
        win::AppendMenuA(file, win::MF_STRING, 1, "&New");
        win::AppendMenuA(bar, win::MF_POPUP, file.value, "&File");
        // At (100, 100): frame 4, caption 18 (to 122), menu bar 19 (to 141), client below.
        frame = makeFrame("Input", {100, 100, 500, 400}, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                          bar);
        // Delivers the messages caused by creating the frame and then drops them, so each test's
        // log starts empty.
        pump();
        messageLog().clear();
    }

    win::HWND frame;
};

TEST_F(InputTest, HitTestNamesEachPartOfTheFrame) {
    struct Case {
        win::POINT at;
        win::LRESULT hit;
    };
    // The points follow from the frame's layout: y = 110 lies in the caption, 130 in the menu bar,
    // and x = 101 in the 4 pixel left border. (499, 399) is the last pixel inside, because right
    // and bottom are exclusive.
    const Case cases[] = {
        {{300, 110}, win::HTCAPTION},     {{487, 112}, win::HTCLOSE},
        {{469, 112}, win::HTMAXBUTTON},   {{453, 112}, win::HTMINBUTTON},
        {{110, 112}, win::HTSYSMENU},     {{300, 130}, win::HTMENU},
        {{300, 300}, win::HTCLIENT},      {{101, 300}, win::HTLEFT},
        {{499, 399}, win::HTBOTTOMRIGHT}, {{300, 101}, win::HTTOP},
        {{50, 50}, win::HTNOWHERE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win::SendMessageA(frame, win::WM_NCHITTEST, 0, win::MAKELPARAM(c.at.x, c.at.y)),
                  c.hit)
            << c.at.x << "," << c.at.y;
    }
}

TEST_F(InputTest, ClicksArriveAsClientOrNonClientMessages) {
    user::script::click({150, 200});
    user::script::click({300, 110});
    pump();
    auto downs = logged(win::WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The client area starts at (104, 141), so the click at (150, 200) becomes (46, 59).
    EXPECT_EQ(downs[0].lParam, win::MAKELPARAM(46, 59)); // client coordinates
    EXPECT_EQ(downs[0].wParam & win::MK_LBUTTON, win::MK_LBUTTON);
    EXPECT_EQ(logged(win::WM_LBUTTONUP).size(), 1u);
    auto ncDowns = logged(win::WM_NCLBUTTONDOWN);
    ASSERT_EQ(ncDowns.size(), 1u);
    EXPECT_EQ(static_cast<win::LRESULT>(ncDowns[0].wParam), win::HTCAPTION);
    EXPECT_EQ(ncDowns[0].lParam, win::MAKELPARAM(300, 110)); // screen coordinates
    win::POINT cursor;
    win::GetCursorPos(&cursor);
    EXPECT_EQ(cursor, (win::POINT{300, 110}));
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTheTimeAndThePlace) {
    // The log is cleared and a long pause follows, so that the next single click cannot pair up
    // with this double-click.
    user::script::doubleClick({150, 200});
    pump();
    EXPECT_EQ(logged(win::WM_LBUTTONDBLCLK).size(), 1u);
    messageLog().clear();
    win::Sleep(1000);
    user::script::click({150, 200});
    pump();
    win::Sleep(600); // too slow for a double-click
    user::script::click({150, 200});
    pump();
    user::script::click({160, 200}); // quick, but too far from the last click
    pump();
    EXPECT_TRUE(logged(win::WM_LBUTTONDBLCLK).empty());
    // All three clicks must arrive as plain presses: the first after a long pause, the second too
    // late and the third 10 pixels away.
    EXPECT_EQ(logged(win::WM_LBUTTONDOWN).size(), 3u);
}

TEST_F(InputTest, CaptureTakesTheMouseEverywhere) {
    win::SetCapture(frame);
    user::script::mouseMove({20, 30});
    pump();
    auto moves = logged(win::WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The point lies up and to the left of the client area, so the coordinates are negative: (-84,
    // -111), each stored in a signed 16-bit word.
    EXPECT_EQ(moves[0].lParam, win::MAKELPARAM(20 - 104, 30 - 141));
    win::ReleaseCapture();
    messageLog().clear();
    // The same point lies outside the frame, so without capture the frame must not hear of it.
    user::script::mouseMove({20, 30});
    pump();
    EXPECT_TRUE(logged(win::WM_MOUSEMOVE).empty());
}

TEST_F(InputTest, TheCloseButtonClosesTheWindow) {
    // This is the point that the hit test above reports as HTCLOSE.
    user::script::click({487, 112});
    pump();
    EXPECT_FALSE(win::IsWindow(frame));
    auto commands = logged(win::WM_SYSCOMMAND);
    ASSERT_FALSE(commands.empty());
    // The click does not destroy the window directly. It passes through a system command first,
    // which a program can intercept.
    EXPECT_EQ(commands[0].wParam, win::SC_CLOSE);
}

TEST_F(InputTest, F10OpensTheMenuBarLikeAlt) {
    // The function keys have consecutive codes, so F1 + 9 is F10. Down then moves into the File
    // menu and Return picks its only item, command 1.
    user::script::press(win::VK_F1 + 9);
    user::script::press(win::VK_DOWN);
    user::script::press(win::VK_RETURN);
    pump();
    auto commands = logged(win::WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 1u);
}

// Alt+Down taken by a control (a drop-down opening) is not Alt pressed alone: its release
// leaves the menu bar closed.
TEST_F(InputTest, AltReleasedAfterAKeyAControlTookOpensNoMenu) {
    win::SetFocus(frame);
    // Returning true claims Alt+Down the way a control would. Every other message takes its normal
    // course.
    setHandler([](win::HWND, win::UINT msg, win::WPARAM wParam, win::LPARAM, win::LRESULT* r) {
        if (msg == win::WM_SYSKEYDOWN && wParam == win::VK_DOWN) {
            *r = 0;
            return true;
        }
        return false;
    });
    // The low four bits of a WM_SYSCOMMAND parameter are reserved for the system, so they are
    // masked off before comparing.
    auto keyMenus = [] {
        return std::count_if(messageLog().begin(), messageLog().end(), [](const Logged& m) {
            return m.msg == win::WM_SYSCOMMAND && (m.wParam & 0xFFF0) == win::SC_KEYMENU;
        });
    };
    user::script::keyDown(win::VK_MENU);
    user::script::press(win::VK_DOWN);
    user::script::keyUp(win::VK_MENU);
    pump();
    EXPECT_EQ(keyMenus(), 0);
    user::script::press(win::VK_MENU); // alone, it still opens the bar
    pump();
    EXPECT_EQ(keyMenus(), 1);
}

TEST_F(InputTest, RightButtonUpAsksForTheContextMenuInScreenCoordinates) {
    // The second argument makes this a right-button click.
    user::script::click({150, 200}, 2);
    pump();
    auto menus = logged(win::WM_CONTEXTMENU);
    ASSERT_EQ(menus.size(), 1u);
    // The menu position stays at (150, 200) on the screen, where a client message would carry (46,
    // 59).
    EXPECT_EQ(menus[0].lParam, win::MAKELPARAM(150, 200));
}

// Keys typed faster than the program reads them: each key message sees the keys as they were
// when that key went down or up, not as they are after the whole burst.
TEST_F(InputTest, KeyStateFollowsTheMessagesAsTheyAreRead) {
    win::SetFocus(frame);
    struct Seen {
        win::WPARAM vk;
        bool down;
        bool ctrl;
        bool shift;
        bool leftButton;
    };
    std::vector<Seen> seen;
    // GetKeyState is asked while each message is being handled, which is the moment the test is
    // about. Returning false lets normal handling go on.
    setHandler([&seen](win::HWND, win::UINT msg, win::WPARAM wParam, win::LPARAM, win::LRESULT*) {
        if (msg == win::WM_KEYDOWN || msg == win::WM_KEYUP || msg == win::WM_LBUTTONUP) {
            seen.push_back({wParam, msg == win::WM_KEYDOWN,
                            (win::GetKeyState(win::VK_CONTROL) & 0x8000) != 0,
                            (win::GetKeyState(win::VK_SHIFT) & 0x8000) != 0,
                            (win::GetKeyState(win::VK_LBUTTON) & 0x8000) != 0});
        }
        return false;
    });
    // The whole burst is queued before pump runs. A state taken at the end of the burst would show
    // Control already up when 'A' is read.
    user::script::keyDown(win::VK_CONTROL);
    user::script::press('A');
    user::script::keyUp(win::VK_CONTROL);
    user::script::keyDown(win::VK_SHIFT);
    user::script::press('B');
    user::script::keyUp(win::VK_SHIFT);
    user::script::mouseDown({300, 300});
    user::script::mouseUp({300, 300});
    pump();
    std::vector<std::tuple<win::WPARAM, bool, bool, bool>> keys;
    for (const Seen& s : seen) {
        // For the mouse message wParam holds button flags instead of a key code, so those entries
        // are left out of the key comparison.
        if (s.vk != 0 && s.vk != win::MK_LBUTTON) {
            keys.emplace_back(s.vk, s.down, s.ctrl, s.shift);
        }
    }
    // A key's own message already includes its change: Control reads as down in its down message
    // and as up in its up message. 'A' sees only Control, and 'B' sees only Shift.
    const std::vector<std::tuple<win::WPARAM, bool, bool, bool>> expected = {
        {win::VK_CONTROL, true, true, false},
        {'A', true, true, false},
        {'A', false, true, false},
        {win::VK_CONTROL, false, false, false},
        {win::VK_SHIFT, true, false, true},
        {'B', true, false, true},
        {'B', false, false, true},
        {win::VK_SHIFT, false, false, false},
    };
    EXPECT_EQ(keys, expected);
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen.back().leftButton) << "the button is up when its up message is read";
    // With the queue read, the program sees the keyboard as it is.
    win::SetKeyboardState(std::array<win::BYTE, 256>{}.data());
    user::script::keyDown(win::VK_SHIFT);
    // Takes in the input without handing a message to the program. The asynchronous state
    // therefore shows Shift down at once, while GetKeyState changes only after pump has read the
    // key message.
    user::collectInput();
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_SHIFT) & 0x8000, 0x8000);
    EXPECT_EQ(win::GetKeyState(win::VK_SHIFT) & 0x8000, 0);
    pump();
    EXPECT_EQ(win::GetKeyState(win::VK_SHIFT) & 0x8000, 0x8000);
}

TEST(RectTest, RectangleHelpers) {
    win::RECT r{10, 20, 30, 40};
    struct Hit {
        win::POINT p;
        bool inside;
    };
    // The left and top edges are inside and the right and bottom edges outside: (10, 20) and (29,
    // 39) hit, while x = 30 and y = 40 miss.
    for (const Hit& h : {Hit{{10, 20}, true}, Hit{{29, 39}, true}, Hit{{30, 30}, false},
                         Hit{{20, 40}, false}, Hit{{9, 25}, false}}) {
        EXPECT_EQ(win::PtInRect(&r, h.p) != 0, h.inside) << h.p.x << "," << h.p.y;
    }
    win::RECT other{25, 35, 50, 60}, out;
    EXPECT_TRUE(win::IntersectRect(&out, &r, &other));
    // The larger of each left and top and the smaller of each right and bottom: 25, 35, 30, 40.
    EXPECT_EQ(out, (win::RECT{25, 35, 30, 40}));
    win::RECT apart{40, 50, 45, 55};
    EXPECT_FALSE(win::IntersectRect(&out, &r, &apart));
    // Without an overlap the output is still written and set to all zeros.
    EXPECT_EQ(out, (win::RECT{}));
    // The union is the bounding box, so it also covers the gap between two rectangles that do not
    // touch.
    EXPECT_TRUE(win::UnionRect(&out, &r, &apart));
    EXPECT_EQ(out, (win::RECT{10, 20, 45, 55}));
    // The width is 0, which makes it empty in spite of its height of 4. A union ignores it instead
    // of stretching to (5, 5).
    win::RECT empty{5, 5, 5, 9};
    EXPECT_TRUE(win::UnionRect(&out, &empty, &r));
    EXPECT_EQ(out, r);
    // Inflating by (2, -3) widens and flattens r to {8, 23, 32, 37}, and the offset by (-1, 1)
    // then gives {7, 24, 31, 38}.
    win::InflateRect(&r, 2, -3);
    win::OffsetRect(&r, -1, 1);
    EXPECT_EQ(r, (win::RECT{7, 24, 31, 38}));
    EXPECT_TRUE(win::IsRectEmpty(&empty));
}

} // namespace
} // namespace usertest

/*
 * Checks how the headless window layer creates, places, activates, paints and destroys windows.
 * The tests build frames and children through the fixture, then compare either what the window
 * functions report or the order of messages in the shared log; some clear the log after building,
 * so that only the step under test is in it. Exact positions depend on the frame sizes and on the
 * screen size that the fixture sets.
 */
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelOps.h"
#include "platform/user/Surfaces.h"
#include "platform/user/tests/UserTest.h"

#include <set>

namespace usertest {
namespace {

class WindowTreeTest : public UserTest {};

// The result keeps the order of the log, not of kinds, and keeps repeats, so comparing it with a
// list checks both the order and the number of messages.
std::vector<win::UINT> messagesOf(win::HWND hwnd, std::initializer_list<win::UINT> kinds) {
    std::vector<win::UINT> found;
    for (const Logged& m : messageLog()) {
        if (m.hwnd == hwnd && std::find(kinds.begin(), kinds.end(), m.msg) != kinds.end()) {
            found.push_back(m.msg);
        }
    }
    return found;
}

TEST_F(WindowTreeTest, CreationSendsItsMessagesInTheSystemsOrder) {
    win::HWND hwnd = makeFrame();
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(messagesOf(hwnd, {win::WM_NCCREATE, win::WM_CREATE, win::WM_SIZE, win::WM_MOVE,
                                win::WM_SHOWWINDOW, win::WM_ACTIVATE, win::WM_SETFOCUS}),
              (std::vector<win::UINT>{win::WM_NCCREATE, win::WM_CREATE, win::WM_SIZE, win::WM_MOVE,
                                      win::WM_SHOWWINDOW, win::WM_ACTIVATE, win::WM_SETFOCUS}));
    EXPECT_EQ(win::GetActiveWindow(), hwnd);
    EXPECT_EQ(win::GetFocus(), hwnd);
}

// On a small screen a whole cascade of default-placed windows stays inside the work area (above
// the taskbar), each two thirds of it.
TEST_F(WindowTreeTest, DefaultPlacedWindowsCascadeInsideTheWorkArea) {
    // Replaces the fixture's larger screen. The window class registered in SetUp is used after
    // this, so the test relies on registrations outliving a session reset.
    user::resetHeadlessSession({640, 480});
    win::RECT area{};
    win::SystemParametersInfoA(win::SPI_GETWORKAREA, 0, &area, 0);
    // Shows that the taskbar takes space at the bottom; otherwise the check of r.bottom below
    // would say no more than that windows stay on the screen.
    ASSERT_LT(area.bottom, 480);
    std::set<int32_t> lefts;
    for (int i = 0; i < 9; ++i) {
        // CW_USEDEFAULT as x and as width leaves the place and the size to the system, and the
        // zeros beside them are ignored. The windows are not destroyed in the loop, so each is
        // placed with the earlier ones still there.
        win::HWND w = win::CreateWindowExA(0, kRecorderClass, "Default", win::WS_OVERLAPPEDWINDOW,
                                           win::CW_USEDEFAULT, 0, win::CW_USEDEFAULT, 0, {},
                                           win::HMENU{}, win::HMODULE{}, 0);
        win::RECT r{};
        win::GetWindowRect(w, &r);
        SCOPED_TRACE(i);
        EXPECT_GE(r.left, area.left);
        EXPECT_GE(r.top, area.top);
        EXPECT_LE(r.right, area.right);
        EXPECT_LE(r.bottom, area.bottom);
        // Integer arithmetic, rounded down: a work area 640 wide gives windows of 426.
        EXPECT_EQ(r.width(), area.width() * 2 / 3);
        EXPECT_EQ(r.height(), area.height() * 2 / 3);
        lefts.insert(r.left);
    }
    EXPECT_GT(lefts.size(), 1u); // a cascade, not one spot
}

TEST_F(WindowTreeTest, ClientAreaIsWhatTheFrameOfEachStyleLeaves) {
    struct Case {
        win::DWORD style;
        bool menu;
        win::RECT client; // in screen coordinates, for a window at (100, 100, 500, 400)
    };
    // The sizing frame takes 4 pixels a side and the caption 18, so the client top is 100 + 4 + 18
    // = 122; a menu bar adds 19 and gives 141. Without the sizing frame the border is 3, so the
    // top is 121. A plain border takes 1, and a bare popup is all client area.
    const Case cases[] = {
        {win::WS_OVERLAPPEDWINDOW, false, {104, 122, 496, 396}},
        {win::WS_OVERLAPPEDWINDOW, true, {104, 141, 496, 396}},
        {win::WS_CAPTION | win::WS_SYSMENU, false, {103, 121, 497, 397}},
        {win::WS_POPUP | win::WS_BORDER, false, {101, 101, 499, 399}},
        {win::WS_POPUP, false, {100, 100, 500, 400}},
    };
    for (const Case& c : cases) {
        win::HMENU menu = c.menu ? win::CreateMenu() : win::HMENU{};
        if (menu) {
            win::AppendMenuA(menu, win::MF_STRING, 1, "&File");
        }
        win::HWND hwnd = makeFrame("Styles", {100, 100, 500, 400}, c.style, menu);
        win::RECT window, client;
        win::GetWindowRect(hwnd, &window);
        win::GetClientRect(hwnd, &client);
        win::POINT origin{0, 0};
        win::ClientToScreen(hwnd, &origin);
        EXPECT_EQ(window, (win::RECT{100, 100, 500, 400}));
        EXPECT_EQ(origin, (win::POINT{c.client.left, c.client.top})) << std::hex << c.style;
        // The client rectangle starts at zero whatever the frame, so only its size is compared:
        // the first case gives 496 - 104 = 392 by 396 - 122 = 274.
        EXPECT_EQ(client, (win::RECT{0, 0, c.client.width(), c.client.height()})) << c.style;
        win::POINT back = origin;
        win::ScreenToClient(hwnd, &back);
        EXPECT_EQ(back, (win::POINT{0, 0}));
        win::DestroyWindow(hwnd);
    }
}

TEST_F(WindowTreeTest, ChildRectanglesAreInTheParentsClientCoordinates) {
    // A popup without a border has its client origin at the window's corner, (100, 100), so the
    // child's left and top of 10 and 20 become 110 and 120 on the screen.
    win::HWND frame = makeFrame("Frame", {100, 100, 500, 400}, win::WS_POPUP | win::WS_VISIBLE);
    win::HWND child = makeChild(frame, {10, 20, 110, 70});
    win::RECT r;
    win::GetWindowRect(child, &r);
    EXPECT_EQ(r, (win::RECT{110, 120, 210, 170}));
    win::POINT p{115, 125};
    EXPECT_EQ(win::WindowFromPoint(p), child);
    EXPECT_EQ(win::WindowFromPoint({300, 300}), frame);
    // This call takes client coordinates of the frame, so (15, 25) is the same spot as the screen
    // point (115, 125) above.
    EXPECT_EQ(win::ChildWindowFromPoint(frame, {15, 25}), child);
    // Position and size, not two corners: 50, 60, 20, 10 ends at (170, 170) on the screen.
    win::MoveWindow(child, 50, 60, 20, 10, 1);
    win::GetWindowRect(child, &r);
    EXPECT_EQ(r, (win::RECT{150, 160, 170, 170}));
}

TEST_F(WindowTreeTest, DestroyGoesDownWithWmDestroyAndUpWithWmNcDestroy) {
    win::HWND parent = makeFrame();
    win::HWND child = makeChild(parent, {0, 0, 10, 10});
    messageLog().clear();
    EXPECT_TRUE(win::DestroyWindow(parent));
    std::vector<std::pair<win::HWND, win::UINT>> order;
    for (const Logged& m : messageLog()) {
        if (m.msg == win::WM_DESTROY || m.msg == win::WM_NCDESTROY) {
            order.push_back({m.hwnd, m.msg});
        }
    }
    using P = std::pair<win::HWND, win::UINT>;
    // A parent hears WM_DESTROY while its children still exist and WM_NCDESTROY once they are
    // gone, so clean-up that needs the children belongs in the first.
    EXPECT_EQ(order, (std::vector<P>{{parent, win::WM_DESTROY},
                                     {child, win::WM_DESTROY},
                                     {child, win::WM_NCDESTROY},
                                     {parent, win::WM_NCDESTROY}}));
    EXPECT_FALSE(win::IsWindow(parent));
    EXPECT_FALSE(win::IsWindow(child));
    // Calls on a dead handle fail quietly: the style reads as 0 and a second DestroyWindow returns
    // false.
    EXPECT_EQ(win::GetWindowLongA(child, win::GWL_STYLE), 0);
    EXPECT_FALSE(win::DestroyWindow(parent));
}

TEST_F(WindowTreeTest, CloseDestroysUnlessTheProcedureKeepsTheWindow) {
    win::HWND keep = makeFrame("Keep");
    win::HWND close = makeFrame("Close");
    // The handler claims WM_CLOSE for one window only. For the other it returns false, the message
    // reaches the default procedure, and that destroys the window.
    setHandler([&](win::HWND hwnd, win::UINT msg, win::WPARAM, win::LPARAM, win::LRESULT* r) {
        *r = 0;
        return hwnd == keep && msg == win::WM_CLOSE;
    });
    win::SendMessageA(keep, win::WM_CLOSE, 0, 0);
    win::SendMessageA(close, win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(win::IsWindow(keep));
    EXPECT_FALSE(win::IsWindow(close));
    // The window created last was the active one, so its end passes activation to the survivor.
    EXPECT_EQ(win::GetActiveWindow(), keep);
}

TEST_F(WindowTreeTest, FindWindowExSearchesClassAndTitleWithoutCase) {
    win::HWND taskbar = win::FindWindowA("Shell_traywnd", "");
    ASSERT_TRUE(taskbar);
    EXPECT_EQ(win::FindWindowExA({}, {}, "SHELL_TRAYWND", nullptr), taskbar);
    win::HWND frame = makeFrame("Main Form");
    win::HWND a = makeChild(frame, {0, 0, 5, 5}, 1);
    win::HWND b = makeChild(frame, {0, 0, 5, 5}, 2);
    EXPECT_EQ(win::FindWindowA(nullptr, "main form"), frame);
    // The search runs from the top of the z-order, where a new child is put, so b comes before a.
    // Passing the previous result as the second argument resumes just after it, and the search
    // after the last match gives null.
    win::HWND first = win::FindWindowExA(frame, {}, "usertestrecorder", nullptr);
    win::HWND second = win::FindWindowExA(frame, first, "usertestrecorder", nullptr);
    EXPECT_EQ((std::vector<win::HWND>{first, second}), (std::vector<win::HWND>{b, a}));
    EXPECT_FALSE(win::FindWindowExA(frame, second, kRecorderClass, nullptr));
    EXPECT_FALSE(win::FindWindowExA(frame, {}, "ToolbarWindow32", nullptr));
}

TEST_F(WindowTreeTest, ParentOfAChildIsItsParentAndOfAPopupItsOwner) {
    win::HWND frame = makeFrame();
    win::HWND child = makeChild(frame, {0, 0, 5, 5});
    // With WS_POPUP the frame argument makes the frame the owner, not the parent: GetParent
    // reports it all the same, but IsChild does not.
    win::HWND popup = win::CreateWindowExA(0, kRecorderClass, "", win::WS_POPUP, 0, 0, 5, 5, frame,
                                           win::HMENU{}, win::HMODULE{}, 0);
    EXPECT_EQ(win::GetParent(child), frame);
    EXPECT_EQ(win::GetParent(popup), frame);
    EXPECT_FALSE(win::GetParent(frame));
    EXPECT_TRUE(win::IsChild(frame, child));
    EXPECT_FALSE(win::IsChild(frame, popup));
    win::DestroyWindow(frame);
    EXPECT_FALSE(win::IsWindow(popup)); // owned windows go with their owner
}

TEST_F(WindowTreeTest, TopmostWithOnlyNoSizeMovesToTheCornerAndStaysOnTop) {
    win::HWND a = makeFrame("A", {100, 100, 300, 250});
    win::HWND b = makeFrame("B", {120, 120, 320, 270});
    // Without SWP_NOMOVE the zero coordinates count, so the window goes to the corner, while
    // SWP_NOSIZE keeps its 200 by 150 and ignores the zero size.
    EXPECT_TRUE(win::SetWindowPos(a, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOSIZE));
    win::RECT r;
    win::GetWindowRect(a, &r);
    EXPECT_EQ(r, (win::RECT{0, 0, 200, 150}));
    EXPECT_TRUE(win::GetWindowLongA(a, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);
    // Activation raises b, but only among the ordinary windows. The point (150, 140) lies in both
    // windows, so the one found there is the upper one.
    win::SetActiveWindow(b);
    EXPECT_EQ(win::WindowFromPoint({150, 140}), a);
    // Takes the topmost state away in place. The next activation of b can then raise it above a.
    win::SetWindowPos(a, win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOSIZE | win::SWP_NOMOVE);
    win::SetActiveWindow(b);
    EXPECT_EQ(win::WindowFromPoint({150, 140}), b);
}

TEST_F(WindowTreeTest, ShowOrHideWithSetWindowPosNeitherMovesNorSizes) {
    win::HWND taskbar = win::FindWindowA("Shell_traywnd", "");
    win::RECT before;
    win::GetWindowRect(taskbar, &before);
    // Neither SWP_NOMOVE nor SWP_NOSIZE is given, yet the zero position and size must not be
    // applied when the flag shows or hides the window.
    win::SetWindowPos(taskbar, {}, 0, 0, 0, 0, win::SWP_HIDEWINDOW);
    EXPECT_FALSE(win::IsWindowVisible(taskbar));
    win::RECT after;
    win::GetWindowRect(taskbar, &after);
    EXPECT_EQ(after, before);
    win::SetWindowPos(taskbar, {}, 0, 0, 0, 0, win::SWP_SHOWWINDOW);
    EXPECT_TRUE(win::IsWindowVisible(taskbar));
}

TEST_F(WindowTreeTest, DesktopWindowCoversTheScreen) {
    win::RECT r;
    ASSERT_TRUE(win::GetWindowRect(win::GetDesktopWindow(), &r));
    EXPECT_EQ(r, (win::RECT{0, 0, 1024, 768}));
    EXPECT_EQ(win::GetSystemMetrics(win::SM_CXSCREEN), 1024);
}

TEST_F(WindowTreeTest, ActivationMovesBetweenFramesWithItsMessages) {
    win::HWND a = makeFrame("A");
    win::HWND b = makeFrame("B");
    EXPECT_EQ(win::GetActiveWindow(), b);
    // Drops the activations that creating the two frames caused, so the log holds just the one
    // switch.
    messageLog().clear();
    EXPECT_TRUE(win::SetForegroundWindow(a));
    auto activations = logged(win::WM_ACTIVATE);
    ASSERT_EQ(activations.size(), 2u);
    // The window that loses activation is told first, then the one that gains it. The low word of
    // wParam holds the new state.
    EXPECT_EQ(activations[0].hwnd, b);
    EXPECT_EQ(win::LOWORD(activations[0].wParam), win::WA_INACTIVE);
    EXPECT_EQ(activations[1].hwnd, a);
    EXPECT_EQ(win::LOWORD(activations[1].wParam), win::WA_ACTIVE);
    EXPECT_EQ(win::GetFocus(), a);
    win::DestroyWindow(a);
    EXPECT_EQ(win::GetActiveWindow(), b);
}

TEST_F(WindowTreeTest, ChildrenPaintAgainAfterAParentThatDoesNotClipThem) {
    // The parent's background goes over its children; the children under the invalid part
    // paint again afterwards (a designer form that repainted for a new selection lost every
    // control this way).
    const uint32_t red = gdi::toPixel(win::RGB(255, 0, 0));
    // Runs without and with WS_CLIPCHILDREN: without it the parent's background is drawn over the
    // child, with it the child's area is left out.
    for (win::DWORD clip : {win::DWORD{0}, win::WS_CLIPCHILDREN}) {
        win::HWND frame = makeFrame("Frame", {100, 100, 500, 400},
                                    win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE | clip);
        win::HWND child = makeChild(frame, {20, 20, 80, 60});
        setHandler([child, red](win::HWND hwnd, win::UINT msg, win::WPARAM, win::LPARAM,
                                win::LRESULT* result) {
            if (hwnd != child || msg != win::WM_PAINT) {
                return false;
            }
            // BeginPaint and EndPaint mark the region as painted; without them WM_PAINT would stay
            // pending and pump could go on delivering it.
            win::PAINTSTRUCT ps;
            win::HDC dc = win::BeginPaint(hwnd, &ps);
            win::RECT all{0, 0, 60, 40};
            win::HGDIOBJ brush = win::CreateSolidBrush(win::RGB(255, 0, 0));
            win::FillRect(dc, &all, brush);
            win::DeleteObject(brush);
            win::EndPaint(hwnd, &ps);
            *result = 0;
            return true;
        });
        pump();
        // The surface counts from the window's corner, so the frame's position of 100 is taken off
        // the screen point. Client (30, 30) is inside the child, which covers 20 to 80 across and
        // 20 to 60 down.
        auto childPixel = [&] {
            win::POINT p{30, 30};
            win::ClientToScreen(frame, &p);
            return user::surfaceOf(frame)->at(p.x - 100, p.y - 100);
        };
        ASSERT_EQ(childPixel(), red);
        win::RECT overChild{10, 10, 40, 40};
        // Null invalidates the whole client area. The second rectangle covers only part of the
        // child, but the pixel that is read lies in it.
        const win::RECT* areas[] = {nullptr, &overChild};
        for (const win::RECT* area : areas) {
            win::InvalidateRect(frame, area, 1);
            pump();
            EXPECT_EQ(childPixel(), red) << "parent style " << clip;
        }
        win::DestroyWindow(frame);
        setHandler(nullptr);
    }
}

TEST_F(WindowTreeTest, WindowTextGoesThroughTheWindowsMessages) {
    win::HWND frame = makeFrame("Before");
    EXPECT_TRUE(win::SetWindowTextA(frame, "After"));
    // Room for three characters and the terminating zero, so "After" is cut to "Aft" and 3 is
    // returned, while the length call still reports the full 5.
    char buffer[4];
    EXPECT_EQ(win::GetWindowTextA(frame, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "Aft");
    EXPECT_EQ(win::GetWindowTextLengthA(frame), 5);
    // Only SetWindowTextA sends WM_SETTEXT; the title given at creation adds none to the log.
    EXPECT_EQ(logged(win::WM_SETTEXT).size(), 1u);
}

} // namespace
} // namespace usertest

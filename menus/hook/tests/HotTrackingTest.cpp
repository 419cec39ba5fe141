#include "menus/hook/HotTracking.h"

#include "menus/hook/FormHook.h"
#include "menus/hook/tests/HookFixture.h"

namespace menus::testing {
namespace {

using Events = std::vector<std::string>;

constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kMenuGrey = win::RGB(192, 192, 192);

// A form with a three-entry menu bar (the last one disabled), hooked.
class HotTrackingTest : public HookFixture {
protected:
    void SetUp() override {
        HookFixture::SetUp();
        win::setColorScheme(win::ColorScheme::Classic);
        const win::HMENU bar = win::CreateMenu();
        for (const char* title : {"&File", "&Edit", "&Help"}) {
            const win::HMENU popup = win::CreatePopupMenu();
            win::AppendMenuA(popup, win::MF_STRING, 100, "Item");
            win::AppendMenuA(bar, win::MF_POPUP, popup.value, title);
        }
        win::EnableMenuItem(bar, 2, win::MF_BYPOSITION | win::MF_GRAYED);
        win::SetMenu(form, bar);
        win::ShowWindow(form, win::SW_SHOW);
        win::UpdateWindow(form);
        for (int p = 0; p < 3; ++p) {
            host.item(p) = {.menuSelection = "help " + std::to_string(p),
                            .ownerMenu = static_cast<int16_t>(p),
                            .menuId = static_cast<int16_t>(p),
                            .menuTopLevel = true};
        }
        ASSERT_TRUE(hook.hook(form));
        user::pumpPendingMessages(); // the bar laid out and painted again for the hook
    }

    win::RECT entry(int p) {
        win::RECT r;
        EXPECT_TRUE(win::GetMenuItemRect(form, win::GetMenu(form), static_cast<win::UINT>(p), &r));
        return r;
    }
    // The cursor moves there as the user moves it (the form sees the move's hit test).
    static void moveCursor(win::POINT at) {
        user::script::mouseMove(at);
        user::pumpPendingMessages();
    }
    void hitTest(win::POINT at) {
        win::SendMessageA(form, win::WM_NCHITTEST, 0, win::MAKELPARAM(at.x, at.y));
    }
    // The colour of the window's pixel at a screen point.
    win::COLORREF pixel(win::POINT at) {
        win::RECT window;
        win::GetWindowRect(form, &window);
        const win::HDC dc = win::GetWindowDC(form);
        const win::COLORREF c = win::GetPixel(dc, at.x - window.left, at.y - window.top);
        win::ReleaseDC(form, dc);
        return c;
    }

    FormHook hook{host};
};

TEST_F(HotTrackingTest, TheEntryUnderTheCursorIsRaisedUntilTheCursorLeavesTheBar) {
    const win::RECT file = entry(0), edit = entry(1);
    const size_t timersBefore = user::liveTimerCount();
    hitTest({file.left + 3, file.top + 3});
    EXPECT_EQ(host.events, (Events{"MenuHelp(0,0,0,help 0)"}));
    EXPECT_EQ(pixel({file.left, file.top + 2}), kWhite); // the raised edge's light side
    EXPECT_EQ(user::liveTimerCount(), timersBefore + 1);

    // Moving to the next entry moves the edge.
    hitTest({edit.left + 3, edit.top + 3});
    EXPECT_EQ(pixel({file.left, file.top + 2}), kMenuGrey);
    EXPECT_EQ(pixel({edit.left, edit.top + 2}), kWhite);

    // The timer leaves the edge while the cursor stays on the bar...
    moveCursor({edit.left + 3, edit.top + 3});
    host.events.clear();
    win::SendMessageA(form, win::WM_TIMER, kHotTrackTimer, 0);
    EXPECT_EQ(pixel({edit.left, edit.top + 2}), kWhite);
    // ...and ends the tracking once it is in the client area.
    moveCursor({edit.left + 3, edit.bottom + 20});
    host.events.clear();
    win::SendMessageA(form, win::WM_TIMER, kHotTrackTimer, 0);
    EXPECT_EQ(host.events, (Events{"MenuHelp(-1,-1,-1,)"}));
    EXPECT_EQ(pixel({edit.left, edit.top + 2}), kMenuGrey);
    EXPECT_EQ(user::liveTimerCount(), timersBefore);
}

TEST_F(HotTrackingTest, ADisabledEntryReportsItsHelpButIsNotRaised) {
    const win::RECT help = entry(2);
    const size_t timersBefore = user::liveTimerCount();
    hitTest({help.left + 3, help.top + 3});
    EXPECT_EQ(host.events, (Events{"MenuHelp(2,0,2,help 2)"}));
    EXPECT_EQ(pixel({help.left, help.top + 2}), kMenuGrey);
    EXPECT_EQ(user::liveTimerCount(), timersBefore);
}

TEST_F(HotTrackingTest, AnOpenMenuKeepsTheTracking) {
    const win::RECT file = entry(0);
    hitTest({file.left + 3, file.top + 3});
    const size_t timers = user::liveTimerCount();
    host.state().menuOpen = 2000;
    moveCursor({file.left + 3, file.bottom + 30});
    host.events.clear();
    win::SendMessageA(form, win::WM_TIMER, kHotTrackTimer, 0);
    EXPECT_TRUE(host.events.empty()); // no cleared help while the menu is open
    EXPECT_EQ(user::liveTimerCount(), timers);
    host.state().menuOpen = 0;
    win::SendMessageA(form, win::WM_TIMER, kHotTrackTimer, 0);
    EXPECT_EQ(host.events, (Events{"MenuHelp(-1,-1,-1,)"}));
    EXPECT_EQ(user::liveTimerCount(), timers - 1);
}

} // namespace
} // namespace menus::testing

#include "menus/hook/FormHook.h"
#include "menus/hook/tests/HookFixture.h"

namespace menus::testing {
namespace {

using Events = std::vector<std::string>;

// A form with three menu records (two bar titles share the letter F) and a hook on it.
class MenuMessagesTest : public HookFixture {
protected:
    void SetUp() override {
        HookFixture::SetUp();
        host.menu(0) = {"&File", 1, 150, win::HMENU(0x111), 0};
        host.menu(1) = {"&Edit", 2, 200, win::HMENU(0x222), 1};
        host.menu(2) = {"&Format", 1, 0, win::HMENU(0x333), 2};
        bar = win::CreateMenu();
        win::AppendMenuA(bar, win::MF_OWNERDRAW, 1, win::LONG{0});
        win::SetMenu(form, bar);
        ASSERT_TRUE(hook.hook(form));
    }
    // A key typed while the bar (or the popup) has the selection.
    win::LRESULT menuChar(char c, win::HMENU menu) {
        return win::SendMessageA(form, win::WM_MENUCHAR, win::MAKELONG(c, win::MF_POPUP),
                                 static_cast<win::LPARAM>(menu.value));
    }

    win::HMENU bar;
    const win::HMENU popup{0x222};

    FormHook hook{host};
};

TEST_F(MenuMessagesTest, InitialisingAPopupMakesItsRecordCurrent) {
    ControlState& s = host.state();
    win::SendMessageA(form, win::WM_INITMENUPOPUP, 0x222, 1);
    EXPECT_EQ(s.menuOpen, 2000);
    EXPECT_EQ(s.currentMenuKind, 2);
    EXPECT_EQ(s.currentMenuWidth, 200);
    EXPECT_EQ(s.currentMenuIndex, 1);
    // A nested popup is no menu record: it is painted like its parent.
    win::SendMessageA(form, win::WM_INITMENUPOPUP, 0x999, 0);
    EXPECT_EQ(s.currentMenuIndex, 1);
    EXPECT_EQ(s.currentMenuKind, 2);
    EXPECT_EQ(receivedCount(win::WM_INITMENUPOPUP), 2);
}

TEST_F(MenuMessagesTest, ASelectionFollowsTheMenuAndReportsTheLastPaintedEntry) {
    host.item(12) = {
        .menuSelection = "Opens a file", .menuCommandNum = 3, .ownerMenu = 0, .menuId = 12};
    shared().lastDrawnItem = 12;
    ControlState& s = host.state();
    win::SendMessageA(form, win::WM_MENUSELECT, win::MAKELONG(3, win::MF_OWNERDRAW), 0x111);
    EXPECT_EQ(s.menuOpen, 0x111);
    EXPECT_EQ(s.currentMenuIndex, 0);
    EXPECT_EQ(s.currentMenuWidth, 150);
    // The menu closes: no menu is open any more, and the first record without a menu (size
    // 0) is current, so the bar is measured as the bar again.
    win::SendMessageA(form, win::WM_MENUSELECT, win::MAKELONG(0, 0xFFFF), 0);
    EXPECT_EQ(s.menuOpen, 0);
    EXPECT_EQ(s.currentMenuIndex, 3);
    EXPECT_EQ(s.currentMenuKind, 0);
    EXPECT_EQ(host.events,
              (Events{"MenuHelp(0,3,12,Opens a file)", "MenuHelp(0,3,12,Opens a file)"}));
    EXPECT_EQ(receivedCount(win::WM_MENUSELECT), 2);
}

TEST_F(MenuMessagesTest, TwoMatchingTitlesOpenTheLaterOne) {
    EXPECT_EQ(menuChar('f', bar), 0x20002); // "&File" and "&Format": the later record wins
    EXPECT_EQ(menuChar('E', bar), 0x20001);
    EXPECT_EQ(receivedCount(win::WM_MENUCHAR), 2);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(MenuMessagesTest, AnEntryOfTheOpenPopupIsChosenByItsMnemonic) {
    host.item(20) = {.mnemonic = "S", .menuCommandNum = 4, .ownerMenu = 1, .menuId = 20};
    host.item(21) = {.mnemonic = "s", .menuCommandNum = 5, .ownerMenu = 1, .menuId = 21};
    host.item(22) = {.mnemonic = "x", .menuCommandNum = 6, .ownerMenu = 0, .menuId = 22};
    host.item(1) = {.mnemonic = "x", .menuTopLevel = true}; // bar records are skipped
    host.state().currentMenuIndex = 1;
    EXPECT_EQ(menuChar('s', popup), 0x20004); // the lowest record of the current menu
    EXPECT_EQ(host.events, (Events{"Click(1,4,20)"}));
    EXPECT_EQ(receivedCount(win::WM_MENUCHAR), 0); // answered, not passed on
    host.events.clear();
    EXPECT_EQ(menuChar('x', popup), 0); // only in another menu
    EXPECT_EQ(menuChar('q', popup), 0);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(receivedCount(win::WM_MENUCHAR), 2);
}

// A title's letter typed in an open popup names no entry of that popup: answering the title's
// bar position there would run whatever entry stands at that position.
TEST_F(MenuMessagesTest, ATitlesLetterInAPopupChoosesNothing) {
    host.item(20) = {.mnemonic = "S", .menuCommandNum = 1, .ownerMenu = 0, .menuId = 20};
    host.state().currentMenuIndex = 0;
    EXPECT_EQ(menuChar('e', popup), 0); // "&Edit" is at bar position 1, which is Save here
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(menuChar('e', bar), 0x20001);
}

} // namespace
} // namespace menus::testing

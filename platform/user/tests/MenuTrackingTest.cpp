/*
 * Drives menus by scripted mouse and key input and checks what the frame hears of it: the loop
 * messages, the selections and the commands. Input is queued first, then pump() runs the menu
 * loop. Steps that need an open popup, such as a click on one of its items, run from the idle
 * handler, and once they run out the handler returns false and the menu is cancelled. Results are
 * read from the message log, which SetUp clears after the frame has settled. Further fixtures
 * build on the first one for clicks that end a menu and for owner-drawn items.
 */
#include "platform/user/tests/UserTest.h"

namespace usertest {
namespace {

// Ids are grouped by popup: 1xx in File, 2xx in Recent, 3xx in Edit, and a literal 401 in View.
// Keep them distinct, since a command is known by its id alone.
constexpr win::UINT kNew = 101, kOpen = 102, kSaveAs = 103, kExit = 104, kRecent1 = 201;
constexpr win::UINT kUndo = 301;

// A frame with a menu bar "&File", "&Edit", "&View" and the File popup of the demonstration:
// New, Open (greyed), separator, Save As (checked), Recent (nested popup), Exit.
class MenuTrackingTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        bar = win::CreateMenu();
        file = win::CreatePopupMenu();
        edit = win::CreatePopupMenu();
        view = win::CreatePopupMenu();
        recent = win::CreatePopupMenu();
        win::AppendMenuA(file, win::MF_STRING, kNew, "&New\tCtrl+N");
        win::AppendMenuA(file, win::MF_STRING | win::MF_GRAYED, kOpen, "&Open");
        win::AppendMenuA(file, win::MF_SEPARATOR, 0, nullptr);
        win::AppendMenuA(file, win::MF_STRING | win::MF_CHECKED, kSaveAs, "Save &As..");
        win::AppendMenuA(recent, win::MF_STRING, kRecent1, "&1 notes.txt");
        win::AppendMenuA(file, win::MF_POPUP, recent.value, "&Recent");
        win::AppendMenuA(file, win::MF_STRING, kExit, "E&xit");
        win::AppendMenuA(edit, win::MF_STRING, kUndo, "&Undo");
        win::AppendMenuA(view, win::MF_STRING, 401, "&Status Bar");
        win::AppendMenuA(bar, win::MF_POPUP, file.value, "&File");
        win::AppendMenuA(bar, win::MF_POPUP, edit.value, "&Edit");
        win::AppendMenuA(bar, win::MF_POPUP, view.value, "&View");
        frame = makeFrame("Menus", {100, 100, 500, 400}, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                          bar);
        // Handles what creating and showing the frame left queued, so that the cleared log holds
        // nothing but the test's own messages.
        pump();
        messageLog().clear();
    }

    // Gives the middle of an item in screen coordinates. Titles of the bar have a rectangle at any
    // time, but items of a popup only while it is open, so call this for them from inside a step.
    // Without a rectangle the expectation fails and the result is {0, 0}.
    win::POINT centre(win::HMENU menu, int position) {
        win::RECT r{};
        EXPECT_TRUE(win::GetMenuItemRect(frame, menu, static_cast<win::UINT>(position), &r))
            << "item " << position << " has no rectangle";
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // Runs scripted steps each time the menu loop has nothing left to do; the loop ends (the
    // menu is cancelled) when the steps run out.
    void runSteps(std::vector<std::function<void()>> steps) {
        size_t next = 0;
        auto previous = user::setIdleHandler([&] {
            if (next >= steps.size()) {
                return false;
            }
            // next moves on before the step runs, so a step that leads to another idle call does
            // not run itself again.
            steps[next++]();
            return true;
        });
        pump();
        // The handler refers to next and steps, which end with this method, so it must be taken
        // out before returning.
        user::setIdleHandler(previous);
        // Fewer steps run than given means that the menu closed earlier than the test expected.
        EXPECT_EQ(next, steps.size()) << "steps left when the loop ended";
        pump(); // the command posted after the loop
    }

    // (item, flags, menu) of every WM_MENUSELECT the frame received.
    struct Select {
        int item;
        win::UINT flags;
        win::HMENU menu;
        // Compares all three fields, which lets whole lists of selections be compared at once.
        bool operator==(const Select&) const = default;
    };
    std::vector<Select> selects() {
        std::vector<Select> found;
        for (const Logged& m : logged(win::WM_MENUSELECT)) {
            // The low word is the command id, or the position when the item opens a popup, and the
            // high word holds the flags. File on the bar therefore shows as item 0.
            found.push_back({win::LOWORD(m.wParam), win::HIWORD(m.wParam),
                             win::HMENU{static_cast<uint32_t>(m.lParam)}});
        }
        return found;
    }
    std::vector<win::UINT> commands() {
        std::vector<win::UINT> found;
        for (const Logged& m : logged(win::WM_COMMAND)) {
            // The high word is 0 for a command from a menu, so wParam equals the id.
            found.push_back(m.wParam);
        }
        return found;
    }

    win::HMENU bar, file, edit, view, recent;
    win::HWND frame;
};

// The selection message sent as a menu closes has these flags, item 0 and no menu, so {0, kClose,
// {}} ends the expected lists.
constexpr win::UINT kClose = 0xFFFF;
// Flags of a highlighted bar title reached by keyboard; the mouse adds MF_MOUSESELECT.
constexpr win::UINT kBarItem = win::MF_POPUP | win::MF_HILITE;

TEST_F(MenuTrackingTest, ClickOnATitleOpensItsPopupAndAClickOnAnItemChoosesIt) {
    win::POINT fileTitle = centre(bar, 0);
    user::script::click(fileTitle);
    // The step waits for the loop to go idle with File open, as New has no rectangle before that.
    runSteps({[&] {
        EXPECT_TRUE(user::menuLoopActive());
        user::script::click(centre(file, 0));
    }});
    EXPECT_FALSE(user::menuLoopActive());
    std::vector<win::UINT> order;
    for (const Logged& m : messageLog()) {
        // Other messages, such as those for painting and the mouse, are left out, so the order
        // below does not depend on them.
        if (m.msg == win::WM_ENTERMENULOOP || m.msg == win::WM_INITMENU ||
            m.msg == win::WM_INITMENUPOPUP || m.msg == win::WM_MENUSELECT ||
            m.msg == win::WM_EXITMENULOOP || m.msg == win::WM_COMMAND) {
            order.push_back(m.msg);
        }
    }
    // The three selections are the title, New and the close. The popup is announced between the
    // first two, and the command comes after the loop has ended.
    EXPECT_EQ(order,
              (std::vector<win::UINT>{win::WM_ENTERMENULOOP, win::WM_INITMENU, win::WM_MENUSELECT,
                                      win::WM_INITMENUPOPUP, win::WM_MENUSELECT, win::WM_MENUSELECT,
                                      win::WM_EXITMENULOOP, win::WM_COMMAND}));
    EXPECT_EQ(selects(), (std::vector<Select>{
                             {0, kBarItem | win::MF_MOUSESELECT, bar},
                             {kNew, win::MF_HILITE | win::MF_MOUSESELECT, file},
                             {0, kClose, {}},
                         }));
    EXPECT_EQ(logged(win::WM_INITMENUPOPUP)[0].wParam, file.value);
    EXPECT_EQ(commands(), (std::vector<win::UINT>{kNew}));
}

TEST_F(MenuTrackingTest, AltAndAMnemonicOpenThePopupAndTheArrowsMoveThroughItsItems) {
    // Opening by keyboard highlights New at once, so two Downs lead to Open and then, across the
    // separator, to Save As.
    user::script::pressWithAlt('F');
    user::script::press(win::VK_DOWN);
    user::script::press(win::VK_DOWN);
    user::script::press(win::VK_RETURN);
    // The queued keys finish the menu by themselves, so no steps are needed.
    runSteps({});
    // The greyed item can be highlighted; the separator is stepped over.
    EXPECT_EQ(selects(), (std::vector<Select>{
                             {0, kBarItem, bar},
                             {kNew, win::MF_HILITE, file},
                             {kOpen, win::MF_HILITE | win::MF_GRAYED, file},
                             {kSaveAs, win::MF_HILITE | win::MF_CHECKED, file},
                             {0, kClose, {}},
                         }));
    EXPECT_EQ(commands(), (std::vector<win::UINT>{kSaveAs}));
}

TEST_F(MenuTrackingTest, EscapeClosesThePopupThenTheMenu) {
    user::script::pressWithAlt('F');
    // The first Escape closes the popup and selects its title again, which is the second {0,
    // kBarItem, bar} below; the next one leaves the menu.
    user::script::press(win::VK_ESCAPE);
    user::script::press(win::VK_ESCAPE);
    runSteps({});
    EXPECT_EQ(selects(), (std::vector<Select>{
                             {0, kBarItem, bar},
                             {kNew, win::MF_HILITE, file},
                             {0, kBarItem, bar},
                             {0, kClose, {}},
                         }));
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuTrackingTest, AltAloneSelectsTheBarAndTheArrowsWalkIt) {
    // Alt alone selects File without opening it, so Right moves to Edit with no popup shown. Down
    // then opens Edit with Undo highlighted.
    user::script::press(win::VK_MENU);
    user::script::press(win::VK_RIGHT);
    user::script::press(win::VK_DOWN);
    user::script::press(win::VK_RETURN);
    runSteps({});
    EXPECT_EQ(selects(), (std::vector<Select>{
                             {0, kBarItem, bar},
                             {1, kBarItem, bar},
                             {kUndo, win::MF_HILITE, edit},
                             {0, kClose, {}},
                         }));
    EXPECT_EQ(commands(), (std::vector<win::UINT>{kUndo}));
}

TEST_F(MenuTrackingTest, ADisabledItemCannotBeChosen) {
    user::script::click(centre(bar, 0));
    runSteps({
        [&] { user::script::click(centre(file, 1)); },
        [&] {
            EXPECT_TRUE(user::menuLoopActive()) << "a click on a disabled item keeps the menu open";
            user::script::press(win::VK_RETURN);
        },
    });
    EXPECT_FALSE(user::menuLoopActive());
    // Covers both attempts: a command from the click or from Enter would show up here.
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuTrackingTest, MnemonicsChooseItemsAndOpenNestedPopups) {
    user::script::pressWithAlt('F');
    // Inside an open popup the letter works without Alt. R opens Recent, and 1 then matches "&1
    // notes.txt" in the nested popup.
    user::script::press('R');
    user::script::press('1');
    runSteps({});
    EXPECT_EQ(commands(), (std::vector<win::UINT>{kRecent1}));
    auto popups = logged(win::WM_INITMENUPOPUP);
    // The first entry is File and the second Recent; the size must hold before index 1 is read.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].wParam, recent.value);
    EXPECT_EQ(win::LOWORD(popups[1].lParam), 4); // the position of the item that opens it
}

TEST_F(MenuTrackingTest, HoveringOverAnotherTitleSwitchesPopups) {
    user::script::click(centre(bar, 0));
    // No click is needed to switch while a popup is open. The pointer jumps straight to View, so
    // File and View are announced but not Edit.
    runSteps({[&] { user::script::mouseMove(centre(bar, 2)); },
              [&] { user::script::click(centre(view, 0)); }});
    EXPECT_EQ(commands(), (std::vector<win::UINT>{401}));
    EXPECT_EQ(logged(win::WM_INITMENUPOPUP).size(), 2u);
}

TEST_F(MenuTrackingTest, AClickOutsideCancelsAndHighlightingASeparatorSaysSo) {
    user::script::click(centre(bar, 0));
    runSteps({[&] { user::script::mouseMove(centre(file, 2)); },
              [&] {
                  // The point lies beyond the frame, which ends at (500, 400), and beyond its
                  // popup.
                  user::script::click({900, 700});
              }});
    EXPECT_TRUE(commands().empty());
    auto s = selects();
    ASSERT_GE(s.size(), 3u);
    // The last entry is the close, so the separator's selection is the one before it.
    EXPECT_TRUE(s[s.size() - 2].flags & win::MF_SEPARATOR);
    EXPECT_EQ(s.back(), (Select{0, kClose, {}}));
}

TEST_F(MenuTrackingTest, TheMessageFilterHookSeesTheMenusSelectionsIncludingTheClose) {
    // The hook procedure is passed as a plain function and cannot capture, so what it shares with
    // the test is static. Statics outlast a run, hence the clear() below.
    static std::vector<win::DWORD> seen;
    static win::HHOOK hook;
    seen.clear();
    hook = win::SetWindowsHookExA(
        win::WH_MSGFILTER,
        [](int code, win::WPARAM wParam, win::LPARAM lParam) -> win::LRESULT {
            win::MSG* msg = win::LParamTo<win::MSG>(lParam);
            // The hook also sees other input and other codes, so the code and the pointer are
            // checked before the message is read.
            if (code == win::MSGF_MENU && msg && msg->message == win::WM_MENUSELECT) {
                seen.push_back(msg->wParam);
            }
            return win::CallNextHookEx(hook, code, wParam, lParam);
        },
        {}, win::GetCurrentThreadId());
    user::script::pressWithAlt('F');
    user::script::press(win::VK_ESCAPE);
    user::script::press(win::VK_ESCAPE);
    runSteps({});
    // Removed before the checks, so that the hook does not stay in place for later tests.
    win::UnhookWindowsHookEx(hook);
    // The same four selections as in the Escape test, packed as wParam with the item in the low
    // word and the flags in the high word.
    EXPECT_EQ(seen, (std::vector<win::DWORD>{
                        win::MAKELONG(0, kBarItem), win::MAKELONG(kNew, win::MF_HILITE),
                        win::MAKELONG(0, kBarItem), win::MAKELONG(0, 0xFFFF)}));
}

TEST_F(MenuTrackingTest, ASubclassedProcedureSeesEveryMessageAndPassesItOn) {
    static win::LONG previous = 0;
    static std::vector<win::UINT> seen;
    seen.clear();
    // The call returns the procedure it replaces. The new one needs it to pass messages on, and it
    // is static because the lambda cannot capture.
    previous = win::SetWindowLongA(
        frame, win::GWL_WNDPROC,
        win::AddressOf([](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
            seen.push_back(m);
            return win::CallWindowProcA(previous, h, m, w, l);
        }));
    user::script::pressWithAlt('F');
    user::script::press(win::VK_RETURN);
    runSteps({});
    // The trailing underscore keeps the name from hiding the fixture's logged().
    std::vector<win::UINT> logged_;
    for (const Logged& m : messageLog()) {
        logged_.push_back(m.msg);
    }
    // Equal lists mean that no message was lost, doubled or reordered on its way through the new
    // procedure.
    EXPECT_EQ(seen, logged_);
    EXPECT_EQ(commands(), (std::vector<win::UINT>{kNew}));
}

TEST_F(MenuTrackingTest, SystemMenuOpensWithAltSpaceAndItsCommandsArriveAsSysCommands) {
    // GetSystemMenu gives the window's own copy, so the added item appears in the menu that
    // Alt+Space opens, as its last one.
    win::AppendMenuA(win::GetSystemMenu(frame, 0), win::MF_STRING, 46, "Added to System Menu");
    user::script::pressWithAlt(win::VK_SPACE);
    user::script::press(win::VK_UP); // from Restore up to the last item
    user::script::press(win::VK_RETURN);
    runSteps({});
    auto popups = logged(win::WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].wParam, win::GetSystemMenu(frame, 0).value);
    EXPECT_EQ(win::HIWORD(popups[0].lParam), 1); // the system menu
    auto s = selects();
    ASSERT_GE(s.size(), 2u);
    EXPECT_TRUE(s[0].flags & win::MF_SYSMENU);
    auto sys = logged(win::WM_SYSCOMMAND);
    ASSERT_FALSE(sys.empty());
    // The same kind of choice in the bar would arrive as WM_COMMAND; from the system menu the id
    // comes in WM_SYSCOMMAND.
    EXPECT_EQ(sys.back().wParam, 46u);
    // Close sits just above the added item, so a selection off by one would have closed the frame.
    EXPECT_TRUE(win::IsWindow(frame));
}

TEST_F(MenuTrackingTest, SystemMenuCloseClosesTheWindow) {
    user::script::pressWithAlt(win::VK_SPACE);
    user::script::press('C');
    runSteps({});
    EXPECT_FALSE(win::IsWindow(frame));
}

TEST_F(MenuTrackingTest, TrackPopupMenuReturnsTheCommandOrPostsIt) {
    win::HMENU context = win::CreatePopupMenu();
    win::AppendMenuA(context, win::MF_STRING, 7, "&Copy");
    win::AppendMenuA(context, win::MF_STRING, 8, "&Paste");
    // TrackPopupMenu runs its own loop and returns a result, so these tests install an idle
    // handler themselves instead of using runSteps. The 2 stands for the right button.
    std::vector<std::function<void()>> steps{[&] { user::script::click(centre(context, 1), 2); }};
    size_t next = 0;
    // The comma expression runs a step and yields true. Steps and next are captured by reference,
    // so the second half of the test can refill them without setting the handler again.
    user::setIdleHandler([&] { return next < steps.size() ? (steps[next++](), true) : false; });
    // With TPM_RETURNCMD the id comes back as the result and no command is posted, which is why
    // the list at the end lacks the 8.
    win::UINT chosen = static_cast<win::UINT>(win::TrackPopupMenu(
        context, win::TPM_RIGHTBUTTON | win::TPM_RETURNCMD, 300, 300, 0, frame, nullptr));
    EXPECT_EQ(chosen, 8u);
    // Without TPM_RIGHTBUTTON the right button does not choose: the item is only highlighted
    // by the pointer, and Enter chooses it.
    next = 0;
    steps = {[&] { user::script::click(centre(context, 0), 2); },
             [&] {
                 EXPECT_TRUE(user::menuLoopActive());
                 user::script::press(win::VK_RETURN);
             }};
    // Without TPM_RETURNCMD the result is just 1 for success, and the chosen 7 arrives as
    // WM_COMMAND through pump() below.
    EXPECT_EQ(win::TrackPopupMenu(context, 0, 300, 300, 0, frame, nullptr), 1);
    user::setIdleHandler(nullptr);
    pump();
    EXPECT_EQ(commands(), (std::vector<win::UINT>{7}));
    win::DestroyMenu(context);
}

// A click that ends a menu (pressed outside every menu, or right after Escape closed it while the
// loop still held the mouse) reaches the window under the pointer, not the menu's owner.
struct ClickAfterMenu {
    // Also becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    bool popup;                                   // TrackPopupMenu, else the menu bar by Alt+F
    std::vector<win::UINT> keysBeforeTheLoopRuns; // typed with Alt+F, before the loop starts
    std::vector<win::UINT> keysWithTheClick;      // typed in the same batch as the click
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const ClickAfterMenu& c, std::ostream* os) {
    *os << c.name;
}

class ClickAfterMenuTest : public MenuTrackingTest,
                           public ::testing::WithParamInterface<ClickAfterMenu> {};

TEST_P(ClickAfterMenuTest, TheClickReachesTheWindowUnderThePointer) {
    const ClickAfterMenu& c = GetParam();
    win::HWND child = makeChild(frame, {20, 150, 120, 190}, 900);
    pump();
    // The middle of the child, (20 + 120) / 2 and (150 + 190) / 2, in client coordinates.
    // ClientToScreen converts it in place, as the script works in screen coordinates.
    win::POINT at{70, 170};
    win::ClientToScreen(frame, &at);
    // Cleared after the child has settled, so that the log holds what the menu and the click
    // cause.
    messageLog().clear();
    bool activeWhenClicked = false;
    // Records that the loop is active before queuing anything. The keys go in ahead of the click,
    // so the loop meets Escape first and the press right behind it.
    std::vector<std::function<void()>> steps{[&] {
        activeWhenClicked = user::menuLoopActive();
        for (win::UINT vk : c.keysWithTheClick) {
            user::script::press(vk);
        }
        user::script::click(at);
    }};
    size_t next = 0;
    user::setIdleHandler([&] { return next < steps.size() ? (steps[next++](), true) : false; });
    if (c.popup) {
        win::HMENU context = win::CreatePopupMenu();
        win::AppendMenuA(context, win::MF_STRING, 7, "&Copy");
        // The menu opens at x 300, to the right of the click. It returns 0 because a click outside
        // ends it without a choice.
        EXPECT_EQ(win::TrackPopupMenu(context, win::TPM_RETURNCMD, 300, 120, 0, frame, nullptr), 0);
        win::DestroyMenu(context);
    } else {
        user::script::pressWithAlt('F');
        for (win::UINT vk : c.keysBeforeTheLoopRuns) {
            user::script::press(vk);
        }
    }
    // For the bar this runs the whole menu. For the popup the loop has already returned, and this
    // delivers what is still queued.
    pump();
    user::setIdleHandler(nullptr);
    EXPECT_EQ(next, steps.size());
    // Without this the case could pass on an ordinary click made with no menu open.
    EXPECT_TRUE(activeWhenClicked);
    EXPECT_FALSE(user::menuLoopActive());
    // The loop must have given up the mouse, or later clicks would still go to the menu's owner.
    EXPECT_EQ(win::GetCapture(), win::HWND{});
    std::vector<std::pair<bool, win::UINT>> presses; // (to the child, message)
    for (const Logged& m : messageLog()) {
        // Presses outside the client area are collected too, so a click that went to the frame's
        // border or bar would show up.
        if (m.msg == win::WM_LBUTTONDOWN || m.msg == win::WM_LBUTTONUP ||
            m.msg == win::WM_NCLBUTTONDOWN || m.msg == win::WM_NCLBUTTONUP) {
            presses.emplace_back(m.hwnd == child, m.msg);
        }
    }
    // Exactly one press and one release, both to the child: the click is neither swallowed nor
    // delivered twice.
    EXPECT_EQ(presses, (std::vector<std::pair<bool, win::UINT>>{{true, win::WM_LBUTTONDOWN},
                                                                {true, win::WM_LBUTTONUP}}));
    EXPECT_TRUE(commands().empty());
}

// After the name come the kind of menu, the keys typed before the loop starts and the keys sent
// with the click. The first case clicks with the bar selected and no popup open; the third closes
// the popup and then the bar just ahead of the click.
INSTANTIATE_TEST_SUITE_P(
    Menus, ClickAfterMenuTest,
    ::testing::Values(ClickAfterMenu{"BarSelectedAfterEscape", false, {win::VK_ESCAPE}, {}},
                      ClickAfterMenu{"BarPopupOpen", false, {}, {}},
                      ClickAfterMenu{
                          "EscapeTwiceWithTheClick", false, {}, {win::VK_ESCAPE, win::VK_ESCAPE}},
                      ClickAfterMenu{"PopupOpen", true, {}, {}},
                      ClickAfterMenu{"PopupEscapeWithTheClick", true, {}, {win::VK_ESCAPE}}),
    [](const auto& info) { return std::string(info.param.name); });

// Owner-drawn menus: measured and drawn through the owner's procedure.
class OwnerDrawTest : public MenuTrackingTest {
protected:
    void SetUp() override {
        // The base builds the bar and the frame first, so the title added here lands at position
        // 3, after View.
        MenuTrackingTest::SetUp();
        pictures = win::CreatePopupMenu();
        // With MF_OWNERDRAW the last argument is a number for the owner and not a text. It comes
        // back in the measure and draw structures: 10 to 14 for the items, 99 for the bar title.
        win::AppendMenuA(pictures, win::MF_OWNERDRAW, 501, win::LONG{10});
        win::AppendMenuA(pictures, win::MF_OWNERDRAW | win::MF_GRAYED, 502, win::LONG{11});
        win::AppendMenuA(pictures, win::MF_OWNERDRAW | win::MF_CHECKED, 503, win::LONG{12});
        win::AppendMenuA(pictures, win::MF_OWNERDRAW | win::MF_MENUBARBREAK, 504, win::LONG{13});
        win::AppendMenuA(pictures, win::MF_OWNERDRAW, 505, win::LONG{14});
        win::AppendMenuA(bar, win::MF_POPUP | win::MF_OWNERDRAW, pictures.value, win::LONG{99});
        // The handler returns true once it has answered a message and stored the result in r;
        // false leaves the message to its usual handling.
        setHandler(
            [this](win::HWND, win::UINT msg, win::WPARAM, win::LPARAM lParam, win::LRESULT* r) {
                if (msg == win::WM_MEASUREITEM) {
                    auto* mis = win::LParamTo<win::MEASUREITEMSTRUCT>(lParam);
                    // Copied before the size is filled in, so the record shows the request as it
                    // arrived.
                    measured.push_back(*mis);
                    mis->itemWidth = 100;
                    mis->itemHeight = mis->itemData == 99 ? 20 : 24;
                    *r = 1;
                    return true;
                }
                if (msg == win::WM_DRAWITEM) {
                    auto* dis = win::LParamTo<win::DRAWITEMSTRUCT>(lParam);
                    drawn.push_back(*dis);
                    win::FillRect(dis->hDC, &dis->rcItem,
                                  win::GetSysColorBrush((dis->itemState & win::ODS_SELECTED)
                                                            ? win::COLOR_HIGHLIGHT
                                                            : win::COLOR_MENU));
                    *r = 1;
                    return true;
                }
                return false;
            });
        // Has the bar laid out again with the new title. The log is cleared afterwards, but
        // measured keeps the title's entry, which the first test counts.
        win::DrawMenuBar(frame);
        messageLog().clear();
    }

    // For menu items hwndItem holds the menu's handle, so comparing it with pictures leaves out
    // the bar title.
    std::vector<win::DRAWITEMSTRUCT> drawnWith(win::UINT action) {
        std::vector<win::DRAWITEMSTRUCT> found;
        for (const auto& d : drawn) {
            if (d.itemAction == action && d.hwndItem == pictures.value) {
                found.push_back(d);
            }
        }
        return found;
    }

    win::HMENU pictures;
    std::vector<win::MEASUREITEMSTRUCT> measured;
    std::vector<win::DRAWITEMSTRUCT> drawn;
};

TEST_F(OwnerDrawTest, ItemsAreMeasuredAndDrawnThroughTheOwner) {
    user::script::click(centre(bar, 3));
    runSteps({[&] { user::script::mouseMove(centre(pictures, 0)); }});
    ASSERT_EQ(measured.size(), 6u); // the bar's own item, then the five of the popup
    EXPECT_EQ(measured[0].itemData, 99u);
    // Ids and data rise together: i = 1 is item 501 with data 10, i = 5 is item 505 with data 14.
    for (size_t i = 1; i < measured.size(); ++i) {
        EXPECT_EQ(measured[i].CtlType, win::ODT_MENU);
        EXPECT_EQ(measured[i].itemID, 500 + i);
        EXPECT_EQ(measured[i].itemData, 9 + i);
    }
    auto entire = drawnWith(win::ODA_DRAWENTIRE);
    // Each item is drawn in full once, in order of position, so the index below equals the
    // position.
    ASSERT_EQ(entire.size(), 5u);
    EXPECT_EQ(entire[0].itemState, 0u);
    EXPECT_EQ(entire[1].itemState, win::ODS_GRAYED);
    EXPECT_EQ(entire[2].itemState, win::ODS_CHECKED);
    EXPECT_EQ(entire[0].rcItem.height(), 24);
    auto selected = drawnWith(win::ODA_SELECT);
    ASSERT_FALSE(selected.empty());
    // The first entry is the highlight going onto the item; more may follow when it leaves.
    EXPECT_EQ(selected[0].itemID, 501u);
    EXPECT_EQ(selected[0].itemState, win::ODS_SELECTED);
    // The bar item itself is drawn selected while its popup is open.
    bool barSelected = std::any_of(drawn.begin(), drawn.end(), [](const win::DRAWITEMSTRUCT& d) {
        return d.itemData == 99 && (d.itemState & win::ODS_SELECTED);
    });
    EXPECT_TRUE(barSelected);
}

TEST_F(OwnerDrawTest, MenuBarBreakStartsASecondColumn) {
    user::script::click(centre(bar, 3));
    win::RECT first{}, third{}, fourth{}, fifth{};
    // The rectangles are read in a step because a closed popup has none.
    runSteps({[&] {
        win::GetMenuItemRect(frame, pictures, 0, &first);
        win::GetMenuItemRect(frame, pictures, 2, &third);
        win::GetMenuItemRect(frame, pictures, 3, &fourth);
        win::GetMenuItemRect(frame, pictures, 4, &fifth);
    }});
    // The fourth item carries MF_MENUBARBREAK, so it starts again at the top, in a new column that
    // the fifth continues.
    EXPECT_EQ(fourth.top, first.top);
    EXPECT_GT(fourth.left, first.right); // after the column's width and the bar between
    EXPECT_EQ(fifth.left, fourth.left);
    EXPECT_EQ(fifth.top, fourth.bottom);
    // Two items of 24 pixels lie above the third.
    EXPECT_EQ(third.top, first.top + 48);
    // The owner asks for 100; the platform adds the width of a check mark less one pixel.
    EXPECT_EQ(first.width(), 100 + win::GetSystemMetrics(win::SM_CXMENUCHECK) - 1);
}

TEST_F(OwnerDrawTest, MenuCharAnswersForItemsWithoutText) {
    // The bar's owner-drawn title has no text: Alt+P asks the owner, which points at it.
    setHandler(
        [this](win::HWND, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam, win::LRESULT* r) {
            // No title on the bar has the mnemonic P, so the owner is asked. In its answer the low
            // word is position 3, the pictures title, and the high word says to open it.
            if (msg == win::WM_MENUCHAR) {
                // The character comes as typed without Shift, so it is a lower-case p.
                EXPECT_EQ(win::LOWORD(wParam), 'p');
                EXPECT_EQ(win::HMENU{static_cast<uint32_t>(lParam)}, bar);
                *r = static_cast<win::LRESULT>(win::MAKELONG(3, win::MNC_EXECUTE));
                return true;
            }
            // This handler replaces the fixture's, so it has to answer the measuring as well.
            if (msg == win::WM_MEASUREITEM) {
                auto* mis = win::LParamTo<win::MEASUREITEMSTRUCT>(lParam);
                mis->itemWidth = 100;
                mis->itemHeight = 20;
                *r = 1;
                return true;
            }
            return false;
        });
    user::script::pressWithAlt('P');
    runSteps({});
    auto popups = logged(win::WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].wParam, pictures.value);
}

} // namespace
} // namespace usertest

namespace usertest {
namespace {

// The owner-draw menu control converts a form's menu bar in place: it appends an owner-drawn
// copy of each title (same popup, its record number as item data), then removes the originals.
TEST_F(MenuTrackingTest, AMenuBarConvertedToOwnerDrawnTitlesKeepsItsPopups) {
    // Indexed by the item data, the position that a title had before the conversion.
    std::vector<int> originalWidths;
    setHandler([&](win::HWND, win::UINT msg, win::WPARAM, win::LPARAM lParam, win::LRESULT* r) {
        if (msg != win::WM_MEASUREITEM) {
            return false;
        }
        auto* mis = win::LParamTo<win::MEASUREITEMSTRUCT>(lParam);
        // Asks for 14 pixels less than the original title took.
        mis->itemWidth = static_cast<win::UINT>(originalWidths.at(mis->itemData) - 14);
        mis->itemHeight = 20;
        *r = 1;
        return true;
    });
    // Taken before the loop, because appending makes the bar grow from 3 titles to 6 and the loop
    // must visit the originals alone.
    int n = win::GetMenuItemCount(bar);
    for (int p = 0; p < n; ++p) {
        win::RECT r;
        win::GetMenuItemRect(frame, bar, static_cast<win::UINT>(p), &r);
        originalWidths.push_back(r.width());
        win::UINT state = win::GetMenuState(bar, static_cast<win::UINT>(p), win::MF_BYPOSITION);
        win::AppendMenuA(bar, win::MF_OWNERDRAW | win::MF_POPUP, win::GetSubMenu(bar, p).value,
                         win::LONG{p});
        // A greyed title passes its state on to its copy, which is the last item by now. None of
        // the three titles here is greyed.
        if (state & win::MF_GRAYED) {
            win::EnableMenuItem(bar, static_cast<win::UINT>(win::GetMenuItemCount(bar) - 1),
                                win::MF_BYPOSITION | win::MF_GRAYED);
        }
    }
    for (int p = 0; p < n; ++p) {
        // Each removal moves the next original to position 0. RemoveMenu leaves the popups alive,
        // which matters because the copies now open them.
        win::RemoveMenu(bar, 0, win::MF_BYPOSITION);
    }
    win::RECT clientBefore;
    // Taken before pump(), as the frame adapts to the changed bar while messages are handled.
    win::GetClientRect(frame, &clientBefore);
    messageLog().clear();
    pump();
    // The titles are 20 pixels high now: the bar grows by one and the client area shrinks.
    win::RECT clientAfter;
    win::GetClientRect(frame, &clientAfter);
    EXPECT_EQ(clientAfter.bottom, clientBefore.bottom - 1);
    // Six changes to the bar lead to a single resize.
    EXPECT_EQ(logged(win::WM_SIZE).size(), 1u);
    for (int p = 0; p < n; ++p) {
        win::RECT r;
        ASSERT_TRUE(win::GetMenuItemRect(frame, bar, static_cast<win::UINT>(p), &r));
        // The platform adds 12 to the measured width: a title once 40 wide asks for 26 and ends up
        // 38.
        EXPECT_EQ(r.width(), originalWidths[static_cast<size_t>(p)] - 14 + 12) << p;
        EXPECT_EQ(r.height(), 20);
    }
    // Position 0 is now the copy of File, and it opens the same popup as before.
    EXPECT_EQ(win::GetSubMenu(bar, 0), file);
    user::script::click(centre(bar, 0));
    // Position 5 is Exit, so its command shows that the converted title still works from click to
    // choice.
    runSteps({[&] { user::script::click(centre(file, 5)); }});
    EXPECT_EQ(commands(), (std::vector<win::UINT>{kExit}));
}

} // namespace
} // namespace usertest

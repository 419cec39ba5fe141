// The status bar at work on a form: its timer, menu notifications from a real menu driven by
// input, double-clicks on the key panes, the indicator methods, design time against run time,
// and two status bars in one process.

#include "container/ClassRegistry.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/MenuItem.h"
#include "kit/testkit/FormHost.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/Hooks.h"
#include "platform/user/Timers.h"
#include "statusbar/control/MessageHook.h"
#include "statusbar/tests/StatusbarTest.h"

#include <map>
#include <thread>

namespace {

using namespace statusbartest;

// The %s before the closing brace is the slot for a second bar. The bar's Height of 345 twips is
// 23 pixels at 96 dpi, the default ControlHeight. File holds a separator, a submenu and plain
// commands, so a walk through it meets all three.
constexpr const char* kForm = R"(# Formwork form 1
form frmMain {
    Caption = "Status"
    Left = 0&
    Top = 0&
    Width = 7200&
    Height = 3600&
    BorderStyle = 1%
    menu mnuFile {
        Caption = "&File"
        menu mnuOpen {
            Caption = "&Open"
        }
        menu mnuSep {
            Caption = "-"
        }
        menu mnuRecent {
            Caption = "&Recent"
            menu mnuRecentOne {
                Caption = "&1 notes.txt"
            }
        }
        menu mnuExit {
            Caption = "E&xit"
        }
    }
    menu mnuHelp {
        Caption = "&Help"
        menu mnuAbout {
            Caption = "&About"
        }
    }
    control TALLYBAR.TallybarCtrl.2 sbStatus {
        Left = 0&
        Top = 2400&
        Width = 6000&
        Height = 345&
    }
%s}
)";

// Goes into the slot after sbStatus, so this bar is created last; the tests of two bars count on
// that order.
constexpr const char* kSecondBar = R"(    control TALLYBAR.TallybarCtrl.2 sbSecond {
        Left = 0&
        Top = 1200&
        Width = 6000&
        Height = 345&
    }
)";

std::string formText(bool twoBars) {
    std::string text = kForm;
    text.replace(text.find("%s"), 2, twoBars ? kSecondBar : "");
    return text;
}

// Moves the headless clock on in steps to each timer's due time, delivering what falls due.
void advance(uint64_t ms) {
    // Going in steps lets each period be delivered before the next one falls due. With a 100 ms
    // timer just started, 250 goes as 100, 100 and 50; with no timer due later than now, the rest
    // is taken in one step.
    while (ms > 0) {
        const uint64_t now = user::link::now();
        const auto due = user::nextTimerDue(std::this_thread::get_id());
        const uint64_t step = due && *due > now ? std::min(*due - now, ms) : ms;
        user::link::advance(step);
        ms -= step;
        user::pumpPendingMessages();
    }
}

// Loads a form with one or two bars and records their events by control name, so that a test can
// compare whole sequences. One form lives at a time; a test that loads several unloads and resets
// each before the next.
class LiveTest : public StatusbarTest {
protected:
    void SetUp() override {
        StatusbarTest::SetUp();
        forms::controls::registerIntrinsicControls();
        // The class must be registered before load, as the form text names its control by program
        // id.
        container::registerStaticClass(CTallybarCtrl::classInfo());
    }
    // A test may have dropped the form already. Otherwise it is unloaded here, while the base
    // fixture is still set up.
    void TearDown() override {
        if (form) {
            form->unload();
            form.reset();
        }
        StatusbarTest::TearDown();
    }

    void load(bool twoBars = false, bool userMode = true) {
        forms::LoadOptions options;
        options.userMode = userMode;
        form = forms::loadForm(forms::parseFormFile(formText(twoBars)), options);
        for (const char* name : {"sbStatus", "sbSecond"}) {
            form->on(name, "MenuSelect", [this](forms::EventArgs& e) {
                selects.push_back(e.control + " " + std::to_string(e[0].toInteger()) + "," +
                                  std::to_string(e[1].toInteger()));
            });
            form->on(name, "TimerTick", [this](forms::EventArgs& e) { ++ticks[e.control]; });
        }
        // Shows the form and delivers the messages waiting, so a test starts with the bar painted.
        form->show();
        user::pumpPendingMessages();
    }
    CTallybarCtrl& statusBar(const char* name = "sbStatus") {
        return dynamic_cast<CTallybarCtrl&>(*form->component(name)->control());
    }
    win::UINT command(const char* menu) { return form->menu(menu)->commandId(); }
    std::string sel(int menu, int item, const char* control = "sbStatus") {
        return std::string(control) + " " + std::to_string(menu) + "," + std::to_string(item);
    }
    // A point of the control's window in screen coordinates.
    win::POINT onScreen(const char* name, win::POINT p) {
        win::ClientToScreen(form->component(name)->hwnd(), &p);
        return p;
    }

    std::shared_ptr<forms::Form> form;
    std::vector<std::string> selects;
    std::map<std::string, int> ticks;
};

TEST_F(LiveTest, MenusOpenedByTheKeyboardReportTitlesCommandsSubmenusAndTheClose) {
    load();
    EXPECT_EQ(statusBar().menuIndex(), 0);
    user::script::pressWithAlt('F');
    user::script::press(win::VK_DOWN); // over the separator to Recent
    user::script::press(win::VK_DOWN);
    user::script::press(win::VK_RIGHT); // Exit opens nothing: on to Help
    user::script::press(win::VK_ESCAPE);
    user::script::press(win::VK_ESCAPE);
    user::pumpPendingMessages();
    // Alt+F reports File's title and then Open; the two Downs reach Recent and Exit; Right moves
    // to Help's title and About. The first Escape goes back to the title, the second closes the
    // menu. So six key presses give eight reports.
    const std::vector<std::string> expected = {
        sel(0, -1),
        sel(0, static_cast<int>(command("mnuOpen"))),
        sel(0, 2), // Recent, a submenu, by its position
        sel(0, static_cast<int>(command("mnuExit"))),
        sel(1, -1),
        sel(1, static_cast<int>(command("mnuAbout"))),
        sel(1, -1),
        sel(1, -255),
    };
    EXPECT_EQ(selects, expected);
    // The close does not reset the index: it stays at Help, the last title.
    EXPECT_EQ(statusBar().menuIndex(), 1);
}

TEST_F(LiveTest, TheHookProcedureFiltersWhatItReports) {
    load();
    const win::HMENU bar = win::GetMenu(form->hwnd());
    const win::HMENU dropDown = win::CreatePopupMenu();
    const uint32_t popup = 0x0010, separator = 0x0800, highlighted = 0x0080;
    // The order of the rows matters: the first one makes Help, index 1, the current menu, and the
    // later reports carry that index. The menu handle tells a title of the bar from a submenu
    // title: the first is reported as -1, the second by its position. The rows for 1000 and 1001
    // mark the limit above which a command is not reported.
    const struct {
        const char* what;
        win::UINT message;
        uint32_t flags;
        uint32_t item;
        win::HMENU menu;
        std::vector<std::string> reported;
    } cases[] = {
        {"a title of the bar", win::WM_MENUSELECT, popup | highlighted, 1, bar, {sel(1, -1)}},
        {"a command", win::WM_MENUSELECT, highlighted, 1000, {}, {sel(1, 1000)}},
        {"a command above 1000", win::WM_MENUSELECT, highlighted, 1001, {}, {}},
        {"a submenu title", win::WM_MENUSELECT, popup | highlighted, 4, dropDown, {sel(1, 4)}},
        {"a separator", win::WM_MENUSELECT, separator | highlighted, 0, {}, {}},
        {"no flags", win::WM_MENUSELECT, 0, 7, {}, {}},
        {"the close", win::WM_MENUSELECT, 0xFFFF, 0, {}, {sel(1, -255)}},
        {"another message", win::WM_KEYDOWN, highlighted, 5, {}, {}},
    };
    for (const auto& c : cases) {
        selects.clear();
        // WM_MENUSELECT packs the item into the low word of wParam and the flags into the high
        // word, with the menu handle in lParam. Flags of 0xFFFF without a menu mean the close.
        win::MSG msg{form->hwnd(), c.message,
                     win::MAKELONG(static_cast<win::WORD>(c.item), static_cast<win::WORD>(c.flags)),
                     static_cast<win::LPARAM>(c.menu.value)};
        // Supplies the token passed where a hook gets its message pointer; it must live until the
        // call returns.
        win::LentPointer<win::MSG> lent(&msg);
        // The result is 0 for reported and filtered messages alike, so the hook never swallows one
        // of these messages.
        EXPECT_EQ(MessageProc(win::MSGF_MENU, 0, lent.token()), 0) << c.what;
        EXPECT_EQ(selects, c.reported) << c.what;
    }
    win::DestroyMenu(dropDown);
}

TEST_F(LiveTest, MenusOpenedByTheMouseReportTheSameWay) {
    load();
    win::RECT title{};
    const win::HWND frame = form->hwnd();
    // Item 1 by position is Help. The rectangle is in screen coordinates, which the click takes
    // too.
    ASSERT_TRUE(win::GetMenuItemRect(frame, win::GetMenu(frame), 1, &title));
    user::script::click({(title.left + title.right) / 2, (title.top + title.bottom) / 2});
    user::pumpPendingMessages();
    ASSERT_FALSE(selects.empty());
    EXPECT_EQ(selects.front(), sel(1, -1));
    EXPECT_EQ(selects.back(), sel(1, -255));
    // Nothing came from the separator, and no title but Help was reported.
    for (const std::string& s : selects) {
        EXPECT_EQ(s.rfind("sbStatus 1,", 0), 0u) << s;
    }
}

TEST_F(LiveTest, TheTimerRepaintsAndTicksAtRunTimeOnly) {
    load();
    EXPECT_TRUE(statusBar().timerRunning());
    EXPECT_TRUE(statusBar().hooked());
    EXPECT_EQ(user::liveHookCount(), 1u);
    advance(1000);
    EXPECT_EQ(ticks["sbStatus"], 10);

    // Back at design time the timer stops; run time starts it again.
    form->setUserMode(false);
    advance(500);
    EXPECT_FALSE(statusBar().timerRunning());
    EXPECT_EQ(ticks["sbStatus"], 10);
    form->setUserMode(true);
    advance(500);
    // 500 ms add 5 ticks to the 10; the design time stretch in between adds none.
    EXPECT_EQ(ticks["sbStatus"], 15);
}

TEST_F(LiveTest, AtDesignTimeThereIsNoHookAndNoTimerUntilTheIntervalIsWritten) {
    load(false, false);
    CTallybarCtrl& bar = statusBar();
    EXPECT_FALSE(bar.hooked());
    EXPECT_FALSE(bar.timerRunning());
    EXPECT_EQ(user::liveHookCount(), 0u);
    EXPECT_EQ(user::liveTimerCount(), 0u);

    bar.let("TimerInterval", Variant(int32_t(250)));
    EXPECT_TRUE(bar.timerRunning());
    EXPECT_EQ(user::liveTimerCount(), 1u);
}

// An out of range value is replaced, not clamped to the nearest bound: 1001 is kept as 100, not
// 1000. The last row leaves 250 in force for the tick count below.
TEST_F(LiveTest, AnIntervalOutOfRangeBecomes100WhenTheTimerRestarts) {
    load();
    CTallybarCtrl& bar = statusBar();
    const struct {
        int32_t written;
        int32_t kept;
    } cases[] = {{0, 100}, {5000, 100}, {-3, 100}, {1, 1}, {1000, 1000}, {1001, 100}, {250, 250}};
    for (const auto& c : cases) {
        bar.let("TimerInterval", Variant(c.written));
        EXPECT_EQ(bar.get("TimerInterval").toLong(), c.kept) << c.written;
        EXPECT_TRUE(bar.timerRunning());
    }
    ticks.clear();
    advance(1000);
    EXPECT_EQ(ticks["sbStatus"], 4); // every 250 ms
}

TEST_F(LiveTest, ATickRepaintsOnlyWhatChanged) {
    load();
    CTallybarCtrl& bar = statusBar();
    const win::HWND own = bar.window();
    win::RECT update{};
    // The bar has been painted by load and the clock stands still, so this tick finds the texts as
    // they were drawn.
    bar.timerTick();
    EXPECT_FALSE(win::GetUpdateRect(own, &update, 0)) << "nothing changed, nothing to paint";

    // The clock's seconds: the clock pane only, never the message area.
    win::kernel::setLocalClockOverride(fixedNow() + std::chrono::seconds(1));
    bar.timerTick();
    ASSERT_TRUE(win::GetUpdateRect(own, &update, 0));
    EXPECT_EQ(update, bar.lastLayout().clockPane);
    // Painting empties the update region; without it the next check would see both rectangles
    // joined.
    user::pumpPendingMessages();

    // Caps Lock: its pane only.
    user::setKeyDown(win::VK_CAPITAL, true);
    user::setKeyDown(win::VK_CAPITAL, false);
    bar.timerTick();
    ASSERT_TRUE(win::GetUpdateRect(own, &update, 0));
    // Pane 1 is Caps Lock: the panes go in the order Num Lock, Caps Lock, Insert.
    EXPECT_EQ(update, bar.lastLayout().keyPanes[1]);
    user::pumpPendingMessages();

    // A clock text of another width moves the panes left of it: all of it.
    win::kernel::setLocalClockOverride(fixedNow() + std::chrono::hours(-9));
    bar.timerTick();
    ASSERT_TRUE(win::GetUpdateRect(own, &update, 0));
    win::RECT client{};
    win::GetClientRect(own, &client);
    EXPECT_EQ(update, client);
}

TEST_F(LiveTest, DoubleClickingAKeyPaneTogglesTheKeyEvenWithTheIndicatorsHidden) {
    load();
    CTallybarCtrl& bar = statusBar();
    const int keys[] = {win::VK_NUMLOCK, win::VK_CAPITAL, win::VK_INSERT};
    // The low bit of GetKeyState is the key's toggle state. The string goes in the order of keys:
    // 110 means Num Lock and Caps Lock are on, Insert is off.
    auto toggles = [&] {
        std::string on;
        for (int vk : keys) {
            on += (win::GetKeyState(vk) & 1) != 0 ? '1' : '0';
        }
        return on;
    };
    auto centre = [&](size_t pane) {
        const win::RECT r = bar.lastLayout().keyPanes[pane];
        return onScreen("sbStatus", {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    };
    const char* after[] = {"100", "110", "111"};
    for (size_t i = 0; i < 3; ++i) {
        user::script::doubleClick(centre(i));
        user::pumpPendingMessages();
        EXPECT_EQ(toggles(), after[i]) << "pane " << i;
    }
    // A single click toggles nothing.
    user::script::click(centre(0));
    user::pumpPendingMessages();
    EXPECT_EQ(toggles(), "111");
    // One timer period for the bar to take in the changed keys before the layout is read.
    advance(100);
    EXPECT_TRUE(bar.lastLayout().panesDrawn);
    // Taken before hiding, because afterwards the layout no longer describes drawn panes.
    const win::RECT caps = bar.lastLayout().keyPanes[1];
    const win::POINT at = centre(1);

    // Hidden, the panes are gone but a double-click where they were still toggles.
    bar.call("HideIndicators");
    user::pumpPendingMessages();
    EXPECT_FALSE(bar.lastLayout().panesDrawn);
    EXPECT_GT(bar.lastLayout().messageArea.right, caps.right);
    user::script::doubleClick(at);
    user::pumpPendingMessages();
    EXPECT_EQ(toggles(), "101");

    bar.call("RestoreIndicators");
    user::pumpPendingMessages();
    EXPECT_TRUE(bar.lastLayout().panesDrawn);
    // Elsewhere on the strip a double-click toggles nothing.
    user::script::doubleClick(onScreen("sbStatus", {20, 10}));
    user::pumpPendingMessages();
    EXPECT_EQ(toggles(), "101");
}

// Two passes, each with a fresh form: the bar that goes first is once the one receiving the
// notifications and once the other, so handing over and staying put are both covered.
TEST_F(LiveTest, ASecondStatusBarTakesTheNotificationsAndEitherMayGoFirst) {
    for (const char* first : {"sbSecond", "sbStatus"}) {
        SCOPED_TRACE(std::string(first) + " goes first");
        load(true);
        EXPECT_EQ(user::liveHookCount(), 1u) << "one hook serves both";
        EXPECT_EQ(user::liveTimerCount(), 2u);
        // The one created last hears the menu, once per notification.
        selects.clear();
        user::script::pressWithAlt('H');
        user::script::press(win::VK_ESCAPE);
        user::script::press(win::VK_ESCAPE);
        user::pumpPendingMessages();
        EXPECT_EQ(selects, (std::vector<std::string>{
                               sel(1, -1, "sbSecond"),
                               sel(1, static_cast<int>(command("mnuAbout")), "sbSecond"),
                               sel(1, -1, "sbSecond"), sel(1, -255, "sbSecond")}));

        form->component(first)->terminate();
        const char* other = std::string(first) == "sbSecond" ? "sbStatus" : "sbSecond";
        // The hook stays while one bar is left; the timer of the ended bar is gone.
        EXPECT_EQ(user::liveHookCount(), 1u);
        EXPECT_EQ(user::liveTimerCount(), 1u);
        selects.clear();
        user::script::pressWithAlt('F');
        user::script::press(win::VK_ESCAPE);
        user::script::press(win::VK_ESCAPE);
        user::pumpPendingMessages();
        ASSERT_FALSE(selects.empty());
        EXPECT_EQ(selects.back(), sel(0, -255, other));

        form->component(other)->terminate();
        EXPECT_EQ(user::liveHookCount(), 0u);
        EXPECT_EQ(user::liveTimerCount(), 0u);
        // With the last bar gone no target may be left behind, or a later menu message would reach
        // an ended control.
        EXPECT_EQ(statusbar::menuTarget(), nullptr);
        form->unload();
        form.reset();
    }
}

// ControlHeight counts unscaled pixels, so the same numbers hold at both scales; scaled converts
// them for the window's real size.
TEST_F(LiveTest, ControlHeightAndTheStripsHeightFollowEachOther) {
    for (const char* scale : {"1", "2"}) {
        SCOPED_TRACE(std::string("scale ") + scale);
        ::setenv("FORMWORK_SCALE", scale, 1);
        load();
        forms::ComponentSite& site = *form->component("sbStatus");
        CTallybarCtrl& bar = statusBar();
        EXPECT_EQ(bar.get("ControlHeight").toLong(), 23);
        // Written: the full width of the form's client area and the new height.
        bar.let("ControlHeight", Variant(int32_t(30)));
        win::RECT client{};
        win::GetClientRect(form->hwnd(), &client);
        win::RECT own{};
        win::GetClientRect(site.hwnd(), &own);
        EXPECT_EQ(own.right, client.right);
        EXPECT_EQ(own.bottom, CTallybarCtrl::scaled(30));
        EXPECT_TRUE(site.dirty());
        // Sized by the container: ControlHeight takes the new height.
        site.markSaved();
        const win::RECT twips = site.boundsTwips();
        // Position and width stay, so the new height alone can be what the bar reacts to.
        site.setBoundsTwips(twips.left, twips.top, twips.width(), 600); // 40 pixels at 96 dpi
        EXPECT_EQ(bar.get("ControlHeight").toLong(), 40);
        // The mark was cleared before resizing, so it comes from the resize and not from the
        // earlier write.
        EXPECT_TRUE(site.dirty());
        form->unload();
        form.reset();
    }
}

TEST_F(LiveTest, HideAndRestoreActOnEveryStatusBarOfTheProcessAndMarkItModified) {
    load(true);
    statusBar("sbStatus").call("HideIndicators");
    user::pumpPendingMessages();
    EXPECT_FALSE(statusBar("sbStatus").lastLayout().panesDrawn);
    EXPECT_TRUE(form->component("sbStatus")->dirty());
    // The other one follows by its next timer period.
    advance(100);
    EXPECT_FALSE(statusBar("sbSecond").lastLayout().panesDrawn);
    // The restore comes from the bar that did not hide, so the hidden state belongs to the process
    // and not to the caller.
    statusBar("sbSecond").call("RestoreIndicators");
    advance(100);
    EXPECT_TRUE(statusBar("sbStatus").lastLayout().panesDrawn);
    EXPECT_TRUE(statusBar("sbSecond").lastLayout().panesDrawn);
}

} // namespace

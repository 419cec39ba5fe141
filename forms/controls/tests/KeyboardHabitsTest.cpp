// The keys and mouse of lists, drop-downs, scroll bars, option groups and menus as classic
// dialogs have them: scrolling lists, type-ahead, the drop-down's open/cancel/accept keys,
// auto-repeat on the virtual clock, one Tab stop per option group, menu shortcut keys.

#include "forms/controls/ComboBox.h"
#include "forms/controls/DropList.h"
#include "forms/controls/ListBox.h"
#include "forms/controls/tests/ControlsTestSupport.h"
#include "forms/runtime/MenuItem.h"
#include "platform/user/Clipboard.h"
#include "platform/user/User.h"

#include <algorithm>
#include <functional>

namespace controlstest {
namespace {

using container::Variant;

const char* kForm = R"(form frmHabits {
    Width = 9000&
    Height = 6000&
    menu mnuFile {
        Caption = "&File"
        menu mnuNew {
            Caption = "&New\tCtrl+N"
        }
        menu mnuSaveAs {
            Caption = "Save &As...\tCtrl+Shift+S"
        }
        menu mnuOff {
            Caption = "&Off\tF5"
            Enabled = False
        }
    }
    menu mnuContext {
        Caption = "Context"
        Visible = False
        menu mnuCopy {
            Caption = "&Copy\tCtrl+C"
        }
    }
    control VB.ListBox lstMany {
        Left = 120&
        Top = 120&
        Width = 2400&
        Height = 1500&
        TabIndex = 0%
    }
    control VB.ComboBox cboPick {
        Left = 3000&
        Top = 120&
        Width = 2400&
        Height = 315&
        Style = 2%
        TabIndex = 1%
    }
    control VB.HScrollBar hsbLevel {
        Left = 120&
        Top = 1800&
        Width = 3000&
        Height = 255&
        Max = 100%
        LargeChange = 10%
        TabIndex = 2%
    }
    control VB.TextBox txtName {
        Left = 120&
        Top = 2300&
        Width = 2000&
        Height = 300&
        TabIndex = 3%
    }
    control VB.OptionButton optSize(0) {
        Left = 120&
        Top = 2800&
        Width = 1500&
        Height = 300&
        Caption = "Small"
        TabIndex = 4%
    }
    control VB.OptionButton optSize(1) {
        Left = 120&
        Top = 3150&
        Width = 1500&
        Height = 300&
        Caption = "Medium"
        TabIndex = 5%
    }
    control VB.OptionButton optSize(2) {
        Left = 120&
        Top = 3500&
        Width = 1500&
        Height = 300&
        Caption = "Large"
        TabIndex = 6%
    }
    control VB.CommandButton cmdOK {
        Left = 3000&
        Top = 2800&
        Width = 1200&
        Height = 400&
        Caption = "OK"
        TabIndex = 7%
    }
}
)";

const char* kNames[] = {"Alpha", "Beta",  "Bravo", "Carbon", "Delta",   "Echo",   "Eta",
                        "Fig",   "Gamma", "Golf",  "Hotel",  "India",   "Iota",   "Juliet",
                        "Kilo",  "Lima",  "Mike",  "Nu",     "Oscar",   "Papa",   "Quebec",
                        "Romeo", "Sigma", "Tango", "Theta",  "Uniform", "Victor", "Zulu"};

class HabitsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        show(kForm);
        for (const char* n : kNames) {
            std::vector<Variant> a{Variant(n)};
            control("lstMany").call("AddItem", a);
            control("cboPick").call("AddItem", a);
        }
        record("cboPick", "Click");
        record("hsbLevel", "Change");
    }
    forms::controls::ListBox& list() {
        return static_cast<forms::controls::ListBox&>(control("lstMany"));
    }
    forms::controls::ComboBox& combo() {
        return static_cast<forms::controls::ComboBox&>(control("cboPick"));
    }
    int32_t listIndex(const char* c) { return control(c).get("ListIndex").toLong(); }
    std::string focusName() {
        forms::IntrinsicControl* f = form->focusedControl();
        return f ? f->name() + (f->index() >= 0 ? "(" + std::to_string(f->index()) + ")" : "") : "";
    }
    void hold(win::POINT at, std::function<void()> whileHeld) {
        user::script::mouseMove(at);
        user::script::mouseDown(at);
        pump();
        whileHeld();
        user::script::mouseUp(at);
        pump();
    }
    // Time passing in 10 ms steps, the messages handled at each (timer messages that fall due
    // together come once, as the platform coalesces them).
    static void wait(win::DWORD ms) {
        for (win::DWORD done = 0; done < ms; done += 10) {
            win::Sleep(std::min<win::DWORD>(10, ms - done));
            pump();
        }
    }
};

TEST_F(HabitsTest, AnOverflowingListScrollsByBarWheelKeysAndTyping) {
    // 100 pixels of 13-pixel rows: 7 shown of 28, with a bar to reach the rest.
    ASSERT_TRUE(list().hasScrollBar());
    int rows = list().visibleRows();
    EXPECT_EQ(rows, 7);
    win::RECT r = list().pixelBounds();
    int w = r.right - r.left, h = r.bottom - r.top;
    int barX = w - 2 - 8;
    click("lstMany", barX, h - 2 - 5); // the down arrow
    EXPECT_EQ(list().topIndex(), 1);
    click("lstMany", barX, h - 30); // the track below the thumb: a page
    EXPECT_EQ(list().topIndex(), 1 + rows);
    click("lstMany", barX, 2 + 5); // the up arrow
    EXPECT_EQ(list().topIndex(), rows);
    EXPECT_EQ(listIndex("lstMany"), -1); // scrolling chooses nothing
    // A held arrow repeats after a pause, then steadily, and stops on release.
    hold(screenPoint("lstMany", barX, h - 2 - 5), [&] {
        EXPECT_EQ(list().topIndex(), rows + 1);
        wait(300);
        EXPECT_EQ(list().topIndex(), rows + 1);
        wait(100);
        EXPECT_EQ(list().topIndex(), rows + 2);
        wait(150);
        EXPECT_EQ(list().topIndex(), rows + 5);
    });
    wait(500);
    EXPECT_EQ(list().topIndex(), rows + 5);

    list().takeFocus();
    wheel("lstMany", 1); // away from the user: up three rows
    EXPECT_EQ(list().topIndex(), rows + 2);
    wheel("lstMany", -30); // stops at the last page
    EXPECT_EQ(list().topIndex(), 28 - rows);

    struct Case {
        const char* keys;
        int32_t index;
    };
    const Case cases[] = {
        {"Home", 0}, {"PgDn", rows - 1},  {"PgDn", 2 * rows - 2},
        {"End", 27}, {"PgUp", 28 - rows}, {"'b'", 1},
        {"'b'", 2},  {"'b'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        keys(c.keys);
        EXPECT_EQ(listIndex("lstMany"), c.index);
        EXPECT_GE(listIndex("lstMany"), list().topIndex()); // the current row is in view
        EXPECT_LT(listIndex("lstMany"), list().topIndex() + rows);
    }
    wait(1100);
    keys("'ta'"); // quickly: a prefix
    EXPECT_EQ(list().get("Text").toString(), "Tango");
    keys("'n'");
    EXPECT_EQ(list().get("Text").toString(), "Tango");
    wait(1100); // after a pause a new search starts
    keys("'e'");
    EXPECT_EQ(list().get("Text").toString(), "Echo");
    keys("'cx'");
    EXPECT_EQ(list().get("Text").toString(), "Echo"); // no item starts "ecx": it stays
}

TEST_F(HabitsTest, DropDownOpensByKeysAndCancelsOrAccepts) {
    combo().takeFocus();
    combo().setListIndex(2); // Bravo
    int clicks = count("cboPick.Click");
    struct Case {
        const char* keys;
        bool open;
        const char* text;
    };
    const Case cases[] = {
        {"Alt+Down", true, "Bravo"},     {"Down Down", true, "Delta"},
        {"Esc", false, "Bravo"}, // put back as it was
        {"F4", true, "Bravo"},           {"Down", true, "Carbon"},
        {"Enter", false, "Carbon"}, // kept
        {"Alt+Down 'g'", true, "Gamma"}, {"Alt+Up", false, "Gamma"},
        {"F4 End", true, "Zulu"},        {"F4", false, "Zulu"},
        {"Down", false, "Zulu"},         {"Up", false, "Victor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        keys(c.keys);
        EXPECT_EQ(combo().droppedDown(), c.open);
        EXPECT_EQ(combo().text(), c.text);
        if (c.open) {
            // The highlight is on the value, and in view.
            forms::controls::DropList* d = combo().dropList();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->highlighted(), combo().listIndex());
            EXPECT_GE(combo().listIndex(), d->topIndex());
            EXPECT_LT(combo().listIndex(), d->topIndex() + 8);
        }
    }
    EXPECT_GT(count("cboPick.Click"), clicks);
    wait(1100);
    keys("'al'"); // typed letters find an item closed too
    EXPECT_EQ(combo().text(), "Alpha");
    // Escape and Enter on a closed drop-down still reach the form (no cancel button here).
    keys("Esc Enter");
    EXPECT_FALSE(combo().droppedDown());
}

TEST_F(HabitsTest, HeldScrollBarArrowsAndTrackRepeat) {
    // 200 pixels: 17-pixel arrows, the thumb where Value puts it.
    win::POINT right = screenPoint("hsbLevel", 195, 8);
    hold(right, [&] {
        EXPECT_EQ(control("hsbLevel").get("Value").toInteger(), 1);
        wait(390);
        EXPECT_EQ(control("hsbLevel").get("Value").toInteger(), 1);
        wait(10);
        EXPECT_EQ(control("hsbLevel").get("Value").toInteger(), 2);
        wait(200);
        EXPECT_EQ(control("hsbLevel").get("Value").toInteger(), 6);
    });
    wait(1000);
    EXPECT_EQ(control("hsbLevel").get("Value").toInteger(), 6);
    // The track pages until the thumb reaches the pointer, then stops.
    hold(screenPoint("hsbLevel", 120, 8), [&] { wait(2000); });
    int16_t v = control("hsbLevel").get("Value").toInteger();
    EXPECT_GT(v, 36);
    EXPECT_LT(v, 80);
    EXPECT_EQ(count("hsbLevel.Change"), 6 + (v - 6) / 10);
}

TEST_F(HabitsTest, AnOptionGroupIsOneTabStopAndArrowsChooseWithinIt) {
    control("txtName").takeFocus();
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        keys("Tab");
        order.push_back(focusName());
    }
    // No option chosen: the group's stop is its first option.
    EXPECT_EQ(order, (std::vector<std::string>{"optSize(0)", "cmdOK", "lstMany", "cboPick"}));
    control("txtName").takeFocus();
    keys("Tab");
    struct Case {
        const char* keys;
        const char* focus;
        int chosen;
    };
    const Case cases[] = {
        {"Down", "optSize(1)", 1},      {"Right", "optSize(2)", 2}, {"Down", "optSize(0)", 0},
        {"Up", "optSize(2)", 2},        {"Left", "optSize(1)", 1},  {"Tab", "cmdOK", 1},
        {"Shift+Tab", "optSize(1)", 1}, // back to the chosen option, not the last
        {"Shift+Tab", "txtName", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        keys(c.keys);
        EXPECT_EQ(focusName(), c.focus);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(control("optSize", i).get("Value").toBool(), i == c.chosen) << i;
        }
    }
}

TEST_F(HabitsTest, MenuShortcutKeysClickTheirItems) {
    std::vector<std::string> clicked;
    for (const char* m : {"mnuNew", "mnuSaveAs", "mnuOff"}) {
        form->on(m, "Click", [&clicked, m](forms::EventArgs&) { clicked.push_back(m); });
    }
    control("txtName").takeFocus();
    keys("Ctrl+N Ctrl+Shift+S Ctrl+S N F5");
    EXPECT_EQ(clicked, (std::vector<std::string>{"mnuNew", "mnuSaveAs"}));
    EXPECT_EQ(control("txtName").get("Text").toString(), "n"); // N alone is typing
    form->menu("mnuFile")->setEnabled(false);
    keys("Ctrl+N");
    EXPECT_EQ(clicked.size(), 2u);
}

// The keys shown in a popup menu kept hidden on the form do not take Ctrl+C from a text box.
TEST_F(HabitsTest, HiddenMenuShortcutsLeaveTheTextBoxItsKeys) {
    int copies = 0;
    form->on("mnuCopy", "Click", [&copies](forms::EventArgs&) { ++copies; });
    control("txtName").takeFocus();
    keys("'word' Ctrl+A Ctrl+C");
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(user::clipboardText().value_or(""), "word");
    form->menu("mnuContext")->setVisible(true);
    keys("Ctrl+C");
    EXPECT_EQ(copies, 1);
}

TEST(MenuShortcutText, CaptionsNameKeysAndModifiers) {
    struct Case {
        const char* caption;
        bool has;
        win::UINT vk;
        int shift;
    };
    const Case cases[] = {
        {"&New\tCtrl+N", true, 'N', 2},
        {"Save &As\tCtrl+Shift+S", true, 'S', 3},
        {"&Delete\tDel", true, win::VK_DELETE, 0},
        {"Cu&t\tShift+Delete", true, win::VK_DELETE, 1},
        {"&Refresh\tF5", true, win::VK_F1 + 4, 0},
        {"E&xit\tAlt+F4", true, win::VK_F1 + 3, 4},
        {"&Top\tctrl+home", true, win::VK_HOME, 2},
        {"&Open...", false, 0, 0},
        {"&Odd\tHyper+Q", false, 0, 0},
        {"&Odd\tCtrl+", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        forms::MenuItem m;
        m.setCaption(c.caption);
        win::UINT vk = 0;
        int shift = -1;
        EXPECT_EQ(m.shortcut(vk, shift), c.has);
        if (c.has) {
            EXPECT_EQ(vk, c.vk);
            EXPECT_EQ(shift, c.shift);
        }
    }
}

} // namespace
} // namespace controlstest

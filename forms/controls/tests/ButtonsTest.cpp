// Buttons and toggles driven by the mouse and keys: default and cancel buttons, Space, access
// keys, presses that leave the button, check box values and option-group exclusivity.

#include "forms/controls/tests/ControlsTestSupport.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

namespace controlstest {
namespace {

using container::Variant;

// The focus starts in the text box, which has the lowest TabIndex, so the tests begin with no
// button focused. The marks in &OK and &Apply make O and A access keys.
const char* kDialog = R"(form frmDialog {
    Width = 6000&
    Height = 4000&
    control VB.TextBox txtName {
        Left = 120&
        Top = 120&
        Width = 2400&
        Height = 300&
        TabIndex = 0%
    }
    control VB.CommandButton cmdOK {
        Left = 120&
        Top = 600&
        Width = 1200&
        Height = 400&
        Caption = "&OK"
        Default = True
        TabIndex = 1%
    }
    control VB.CommandButton cmdCancel {
        Left = 1500&
        Top = 600&
        Width = 1200&
        Height = 400&
        Caption = "Cancel"
        Cancel = True
        TabIndex = 2%
    }
    control VB.CommandButton cmdApply {
        Left = 2880&
        Top = 600&
        Width = 1200&
        Height = 400&
        Caption = "&Apply"
        TabIndex = 3%
    }
}
)";

class ButtonsTest : public ControlsTest {
protected:
    // The base goes first because it resets the session and registers the controls that show()
    // needs. Only the buttons' Click is recorded, so the tests can compare events as a whole.
    void SetUp() override {
        ControlsTest::SetUp();
        show(kDialog);
        for (const char* b : {"cmdOK", "cmdCancel", "cmdApply"}) {
            record(b, "Click");
        }
    }
};

TEST_F(ButtonsTest, EnterAndEscapeReachTheDefaultAndCancelButtons) {
    ASSERT_EQ(form->focusedControl(), &control("txtName"));
    // The focus is in the text box, so both keys have to find their button through the form.
    key(win::VK_RETURN);
    EXPECT_EQ(events, (std::vector<std::string>{"cmdOK.Click"}));
    key(win::VK_ESCAPE);
    EXPECT_EQ(events, (std::vector<std::string>{"cmdOK.Click", "cmdCancel.Click"}));
    // A focused button takes Enter itself.
    control("cmdApply").takeFocus();
    key(win::VK_RETURN);
    EXPECT_EQ(events.back(), "cmdApply.Click");
    // Still 1: the Enter that cmdApply took did not reach the default button as well.
    EXPECT_EQ(count("cmdOK.Click"), 1);
}

TEST_F(ButtonsTest, OnlyOneDefaultButtonAtATime) {
    // Setting Default on one button must clear it on the former one. The focus stays in the text
    // box, so Enter shows which button answers.
    control("cmdApply").let("Default", Variant(true));
    EXPECT_FALSE(control("cmdOK").get("Default").toBool());
    key(win::VK_RETURN);
    EXPECT_EQ(events, (std::vector<std::string>{"cmdApply.Click"}));
}

TEST_F(ButtonsTest, MouseClicksOnlyWhenReleasedOverTheButton) {
    click("cmdCancel", 10, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"cmdCancel.Click"}));
    EXPECT_EQ(form->focusedControl(), &control("cmdCancel"));
    // Pressed, dragged off, released outside: no click.
    user::script::mouseDown(screenPoint("cmdOK", 10, 10));
    // Pumped after each step, so that press, move and release are handled one at a time.
    pump();
    // cmdOK is 1200 twips wide, 80 pixels at 96 dpi, so x = 200 lies well to the right of it.
    user::script::mouseMove(screenPoint("cmdOK", 200, 10));
    pump();
    user::script::mouseUp(screenPoint("cmdOK", 200, 10));
    pump();
    // Counted by name because events still holds the click from the first half.
    EXPECT_EQ(count("cmdOK.Click"), 0);
}

TEST_F(ButtonsTest, SpaceAndAccessKeysClick) {
    control("cmdApply").takeFocus();
    key(win::VK_SPACE);
    EXPECT_EQ(events, (std::vector<std::string>{"cmdApply.Click"}));
    // The focus goes back to the text box, so that Alt+O has to find the button by its caption
    // letter and move the focus there itself.
    control("txtName").takeFocus();
    user::script::pressWithAlt('O');
    pump();
    EXPECT_EQ(events.back(), "cmdOK.Click");
    EXPECT_EQ(form->focusedControl(), &control("cmdOK"));
}

TEST_F(ButtonsTest, DisabledButtonsIgnoreTheMouseAndTheDefaultKey) {
    // cmdOK keeps its Default setting while disabled, so this also shows that Enter does not click
    // it from the text box.
    control("cmdOK").let("Enabled", Variant(false));
    click("cmdOK", 10, 10);
    key(win::VK_RETURN);
    EXPECT_EQ(count("cmdOK.Click"), 0);
}

TEST_F(ButtonsTest, TabWalksTheTabOrder) {
    // Starts at TabIndex 0, the text box, and follows 1 and 2.
    key(win::VK_TAB);
    EXPECT_EQ(form->focusedControl(), &control("cmdOK"));
    key(win::VK_TAB);
    EXPECT_EQ(form->focusedControl(), &control("cmdCancel"));
}

// One menu serves both ways of opening it: Alt+F through the mark in &File, and PopupMenu by its
// name.
const char* const kMenuAndButton = R"(form frmMenus {
    Width = 6000&
    Height = 4000&
    menu mnuFile {
        Caption = "&File"
        menu mnuNew {
            Caption = "&New"
        }
    }
    control VB.CommandButton cmdGo {
        Left = 3600&
        Top = 1200&
        Width = 1200&
        Height = 400&
        Caption = "Go"
    }
}
)";

// A click on a button made while a menu is open, or in the same breath as the Escape that
// closes it, clicks the button; the form sees nothing of it.
TEST_F(ControlsTest, AClickRightAfterEscapeClosedAMenuReachesTheButton) {
    show(kMenuAndButton);
    record("cmdGo", "Click");
    // The form's and the menu item's events are recorded too, so a click that goes astray spoils
    // the comparison with cmdGo.Click alone.
    record("frmMenus", "Click");
    record("frmMenus", "MouseDown");
    record("mnuNew", "Click");
    const win::POINT go = screenPoint("cmdGo", 10, 10);
    struct Case {
        const char* name;
        bool popup; // PopupMenu, else the menu bar by Alt+F
        std::vector<win::UINT> keys;
    };
    // On the menu bar the first Escape closes the popup but leaves the bar active, and the second
    // leaves the bar. The click is tried after each.
    for (const Case& c : {Case{"bar popup, Escape once", false, {win::VK_ESCAPE}},
                          Case{"bar popup, Escape twice", false, {win::VK_ESCAPE, win::VK_ESCAPE}},
                          Case{"PopupMenu, Escape", true, {win::VK_ESCAPE}}}) {
        events.clear();
        bool open = false;
        bool stepped = false;
        // An open menu runs a message loop of its own, so the input has to come from the idle
        // handler inside it. The handler acts once per case and queues the Escapes and the click
        // together, with no pump between them; later calls return false.
        auto previous = user::setIdleHandler([&] {
            if (stepped) {
                return false;
            }
            stepped = true;
            // Noted so that the case fails if no menu was open when the input was sent, since the
            // click would then prove nothing.
            open = user::menuLoopActive();
            for (win::UINT vk : c.keys) {
                user::script::press(vk);
            }
            user::script::click(go);
            return true;
        });
        if (c.popup) {
            form->popupMenu(*form->menu("mnuFile"));
        } else {
            user::script::pressWithAlt('F');
        }
        pump();
        // The handler refers to locals of this pass, so the former one is put back before they go
        // out of scope.
        user::setIdleHandler(previous);
        EXPECT_TRUE(open) << c.name;
        EXPECT_EQ(events, std::vector<std::string>{"cmdGo.Click"}) << c.name;
    }
}

// There are two groups: optA and optB directly on the form, optC and optD inside the frame, each
// with its first option chosen. chkBold is given no Value and starts at 0.
const char* kToggles = R"(form frmToggles {
    Width = 6000&
    Height = 4000&
    control VB.CheckBox chkBold {
        Left = 120&
        Top = 120&
        Width = 1800&
        Height = 300&
        Caption = "&Bold"
    }
    control VB.OptionButton optA {
        Left = 120&
        Top = 600&
        Width = 1800&
        Height = 300&
        Caption = "A"
        Value = True
    }
    control VB.OptionButton optB {
        Left = 120&
        Top = 900&
        Width = 1800&
        Height = 300&
        Caption = "B"
    }
    control VB.Frame fraMore {
        Left = 2400&
        Top = 600&
        Width = 2400&
        Height = 1500&
        Caption = "More"
        control VB.OptionButton optC {
            Left = 120&
            Top = 300&
            Width = 1800&
            Height = 300&
            Caption = "C"
            Value = True
        }
        control VB.OptionButton optD {
            Left = 120&
            Top = 700&
            Width = 1800&
            Height = 300&
            Caption = "D"
        }
    }
}
)";

TEST_F(ControlsTest, CheckBoxCyclesAndRaisesClickOnEveryChange) {
    show(kToggles);
    record("chkBold", "Click");
    auto value = [&] { return control("chkBold").get("Value").toInteger(); };
    click("chkBold", 5, 8);
    EXPECT_EQ(value(), 1);
    key(win::VK_SPACE);
    EXPECT_EQ(value(), 0);
    control("chkBold").let("Value", Variant(int16_t(2)));
    click("chkBold", 5, 8); // a click on a greyed box checks it
    EXPECT_EQ(value(), 1);
    control("chkBold").let("Value", Variant(int16_t(1))); // no change, no Click
    // The four are the mouse click, Space, the assignment of 2 and the second mouse click. A
    // change made by the program counts like one made by the user.
    EXPECT_EQ(count("chkBold.Click"), 4);
    // The property accepts 0 to 2 and raises an error for 3.
    EXPECT_THROW(control("chkBold").let("Value", Variant(int16_t(3))), win::RuntimeError);
}

TEST_F(ControlsTest, OptionButtonsAreExclusiveWithinTheirContainer) {
    show(kToggles);
    // Recording starts once the form is loaded, so anything the initial values raise is left out.
    for (const char* o : {"optA", "optB", "optC", "optD"}) {
        record(o, "Click");
    }
    auto on = [&](const char* n) { return control(n).get("Value").toBool(); };
    ASSERT_TRUE(on("optA"));
    ASSERT_TRUE(on("optC"));
    click("optB", 5, 8);
    EXPECT_TRUE(on("optB"));
    EXPECT_FALSE(on("optA"));
    EXPECT_TRUE(on("optC")); // the frame's group is apart
    // An assignment by the program clears optC just as a click would.
    control("optD").let("Value", Variant(true));
    EXPECT_FALSE(on("optC"));
    EXPECT_TRUE(on("optB"));
    // optA and optC were cleared along the way and raised no Click.
    EXPECT_EQ(events, (std::vector<std::string>{"optB.Click", "optD.Click"}));
    // Alt+B reaches the check box's caption letter.
    control("optB").takeFocus();
    // optB's caption is a plain B without a mark, so the letter belongs to &Bold alone even while
    // optB has the focus.
    user::script::pressWithAlt('B');
    pump();
    EXPECT_EQ(control("chkBold").get("Value").toInteger(), 1);
}

// The three controls lie one below another without overlapping, so each click in the tests is
// aimed at just one of them.
const char* const kWindowless = R"(form frmWindowless {
    ScaleMode = 3%
    control VB.Label lblHint {
        Left = 300&
        Top = 300&
        Width = 1500&
        Height = 300&
        Caption = "Hint"
    }
    control VB.Shape shpBack {
        Left = 300&
        Top = 1200&
        Width = 1500&
        Height = 600&
    }
    control VB.CommandButton cmdGo {
        Left = 300&
        Top = 2400&
        Caption = "Go"
    }
})";

TEST_F(ControlsTest, WindowlessLabelsTakeClicksAndShapesLetThemThrough) {
    show(kWindowless);
    record("lblHint", "Click");
    record("lblHint", "MouseDown");
    record("frmWindowless", "Click");
    // The label keeps its click from the form. The shape takes none, so the second click lands on
    // the form behind it.
    click("lblHint", 5, 5);
    click("shpBack", 5, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"lblHint.MouseDown", "lblHint.Click",
                                                "frmWindowless.Click"}));
}

TEST_F(ControlsTest, AtDesignTimeAClickChoosesTheControlAndDoesNothingElse) {
    // Passing false loads the form in design mode.
    show(kWindowless, false);
    std::vector<std::string> chosen;
    form->setDesignSelectHandler([&](const std::string& name, int32_t) { chosen.push_back(name); });
    record("cmdGo", "Click");
    record("lblHint", "Click");
    click("cmdGo", 5, 5);
    click("lblHint", 5, 5);
    // The shape lets clicks through at run time, but here it is chosen like the others.
    click("shpBack", 5, 5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(chosen, (std::vector<std::string>{"cmdGo", "lblHint", "shpBack"}));
}

TEST_F(ControlsTest, AccessKeysWorkWhileTheFormItselfHasTheFocus) {
    show(kWindowless);
    // The form text has a plain Go, so the mark set now must be enough to make G an access key.
    control("cmdGo").let("Caption", Variant("&Go"));
    record("cmdGo", "Click");
    // The focus goes to the form's own window, so no control has it when the key arrives.
    win::SetFocus(form->hwnd());
    pump();
    user::script::pressWithAlt('G');
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"cmdGo.Click"}));
}

} // namespace
} // namespace controlstest

// Text boxes (Change, the KeyPress filter, MaxLength, Locked, selection), timers on the virtual
// clock, and scroll bar limits and steps.

#include "forms/controls/tests/ControlsTestSupport.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

namespace controlstest {
namespace {

using container::Variant;

// Exercises a text box, two scroll bars and a timer on one shown form, through simulated keys and
// mouse, property assignments and a virtual clock. The fixture shows the form, records the events
// and gives txtIn the focus, so typed keys go there until a test moves the focus. Input and
// elapsed time take effect as messages are pumped, after which the tests compare property values
// and event counts. Both build up within a test, so the order of the steps matters.
const char* kForm = R"(form frmEdit {
    Width = 6000&
    Height = 5000&
    control VB.TextBox txtIn {
        Left = 120&
        Top = 120&
        Width = 3000&
        Height = 300&
    }
    control VB.HScrollBar hsbLevel {
        Left = 120&
        Top = 600&
        Width = 3000&
        Height = 255&
        Min = 0%
        Max = 10%
        SmallChange = 1%
        LargeChange = 4%
    }
    control VB.VScrollBar vsbBack {
        Left = 3600&
        Top = 120&
        Width = 255&
        Height = 3000&
        Min = 100%
        Max = 0%
        Value = 100%
    }
    control VB.Timer tmrTick {
        Left = 4200&
        Top = 120&
        Interval = 100&
    }
}
)";

class EditTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        show(kForm);
        record("txtIn", "Change");
        record("hsbLevel", "Change");
        record("hsbLevel", "Scroll");
        record("vsbBack", "Change");
        record("tmrTick", "Timer");
        control("txtIn").takeFocus();
    }
    std::string text() { return control("txtIn").get("Text").toString(); }
    int16_t level() { return control("hsbLevel").get("Value").toInteger(); }
};

TEST_F(EditTest, TypingChangesTheTextAndKeyPressCanDropKeys) {
    // Digits are dropped by the handler; everything else goes in.
    form->on("txtIn", "KeyPress", [](forms::EventArgs& e) {
        // The handler can write to its argument, and a key code of 0 cancels the key before it
        // reaches the text. Of "ab12c" only three keys get through, hence three Change events.
        int16_t k = e[0].toInteger();
        if (k >= '0' && k <= '9') {
            e[0] = Variant(int16_t(0));
        }
    });
    type("ab12c");
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(count("txtIn.Change"), 3);
    key(win::VK_BACK);
    EXPECT_EQ(text(), "ab");
    key(win::VK_HOME);
    type("x");
    EXPECT_EQ(text(), "xab");
    EXPECT_EQ(control("txtIn").get("SelStart").toLong(), 1);
    control("txtIn").let("Text", Variant("set"));
    control("txtIn").let("Text", Variant("set")); // unchanged: no Change
    // Three letters, the Backspace, the "x" and the first assignment of "set" make six.
    EXPECT_EQ(count("txtIn.Change"), 6);
}

TEST_F(EditTest, MaxLengthLockedAndSelection) {
    control("txtIn").let("MaxLength", Variant(int32_t(3)));
    type("abcdef");
    EXPECT_EQ(text(), "abc");
    control("txtIn").let("SelStart", Variant(int32_t(1)));
    control("txtIn").let("SelLength", Variant(int32_t(9))); // clamped to the text
    EXPECT_EQ(control("txtIn").get("SelLength").toLong(), 2);
    EXPECT_EQ(control("txtIn").get("SelText").toString(), "bc");
    // The text is already at its limit of 3, but the typed letter replaces two selected ones, so
    // it fits and leaves "az".
    type("z"); // replaces the selection
    EXPECT_EQ(text(), "az");
    control("txtIn").let("Locked", Variant(true));
    // With two of three characters used there is room for "q", so it is Locked and not MaxLength
    // that keeps it out.
    type("q");
    key(win::VK_BACK);
    EXPECT_EQ(text(), "az");
    EXPECT_THROW(control("txtIn").let("MaxLength", Variant(int32_t(-1))), win::RuntimeError);
}

TEST_F(EditTest, TimerFiresOnTheVirtualClockWhileEnabled) {
    for (int i = 0; i < 3; ++i) {
        // Sleep moves the virtual clock on by exactly one Interval, and pumping after each step
        // delivers that tick before the next is due.
        win::Sleep(100);
        pump();
    }
    EXPECT_EQ(count("tmrTick.Timer"), 3);
    control("tmrTick").let("Enabled", Variant(false));
    win::Sleep(500);
    pump();
    EXPECT_EQ(count("tmrTick.Timer"), 3);
    control("tmrTick").let("Enabled", Variant(true));
    // An Interval of 0 stops the timer even while Enabled is True. No time passes between these
    // two lines, so the old Interval of 100 cannot fire.
    control("tmrTick").let("Interval", Variant(int32_t(0)));
    win::Sleep(500);
    pump();
    EXPECT_EQ(count("tmrTick.Timer"), 3);
    EXPECT_THROW(control("tmrTick").let("Interval", Variant(int32_t(-5))), win::RuntimeError);
}

TEST_F(EditTest, ScrollBarsStayWithinTheirLimits) {
    struct Case {
        const char* what;
        int x;
        int16_t expect;
    };
    // 200 pixels long, 17-pixel arrows: left arrow, right track (page), right arrow.
    const Case cases[] = {{"left arrow at Min", 5, 0},     {"track pages by LargeChange", 150, 4},
                          {"right arrow", 195, 5},         {"track again", 190 - 20, 9},
                          {"track stops at Max", 178, 10}, {"arrow at Max", 195, 10}};
    // Each click starts from the value the last one left: 0, 4, 5, 9, then 13 cut to 10, then 10.
    // Track clicks must land to the right of the thumb, which moves along with the value. The
    // first and last clicks change nothing, which leaves four Change events.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click("hsbLevel", c.x, 8);
        EXPECT_EQ(level(), c.expect);
    }
    EXPECT_EQ(count("hsbLevel.Change"), 4);
    for (int16_t bad : {int16_t(-1), int16_t(11)}) {
        try {
            // Assigning a value just outside 0 to 10 is an error, whereas clicks stop at the
            // limit.
            control("hsbLevel").let("Value", Variant(bad));
            ADD_FAILURE() << bad;
        } catch (const win::RuntimeError& e) {
            EXPECT_EQ(e.number(), win::err::InvalidPropertyValue);
        }
    }
    // Min above Max: Down still moves toward Max.
    control("vsbBack").takeFocus();
    key(win::VK_DOWN);
    EXPECT_EQ(control("vsbBack").get("Value").toInteger(), 99);
    control("hsbLevel").let("Max", Variant(int16_t(5))); // the value follows a lowered Max
    EXPECT_EQ(level(), 5);
}

TEST_F(EditTest, DraggingTheThumbScrollsThenChangesOnce) {
    win::POINT start = screenPoint("hsbLevel", 17 + 5, 8);
    user::script::mouseDown(start);
    pump();
    user::script::mouseMove({start.x + 60, start.y});
    // Each move is pumped separately so that it is handled as its own step of the drag. Scroll
    // follows the moves, while Change waits for the button to be released.
    pump();
    user::script::mouseMove({start.x + 120, start.y});
    pump();
    user::script::mouseUp({start.x + 120, start.y});
    pump();
    EXPECT_GT(level(), 0);
    EXPECT_GE(count("hsbLevel.Scroll"), 2);
    EXPECT_EQ(count("hsbLevel.Change"), 1);
}

} // namespace
} // namespace controlstest

/*
 * Tests a bevelled panel control by painting it into small bitmaps and by running it on loaded
 * forms under a headless user session. The painting tests build a panel directly, draw it and
 * compare pixel rows or the box around the caption's ink. The form tests parse form text, load and
 * show it, then send scripted clicks and keys and look at the events, focus and saved text that
 * result. The headless session and the FORMWORK_SCALE variable are shared by the whole process, so
 * the fixture resets both around the tests. Messages must be pumped after a form is shown and
 * after scripted input, before a result is checked.
 */
#include "container/ClassRegistry.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "kit/testkit/TinyBitmap.h"
#include "outside/panel/ThreedPanel.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/Screenshots.h"
#include "platform/user/User.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using container::Variant;
using outside::ThreedPanel;

class PanelTest : public ::testing::Test {
protected:
    // The session is reset before anything creates a window, and the classes are registered here
    // because the form texts name them, such as Threed.SSPanel and VB.Label.
    void SetUp() override {
        user::resetHeadlessSession({1024, 768});
        forms::controls::registerIntrinsicControls();
        container::registerStaticClass(ThreedPanel::classInfo());
    }
    // The variable is cleared here as well as in the bevel test, since an exception halfway
    // through that test would otherwise leave its scale in force for later tests.
    void TearDown() override {
        unsetenv("FORMWORK_SCALE");
        user::resetHeadlessSession({1024, 768});
    }

    // The defaults go in first and the listed values are laid over them in order, so a test names
    // only what it changes. A refused value throws out of this helper.
    static std::shared_ptr<ThreedPanel> panel(std::vector<std::pair<const char*, Variant>> props) {
        auto p = std::make_shared<ThreedPanel>();
        p->initProperties();
        for (auto& [name, value] : props) {
            p->let(name, value);
        }
        return p;
    }
    // Legend: L light, S shadow, F face (the default BackColor), K black.
    static std::string row(const testkit::TinyBitmap& b, int y) {
        // Letters and colours pair by position, so the two lists must keep the same order. The
        // system colours are looked up at each call rather than written as constants.
        return b.row(y, "LSFK",
                     {win::GetSysColor(win::COLOR_BTNHIGHLIGHT),
                      win::GetSysColor(win::COLOR_BTNSHADOW), win::translateOleColor(0x8000000F),
                      win::RGB(0, 0, 0)});
    }
};

TEST_F(PanelTest, BevelsSitAtExactPixels) {
    struct Case {
        const char* name;
        // Goes into FORMWORK_SCALE as text.
        const char* scale;
        std::vector<std::pair<const char*, Variant>> props;
        const char* left;  // middle row, x 0 to 9
        const char* right; // middle row, x 30 to 39
    };
    // The strings read from the outside in on the left and towards the outside on the right. In
    // the second case the inset outer bevel gives SS, the border of 3 gives FFF and the raised
    // inner bevel LL; the right side mirrors this with light and shadow exchanged. In the last
    // case a bevel of 1 and a border of 2 become 2 and 4 pixels. An outline takes one pixel at the
    // very edge and moves the bevel inwards, hence KL.
    const std::vector<Case> cases = {
        {"default: raised, 1 pixel", "1", {}, "LFFFFFFFFF", "FFFFFFFFFS"},
        {"inset outer, raised inner, 2 wide, 3 apart",
         "1",
         {{"BevelOuter", Variant(int16_t(1))},
          {"BevelInner", Variant(int16_t(2))},
          {"BevelWidth", Variant(int16_t(2))},
          {"BorderWidth", Variant(int16_t(3))}},
         "SSFFFLLFFF",
         "FFFSSFFFLL"},
        {"outline, black shadow",
         "1",
         {{"Outline", Variant(true)}, {"ShadowColor", Variant(int16_t(1))}},
         "KLFFFFFFFF",
         "FFFFFFFFKK"},
        {"no bevels", "1", {{"BevelOuter", Variant(int16_t(0))}}, "FFFFFFFFFF", "FFFFFFFFFF"},
        {"scale 2 doubles widths",
         "2",
         {{"BevelInner", Variant(int16_t(1))}, {"BorderWidth", Variant(int16_t(2))}},
         "LLFFFFSSFF",
         "FFLLFFFFSS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale is set before the panel is made, so it holds for both its creation and its
        // painting; the last argument replaces the value from the previous case.
        setenv("FORMWORK_SCALE", c.scale, 1);
        auto p = panel(c.props);
        // The fill matches no colour in the legend, so a pixel that paint leaves untouched cannot
        // pass for face.
        testkit::TinyBitmap b(40, 30, win::RGB(1, 2, 3));
        p->paint(b.dc, {0, 0, 40, 30});
        // Row 15 is half the height. The deepest bevels here reach 8 pixels in (2 + 4 + 2 at scale
        // 2), so this row crosses only the left and right edges.
        const std::string middle = row(b, 15);
        EXPECT_EQ(middle.substr(0, 10), c.left);
        EXPECT_EQ(middle.substr(30), c.right);
    }
    // The corners where the two colours meet belong to the dark side of a raised bevel.
    unsetenv("FORMWORK_SCALE");
    auto p = panel({});
    testkit::TinyBitmap b(40, 30);
    p->paint(b.dc, {0, 0, 40, 30});
    // The top row is light up to x 38 and turns to shadow at x 39; the bottom row is shadow from x
    // 0.
    EXPECT_EQ(row(b, 0), std::string(39, 'L') + "S");
    EXPECT_EQ(row(b, 29), std::string(40, 'S'));
}

// The box around the caption's ink (pixels much redder than grey).
win::RECT inkBox(const testkit::TinyBitmap& b) {
    // The box starts inside out, so the first ink pixel sets all four sides. Right and bottom are
    // exclusive. With no ink the right stays at -1, below the left, which is how callers recognise
    // an empty result.
    win::RECT box{b.width(), b.height(), -1, -1};
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            win::COLORREF c = b.at(x, y);
            // A grey has equal red and green and can never pass, whatever its brightness; pure red
            // passes with 255 against 60.
            if (int(win::GetRValue(c)) > int(win::GetGValue(c)) + 60) {
                box = {std::min<int>(box.left, x), std::min<int>(box.top, y),
                       std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

TEST_F(PanelTest, CaptionFollowsItsAlignment) {
    constexpr int W = 160, H = 80;
    for (int16_t a = 0; a <= 8; ++a) {
        SCOPED_TRACE("Alignment " + std::to_string(a));
        auto p = panel({{"Caption", Variant(std::string("Month"))},
                        {"Alignment", Variant(a)},
                        {"ForeColor", Variant(int32_t(win::RGB(255, 0, 0)))}});
        testkit::TinyBitmap b(W, H);
        p->paint(b.dc, {0, 0, W, H});
        const win::RECT ink = inkBox(b);
        // This must stop the test: an empty box has its centre at (160 - 1) / 2 = 79 and (80 - 1)
        // / 2 = 39, which would satisfy the centred checks with nothing drawn.
        ASSERT_GT(ink.right, ink.left) << "no caption drawn";
        // The value counts down a column first: the quotient gives left, right, centre and the
        // remainder top, middle, bottom. So 5 is column 1, row 2, the bottom right, and 7 is the
        // centre of the panel.
        const int column = a / 3, rowOf = a % 3;
        const int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
        // Inside the 1-pixel bevel and the 2-pixel margin, text starts at x 3.
        if (column == 0) {
            EXPECT_LE(ink.left, 5);
        } else if (column == 1) {
            // The mirrored text edge is at 160 - 3 = 157, and the limit of 154 allows for the
            // blank space a glyph may have at its side.
            EXPECT_GE(ink.right, W - 6);
        } else {
            EXPECT_NEAR(cx, W / 2, 2);
        }
        if (rowOf == 0) {
            // The vertical limits are looser than the horizontal ones because a line of text has
            // blank space above its letters, and "Month" has no descender to reach the bottom of
            // the line.
            EXPECT_LE(ink.top, 9);
        } else if (rowOf == 2) {
            EXPECT_GE(ink.bottom, H - 7);
        } else {
            // For the same reason the ink's centre need not be the line's centre, so four pixels
            // are allowed.
            EXPECT_NEAR(cy, H / 2, 4);
        }
    }
}

TEST_F(PanelTest, CaptionLinesStackAndDisabledTextIsGrey) {
    // The year panel of a calendar writes one letter a line.
    auto p = panel({{"Caption", Variant(std::string("Y\ne\na\nr"))},
                    {"ForeColor", Variant(int32_t(win::RGB(255, 0, 0)))}});
    testkit::TinyBitmap b(40, 120);
    p->paint(b.dc, {0, 0, 40, 120});
    const win::RECT ink = inkBox(b);
    // Four stacked letters make a narrow, tall box; the same letters on one line would be wider
    // than high.
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));

    p->setEnabled(false);
    // This paints over the same bitmap, so the background must also cover the red ink of the first
    // pass for the box to come out empty.
    p->paint(b.dc, {0, 0, 40, 120});
    const win::RECT none = inkBox(b);
    EXPECT_LE(none.right, none.left);
}

TEST_F(PanelTest, PropertiesRefuseValuesOutOfRangeAndPersistByName) {
    auto p = panel({});
    const std::vector<std::pair<const char*, int>> refused = {
        {"Alignment", 9},   {"Alignment", -1},   {"BevelOuter", 3},  {"BevelInner", -1},
        {"BevelWidth", 31}, {"BorderWidth", -1}, {"ShadowColor", 2}, {"Font3D", 5}};
    for (auto [name, value] : refused) {
        try {
            p->let(name, Variant(int16_t(value)));
            // This records a failure without leaving the loop, so one run reports each value that
            // was wrongly accepted.
            ADD_FAILURE() << name << " = " << value << " accepted";
        } catch (const win::RuntimeError& e) {
            EXPECT_EQ(e.number(), win::err::InvalidPropertyValue) << name;
        }
    }

    // The panel has just refused eight values. An empty bag shows both that defaults are not
    // written and that no refused value was kept.
    container::PropertyBag untouched;
    p->writeProperties(untouched);
    EXPECT_TRUE(untouched.entries().empty());

    auto q = panel({{"Caption", Variant(std::string("&Month"))},
                    {"Alignment", Variant(int16_t(1))},
                    {"BevelInner", Variant(int16_t(1))},
                    {"BevelWidth", Variant(int16_t(2))},
                    {"Outline", Variant(true)},
                    {"Font3D", Variant(int16_t(3))},
                    {"BackColor", Variant(int32_t(0xC0C0C0))}});
    container::PropertyBag bag;
    q->writeProperties(bag);
    // This panel never had initProperties called, and BevelOuter, BorderWidth and ShadowColor were
    // left at their defaults in the saved one. Reading has to supply those itself for the
    // comparison below to hold.
    auto r = std::make_shared<ThreedPanel>();
    r->readProperties(bag);
    for (const char* name : {"Caption", "Alignment", "BevelOuter", "BevelInner", "BevelWidth",
                             "BorderWidth", "Outline", "ShadowColor", "Font3D", "BackColor"}) {
        EXPECT_EQ(r->get(name), q->get(name)) << name;
    }

    // Saved values that do not convert or are out of range load as the defaults.
    container::PropertyBag bad;
    bad.put("BevelWidth", Variant(int32_t(99)));
    bad.put("Alignment", Variant(std::string("middle")));
    bad.put("Caption", Variant(std::string("kept")));
    // The same panel is read again while it holds BevelWidth 2 and Alignment 1 from the first bag,
    // so the defaults expected below show that a bad value resets the property instead of leaving
    // the old one.
    r->readProperties(bad);
    EXPECT_EQ(r->look().bevelWidth, 1);
    EXPECT_EQ(r->look().alignment, int16_t(outside::PanelAlignment::CenterMiddle));
    EXPECT_EQ(r->look().caption, "kept");
    container::PropertyBag back;
    r->writeProperties(back);
    // The panel draws with width 1 but writes back the 99 it was given, so loading and saving a
    // form does not lose the stored value.
    EXPECT_EQ(back.read("BevelWidth").toLong(), 99);
}

// Positions are in twips, 15 to a pixel: a Left of 600 is 40 pixels and a Width of 4500 is 300.
// With no border and a position of 0, 0, pixels on the form are also pixels on the screen.
constexpr const char* kForm = R"(# Formwork form 1
form frmPanel {
    Caption = "Panel"
    BorderStyle = 0%
    Left = 0&
    Top = 0&
    Width = 6000&
    Height = 3000&
    control Threed.SSPanel pnlMonth {
        Left = 600&
        Top = 300&
        Width = 4500&
        Height = 750&
        Caption = "&Month"
        BevelWidth = 2%
        control VB.CommandButton cmdUp {
            Left = 3900&
            Top = 150&
            Width = 450&
            Height = 450&
            Caption = "+"
        }
    }
}
)";

// A label and an image the panel holds draw in the panel's window and take their own clicks;
// the rest of the panel is the panel's.
TEST_F(PanelTest, LabelsAndImagesItHoldsTakeTheirOwnClicks) {
    auto form = forms::loadForm(forms::parseFormFile(R"(# Formwork form 1
form frmPanel {
    BorderStyle = 0%
    Left = 0&
    Top = 0&
    Width = 6000&
    Height = 3000&
    control Threed.SSPanel pnlDay {
        Left = 600&
        Top = 300&
        Width = 4500&
        Height = 1500&
        control VB.Label lblDay {
            Left = 150&
            Top = 150&
            Width = 1500&
            Height = 450&
            Caption = "Monday"
        }
        control VB.Label lblOff {
            Left = 1800&
            Top = 150&
            Width = 1500&
            Height = 450&
            Caption = "Off"
            Enabled = False
        }
    }
}
)"));
    std::vector<std::string> events;
    for (const char* control : {"lblDay", "lblOff", "pnlDay", "frmPanel"}) {
        for (const char* event : {"Click", "MouseDown"}) {
            // The loop's event name is captured by value because it is gone once the iteration
            // ends, while the control's name comes from the event itself and so tells who really
            // raised it.
            form->on(control, event, [&events, event](forms::EventArgs& e) {
                events.push_back(e.control + "." + event);
            });
        }
    }
    form->show();
    user::pumpPendingMessages();
    // The panel at (40, 20) in pixels; the labels at (10, 10) and (120, 10) inside it.
    for (auto [x, y, who] : {std::tuple{60, 40, "lblDay"}, std::tuple{170, 40, "pnlDay"},
                             std::tuple{200, 100, "pnlDay"}}) {
        // On the screen lblDay covers x 50 to 149 and lblOff x 160 to 259, both y 30 to 59. The
        // second point is therefore on the disabled label, whose click must go to the panel, and
        // the third lies below both labels.
        events.clear();
        user::script::click({x, y});
        user::pumpPendingMessages();
        // Comparing the whole list checks the order and also that no second control saw the click.
        EXPECT_EQ(events, (std::vector<std::string>{std::string(who) + ".MouseDown",
                                                    std::string(who) + ".Click"}))
            << x << "," << y;
    }
}

TEST_F(PanelTest, OnAFormItHoldsButtonsWhoseClicksReachTheProgram) {
    auto form = forms::loadForm(forms::parseFormFile(kForm));
    std::vector<std::string> events;
    for (const char* control : {"cmdUp", "pnlMonth", "frmPanel"}) {
        form->on(control, "Click", [&](forms::EventArgs& e) { events.push_back(e.control); });
    }
    form->show();
    user::pumpPendingMessages();

    forms::ComponentSite* site = form->component("pnlMonth");
    forms::IntrinsicControl* button = form->intrinsic("cmdUp");
    ASSERT_NE(site, nullptr);
    ASSERT_NE(button, nullptr);
    // The button's window is a child of the panel's window, not of the form's, and to the program
    // its container is the panel's extender.
    EXPECT_EQ(win::GetParent(button->hwnd()), site->hwnd());
    EXPECT_EQ(button->containerObject(), site->extender());

    // The panel at (40, 20), 300 by 50 pixels; the button at (260, 10) inside it.
    auto screen = user::captureScreen();
    auto colour = [&](int x, int y) {
        // The screen holds 0xAARRGGBB and the colours compared with it are 0x00BBGGRR, so the
        // channels are taken apart and reassembled: 0xFFC08040 becomes 0x004080C0.
        uint32_t argb = screen->at(x, y);
        return win::RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    };
    const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    // The panel covers x 40 to 339, so a BevelWidth of 2 lights 40 and 41 and shades 338 and 339;
    // x 42 is the first pixel past the bevel. The button ends at x 329 and does not touch these
    // points.
    EXPECT_EQ(colour(40, 40), light);
    EXPECT_EQ(colour(41, 40), light);
    EXPECT_EQ(colour(339, 40), shadow);
    EXPECT_EQ(colour(338, 40), shadow);
    EXPECT_NE(colour(42, 40), light);

    for (auto [x, y, who] : {std::tuple{315, 45, "cmdUp"}, std::tuple{100, 45, "pnlMonth"},
                             std::tuple{20, 150, "frmPanel"}}) {
        // The points are the middle of the button, the panel to the left of it, and bare form
        // below the panel's last row at y 69.
        events.clear();
        user::script::click({x, y});
        user::pumpPendingMessages();
        EXPECT_EQ(events, std::vector<std::string>{who}) << x << "," << y;
    }

    // Alt+M, the caption's letter, moves the focus to the button it holds.
    win::SetFocus(form->hwnd());
    // The focus was moved to the form first because the click on cmdUp may have left it there, and
    // the check would then pass without the key doing anything.
    user::script::pressWithAlt('M');
    user::pumpPendingMessages();
    EXPECT_EQ(win::GetFocus(), button->hwnd());

    // Saved, the button stays inside the panel.
    const std::string saved = forms::writeFormFile(forms::saveForm(*form));
    auto again = forms::loadForm(forms::parseFormFile(saved));
    ASSERT_NE(again->intrinsic("cmdUp"), nullptr);
    EXPECT_EQ(again->intrinsic("cmdUp")->containerSite(), again->component("pnlMonth"));
    // The second save is compared with the first, not with kForm, whose layout and choice of
    // written properties need not match what saving produces.
    EXPECT_EQ(forms::writeFormFile(forms::saveForm(*again)), saved);
}

// Option buttons on the form, in a panel, in a second panel and in a frame: four groups.
constexpr const char* kGroups = R"(# Formwork form 1
form frmGroups {
    BorderStyle = 0%
    Left = 0&
    Top = 0&
    Width = 9000&
    Height = 4500&
    control VB.OptionButton optA {
        Left = 120&
        Top = 120&
        Width = 1200&
        Height = 300&
        Caption = "A"
        TabIndex = 0%
        Value = True
    }
    control VB.OptionButton optB {
        Left = 120&
        Top = 480&
        Width = 1200&
        Height = 300&
        Caption = "B"
        TabIndex = 1%
    }
    control Threed.SSPanel pnlOne {
        Left = 1800&
        Top = 120&
        Width = 2400&
        Height = 1500&
        TabIndex = 2%
        control VB.OptionButton optC {
            Left = 120&
            Top = 120&
            Width = 1200&
            Height = 300&
            Caption = "C"
            TabIndex = 3%
            Value = True
        }
        control VB.OptionButton optD {
            Left = 120&
            Top = 480&
            Width = 1200&
            Height = 300&
            Caption = "D"
            TabIndex = 4%
        }
    }
    control Threed.SSPanel pnlTwo {
        Left = 4500&
        Top = 120&
        Width = 2400&
        Height = 1500&
        TabIndex = 5%
        control VB.OptionButton optE {
            Left = 120&
            Top = 120&
            Width = 1200&
            Height = 300&
            Caption = "E"
            TabIndex = 6%
        }
        control VB.OptionButton optF {
            Left = 120&
            Top = 480&
            Width = 1200&
            Height = 300&
            Caption = "F"
            TabIndex = 7%
        }
    }
    control VB.Frame fraMore {
        Left = 1800&
        Top = 2000&
        Width = 2400&
        Height = 1500&
        Caption = "More"
        TabIndex = 8%
        control VB.OptionButton optG {
            Left = 120&
            Top = 300&
            Width = 1200&
            Height = 300&
            Caption = "G"
            TabIndex = 9%
            Value = True
        }
        control VB.OptionButton optH {
            Left = 120&
            Top = 700&
            Width = 1200&
            Height = 300&
            Caption = "H"
            TabIndex = 10%
        }
    }
}
)";

TEST_F(PanelTest, OptionButtonsInAPanelAreAGroupOfTheirOwn) {
    auto form = forms::loadForm(forms::parseFormFile(kGroups));
    form->show();
    user::pumpPendingMessages();
    // A lambda that returns a value cannot use ASSERT_NE, which returns nothing, so a missing name
    // is reported with EXPECT_NE.
    auto opt = [&](const char* name) {
        forms::IntrinsicControl* c = form->intrinsic(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    };
    const std::vector<const char*> all{"optA", "optB", "optC", "optD",
                                       "optE", "optF", "optG", "optH"};
    // Adding 3 skips "opt", so the result is the letters of the chosen buttons in the order of the
    // list: "ACG" means optA, optC and optG, with none chosen in pnlTwo.
    auto chosen = [&] {
        std::string s;
        for (const char* n : all) {
            s += opt(n)->get("Value").toBool() ? n + 3 : "";
        }
        return s;
    };
    auto clickOn = [&](const char* name) {
        win::RECT r;
        win::GetWindowRect(opt(name)->hwnd(), &r);
        // A button is 80 by 20 pixels, so 5 across and 8 down is inside it.
        user::script::click({r.left + 5, r.top + 8});
        user::pumpPendingMessages();
    };
    auto press = [&](win::UINT vk) {
        user::script::press(vk);
        user::pumpPendingMessages();
    };
    auto focusName = [&] {
        for (const char* n : all) {
            if (win::GetFocus() == opt(n)->hwnd()) {
                return std::string(n);
            }
        }
        return std::string("?");
    };
    // Later expectations build on this state, so the test stops here if it is wrong.
    ASSERT_EQ(chosen(), "ACG");

    // A choice clears only the others of its own container.
    clickOn("optD");
    EXPECT_EQ(chosen(), "ADG");
    clickOn("optB");
    EXPECT_EQ(chosen(), "BDG");
    clickOn("optE");
    // The second panel had no choice yet, so the string gains a letter and loses none.
    EXPECT_EQ(chosen(), "BDEG");
    // Setting Value from code clears the rest of the group just as a click does.
    opt("optC")->let("Value", Variant(true));
    EXPECT_EQ(chosen(), "BCEG");
    clickOn("optH");
    EXPECT_EQ(chosen(), "BCEH");

    // The arrow keys move through the group they start in and wrap inside it.
    opt("optC")->takeFocus();
    user::pumpPendingMessages();
    press(win::VK_DOWN);
    EXPECT_EQ(focusName(), "optD");
    EXPECT_EQ(chosen(), "BDEH");
    // optD is the last of its group, so Down returns to optC instead of going on to pnlTwo, which
    // is next in tab order.
    press(win::VK_DOWN);
    EXPECT_EQ(focusName(), "optC");
    EXPECT_EQ(chosen(), "BCEH");
    press(win::VK_UP);
    EXPECT_EQ(focusName(), "optD");
    opt("optF")->takeFocus();
    user::pumpPendingMessages();
    press(win::VK_RIGHT);
    // Right steps forwards as Down does, and from the last button of pnlTwo it wraps to the first.
    EXPECT_EQ(focusName(), "optE");
    EXPECT_EQ(chosen(), "BDEH");

    // Each group is one Tab stop: its chosen option.
    opt("optB")->takeFocus();
    user::pumpPendingMessages();
    std::vector<std::string> stops;
    // Four presses go once round the form: from optB through the chosen option of each container
    // and back to optB, passing over optA, optC, optF and optG.
    for (int i = 0; i < 4; ++i) {
        press(win::VK_TAB);
        stops.push_back(focusName());
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"optD", "optE", "optH", "optB"}));
}

} // namespace

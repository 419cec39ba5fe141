/*
 * Tests kit::VisibleControl through a small probe control placed on a headless form, once with a
 * window of its own and once drawn on the form's surface. The fixture's host() builds the form,
 * and scripted mouse and key input is queued and then pumped. The probe notes what its handlers
 * receive in calls, while the form's event handlers write to events, so the two paths can be
 * compared. Screen pixels show what was painted. Other tests cover display scale, saved
 * properties, windowless controls sharing one form, and the Tab order.
 */
#include "kit/VisibleControl.h"

#include "container/ClassRegistry.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/runtime/FontObject.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "kit/StockProperties.h"
#include "kit/testkit/TinyBitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/Screenshots.h"
#include "platform/user/User.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using container::Variant;

// A control that paints itself in its BackColor with a ForeColor square at its top-left corner
// and notes what reaches its handlers.
class Probe : public container::Component<Probe, kit::VisibleControl> {
public:
    // The surface is chosen at construction, which lets one class serve both registered names.
    explicit Probe(kit::Surface surface = kit::Surface::Window) { useSurface(surface); }
    static const container::ComponentClass<Probe>& declaration() {
        using container::VarType;
        const std::vector<container::ParamInfo> mouse = {{"Button", VarType::Integer},
                                                         {"Shift", VarType::Integer},
                                                         {"X", VarType::Single},
                                                         {"Y", VarType::Single}};
        // Built once and shared by all probes, so the stock colours given here are the defaults
        // that reading and writing properties compare against. They match kFore and kBack below.
        static const auto d =
            kit::addStockProperties(
                container::ComponentClass<Probe>(
                    {.progId = "Kit.Probe", .className = "Probe", .interfaceName = "_DProbe"}),
                {.foreColor = win::RGB(200, 0, 0), .backColor = win::RGB(0, 0, 200)})
                .event({"Click", -600})
                .event({"MouseDown", -605, mouse})
                .event({"MouseUp", -607, mouse})
                .event({"KeyPress", -603, {{"KeyAscii", VarType::Integer}}});
        return d;
    }
    std::vector<std::string> calls;
    std::vector<win::RECT> areas; // what each paint showed

protected:
    void draw(win::HDC dc, const win::RECT& client) override {
        // Noted before any drawing. The fills below still cover the whole client rectangle, so the
        // test learns the visible part from paintArea() and not from the pixels.
        areas.push_back(paintArea());
        win::HGDIOBJ back = win::CreateSolidBrush(rgb(backColor()));
        win::FillRect(dc, &client, back);
        win::DeleteObject(back);
        win::HGDIOBJ fore = win::CreateSolidBrush(rgb(foreColor()));
        // Right and bottom edges are exclusive, so the square covers pixels 0 to 3 in both
        // directions and pixel (4, 4) already shows the back colour.
        win::RECT corner{0, 0, 4, 4};
        win::FillRect(dc, &corner, fore);
        win::DeleteObject(fore);
    }
    // Positions arrive in pixels from the control's corner, unlike the events, which carry twips.
    // A left press at (10, 5) is noted as "down 1 10,5".
    void onMouseDown(int button, win::POINT p) override {
        calls.push_back("down " + std::to_string(button) + " " + std::to_string(p.x) + "," +
                        std::to_string(p.y));
    }
    void onClick() override { calls.push_back("click"); }
    void onChar(char c) override { calls.push_back(std::string("char ") + c); }
    void onFocus(bool gained) override { calls.push_back(gained ? "focus" : "blur"); }
    void onAccessKey() override { calls.push_back("access"); }
    void userModeChanged(bool runTime) override {
        calls.push_back(runTime ? "run time" : "design time");
    }
    // The ampersand marks P as the access key, which the test presses as Alt+P.
    std::string accessCaption() const override { return "&Probe"; }
    bool takesFocus() const override { return true; }
};

constexpr win::COLORREF kBack = win::RGB(0, 0, 200);
constexpr win::COLORREF kFore = win::RGB(200, 0, 0);

// A form 400 by 300 pixels with one probe at (100, 100), 100 by 50 pixels, shown headless.
class VisibleControlTest : public ::testing::Test {
protected:
    // Starts from an empty 1024 by 768 session, so windows and input of an earlier test cannot
    // leak in. Both probe names must be registered before host() creates a component by name.
    void SetUp() override {
        user::resetHeadlessSession({1024, 768});
        forms::controls::registerIntrinsicControls();
        for (auto [id, surface] : {std::pair{"Kit.Probe", kit::Surface::Window},
                                   std::pair{"Kit.FlatProbe", kit::Surface::Windowless}}) {
            container::ClassInfo info;
            info.progId = id;
            // The surface is captured by value because the function outlives the loop variable.
            info.create = [surface] { return std::make_shared<Probe>(surface); };
            container::registerStaticClass(info);
        }
    }
    void TearDown() override {
        // The form goes first, while the session that holds its window still stands. The scale
        // variable is removed here too, so a test that sets it does not affect the next one.
        form.reset();
        unsetenv("FORMWORK_SCALE");
        user::resetHeadlessSession({1024, 768});
    }

    // Builds and shows a new form with one probe and returns the probe, which stays valid while
    // the form holds it. A further call replaces form and site, so references from the earlier
    // call must not be used. Sizes are twips at 15 to the pixel: 6000 by 4500 gives 400 by 300
    // pixels, and 1500 gives 100.
    Probe& host(const char* progId, bool userMode = true) {
        form = std::make_shared<forms::Form>("frmKit", userMode);
        form->setBorderStyle(forms::BorderStyle::None);
        form->moveTwips(0, 0, 6000, 4500);
        site = &form->addComponent(std::make_unique<forms::ComponentSite>(*form, progId, "probe"));
        site->setBoundsTwips(1500, 1500, 1500, 750);
        site->create(nullptr);
        for (const char* event : {"Click", "MouseDown", "MouseUp", "KeyPress"}) {
            form->on("probe", event, [this](forms::EventArgs& e) {
                // One line per event: its name, then its arguments separated by spaces, such as
                // "MouseDown 1 0 150 75".
                std::string line = e.event;
                for (size_t i = 0; i < e.size(); ++i) {
                    line += " " + e[i].toString();
                }
                events.push_back(line);
            });
        }
        form->on("frmKit", "Click", [this](forms::EventArgs&) { events.push_back("form Click"); });
        form->show();
        // Showing queues messages, so they are run here and the first paint is done before the
        // test looks.
        user::pumpPendingMessages();
        return static_cast<Probe&>(*site->control());
    }
    // Client point of the form to the screen (the form has no frame, so they match).
    void click(int x, int y) {
        user::script::click({x, y});
        user::pumpPendingMessages();
    }
    // The capture holds red in bits 16 to 23 and blue in the lowest byte. Rebuilding the value
    // with win::RGB makes it comparable with a COLORREF.
    static win::COLORREF screenPixel(int x, int y) {
        auto screen = user::captureScreen();
        uint32_t argb = screen->at(x, y);
        return win::RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }

    std::shared_ptr<forms::Form> form;
    forms::ComponentSite* site = nullptr;
    std::vector<std::string> events;
};

// paintArea() must give the invalid part during a window paint, and the full rectangle both on
// first show and when paint() is called directly on another context.
TEST_F(VisibleControlTest, DrawKnowsThePartOfItselfThatThePaintShows) {
    Probe& p = host("Kit.Probe");
    ASSERT_FALSE(p.areas.empty());
    EXPECT_EQ(p.areas.back(), (win::RECT{0, 0, 100, 50}));
    // In the control's own client coordinates, and smaller than the control on all four sides, so
    // a full repaint would fail the comparison.
    const win::RECT part{60, 10, 90, 30};
    win::InvalidateRect(site->hwnd(), &part, 0);
    user::pumpPendingMessages();
    EXPECT_EQ(p.areas.back(), part);
    // Painted elsewhere, the whole of it.
    testkit::TinyBitmap b(100, 50);
    p.paint(b.dc, {0, 0, 100, 50});
    EXPECT_EQ(p.areas.back(), (win::RECT{0, 0, 100, 50}));
}

TEST_F(VisibleControlTest, PaintsItsRectangleOnTheFormInBothSurfaces) {
    for (const char* id : {"Kit.Probe", "Kit.FlatProbe"}) {
        SCOPED_TRACE(id);
        Probe& p = host(id);
        // Only the Window surface has a window handle; the flat probe is drawn on the form and has
        // none.
        EXPECT_EQ(bool(site->hwnd()), p.surface() == kit::Surface::Window);
        EXPECT_EQ(screenPixel(100, 100), kFore); // the square at the control's own origin
        EXPECT_EQ(screenPixel(103, 103), kFore);
        EXPECT_EQ(screenPixel(104, 104), kBack);
        // The last pixel inside: the control starts at (100, 100) and is 100 by 50, so it ends at
        // x 199 and y 149.
        EXPECT_EQ(screenPixel(199, 149), kBack);
        EXPECT_NE(screenPixel(200, 150), kBack); // the form around it
        EXPECT_NE(screenPixel(99, 99), kFore);

        // A stock property write repaints at once the next time messages run.
        p.setBackColor(win::RGB(0, 150, 0));
        user::pumpPendingMessages();
        EXPECT_EQ(screenPixel(150, 120), win::RGB(0, 150, 0));
    }
}

// Both surfaces must give the same events with the same positions. The handler lists differ in one
// entry, the focus that a window gains on a click.
TEST_F(VisibleControlTest, MouseReachesEventsThenHandlersInBothSurfaces) {
    for (const char* id : {"Kit.Probe", "Kit.FlatProbe"}) {
        SCOPED_TRACE(id);
        events.clear();
        Probe& p = host(id);
        // The screen point (110, 105) is (10, 5) inside the control, which at 15 twips to the
        // pixel gives the 150 and 75 expected in the events.
        click(110, 105);
        // X and Y in twips from the control's top-left corner.
        EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1 0 150 75", "MouseUp 1 0 150 75",
                                                    "Click"}));
        std::vector<std::string> expected = {"down 1 10,5", "click"};
        if (p.surface() == kit::Surface::Window) {
            expected.insert(expected.begin(), "focus"); // a click gives it the focus
        }
        EXPECT_EQ(p.calls, expected);

        // Pressed inside, released outside: no Click; the form's own area is the form's.
        events.clear();
        user::script::mouseDown({160, 130}); // away from the last click: not a double click
        user::pumpPendingMessages();
        // The probe keeps the mouse while the button is down, so the release outside still reaches
        // it. It is measured from its own corner: 200 by 150 pixels away, or 3000 by 2250 twips.
        user::script::mouseUp({300, 250});
        user::pumpPendingMessages();
        EXPECT_EQ(events,
                  (std::vector<std::string>{"MouseDown 1 0 900 450", "MouseUp 1 0 3000 2250"}));
        events.clear();
        // The same point, pressed and released there, belongs to the form, which shows that the
        // earlier press no longer holds the mouse.
        click(300, 250);
        EXPECT_EQ(events, (std::vector<std::string>{"form Click"}));

        // Disabled, it takes nothing.
        events.clear();
        p.setEnabled(false);
        // Counted after disabling, so a call made by the change itself would not be taken for one
        // caused by the click.
        const size_t handled = p.calls.size();
        click(110, 105);
        // Whether the form gets a click meant for the disabled control is left open; the test
        // insists just that the probe's own events stay silent.
        std::erase(events, "form Click"); // where the form's window system sends it
        EXPECT_TRUE(events.empty()) << events.front();
        EXPECT_EQ(p.calls.size(), handled);
    }
}
} // namespace

namespace {

// At design time a click must go to the form's selection handler with the control's name, and
// neither events nor handlers may see it.
TEST_F(VisibleControlTest, AtDesignTimeAClickChoosesTheControl) {
    for (const char* id : {"Kit.Probe", "Kit.FlatProbe"}) {
        SCOPED_TRACE(id);
        events.clear();
        Probe& p = host(id, false);
        std::string chosen;
        form->setDesignSelectHandler([&](const std::string& name, int32_t) { chosen = name; });
        click(110, 105);
        EXPECT_EQ(chosen, "probe");
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(p.calls.empty());
        // The change to run time reaches the control.
        form->setUserMode(true);
        // The exact list also proves that the design-time click left no handler call behind.
        EXPECT_EQ(p.calls, (std::vector<std::string>{"run time"}));
    }
}

// A typed key must arrive as an event and as a handler call, and an access key must work while the
// form itself has the focus.
TEST_F(VisibleControlTest, KeysAndAccessKeys) {
    Probe& p = host("Kit.Probe");
    win::SetFocus(site->hwnd());
    user::script::press('Q');
    user::pumpPendingMessages();
    // The Q key without Shift types a lower-case q, whose code is 113.
    EXPECT_EQ(events, (std::vector<std::string>{"KeyPress 113"}));
    EXPECT_EQ(p.calls, (std::vector<std::string>{"focus", "char q"}));

    // Alt+P reaches it from the form, whatever has the focus.
    p.calls.clear();
    win::SetFocus(form->hwnd());
    user::script::pressWithAlt('P');
    user::pumpPendingMessages();
    // Moving the focus to the form gives "blur" first. The probe's onAccessKey() just notes the
    // call, so no "focus" follows.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"blur", "access"}));
}

// The size in twips stays at 1500 by 750 while the pixels grow with the scale. At 1.5 the width is
// 1500 / 15 * 1.5 = 150 pixels, and converting back must give 1500 again.
TEST_F(VisibleControlTest, SizeInPixelsFollowsTheDisplayScale) {
    struct Case {
        const char* scale;
        win::SIZE pixels;
        int one;
        int three;
    };
    for (Case c :
         {Case{"1", {100, 50}, 1, 3}, Case{"1.5", {150, 75}, 2, 5}, Case{"2", {200, 100}, 2, 6}}) {
        SCOPED_TRACE(c.scale);
        setenv("FORMWORK_SCALE", c.scale, 1);
        Probe p(kit::Surface::Window);
        p.setExtentFromContainer(1500, 750);
        EXPECT_EQ(p.pixelSize().cx, c.pixels.cx);
        EXPECT_EQ(p.pixelSize().cy, c.pixels.cy);
        EXPECT_EQ(kit::VisibleControl::scaled(1), c.one);
        EXPECT_EQ(kit::VisibleControl::scaled(3), c.three);
        EXPECT_EQ(kit::VisibleControl::pixelsToTwipsX(c.pixels.cx), 1500);
    }
}

// Follows the stock properties through a full round: nothing is written at the defaults, changed
// values are written by name and read back by a second probe, and unusable values survive unread.
TEST_F(VisibleControlTest, StockPropertiesPersistByNameAndOnlyWhenChanged) {
    auto owned = std::make_shared<Probe>(kit::Surface::Window); // the Font object binds to it
    Probe& p = *owned;
    p.initProperties();
    container::PropertyBag untouched;
    p.writeProperties(untouched);
    EXPECT_TRUE(untouched.entries().empty());

    // The cast keeps the bit pattern in a signed Long, and foreColor() must give the same bits
    // back as unsigned.
    p.let("ForeColor", Variant(int32_t(0x80000008)));
    p.let("Enabled", Variant(false));
    // Through the Font object, as a program writes Panel.Font.Bold = True.
    forms::fontObjectOf(p)->let("Bold", Variant(true));
    p.let("FontSize", Variant(12.0f));
    container::PropertyBag bag;
    p.writeProperties(bag);
    std::vector<std::string> names;
    for (const auto& [name, value] : bag.entries()) {
        names.push_back(name);
    }
    // The order is that of writing the properties out, not of setting them: Bold was set before
    // FontSize yet comes after it.
    EXPECT_EQ(names, (std::vector<std::string>{"ForeColor", "Enabled", "FontSize", "FontBold"}));

    auto ownedQ = std::make_shared<Probe>();
    Probe& q = *ownedQ;
    q.readProperties(bag);
    EXPECT_EQ(q.foreColor(), 0x80000008u);
    EXPECT_FALSE(q.enabled());
    EXPECT_TRUE(q.font().bold);
    EXPECT_EQ(q.font().size, 12.0);
    // BackColor was not in the bag, so reading leaves it at the default.
    EXPECT_EQ(q.backColor(), kBack);

    // Saved values that do not convert or make no font leave the defaults, and go back to the
    // file as they were.
    container::PropertyBag bad;
    bad.put("FontSize", Variant(-4.0f));
    bad.put("ForeColor", Variant(std::string("red")));
    // q still holds the colour and font read before, so these checks show that an unusable value
    // brings back the default and not the earlier value.
    q.readProperties(bad);
    EXPECT_EQ(q.font().size, forms::FontSpec{}.size);
    EXPECT_EQ(q.foreColor(), kFore);
    container::PropertyBag back;
    // The control works with its defaults, but a save returns the original -4 and "red", so
    // opening and saving a form does not lose them.
    q.writeProperties(back);
    EXPECT_EQ(back.read("FontSize").toDouble(), -4.0);
    EXPECT_EQ(back.read("ForeColor").toString(), "red");
    // A direct write is stricter than loading: it raises an error at once. The failure line is
    // reached just when let() returns normally.
    try {
        q.let("FontSize", Variant(0.0f));
        ADD_FAILURE() << "a font size of 0 was accepted";
    } catch (const win::RuntimeError& e) {
        EXPECT_EQ(e.number(), win::err::InvalidPropertyValue);
    }
}

// Windowless controls receive input by hooking the form's window procedure. Whichever of the two
// leaves first, the other must go on working, and the form's own procedure must return after the
// last one has gone.
TEST_F(VisibleControlTest, TwoWindowlessControlsShareTheFormAndLeaveInEitherOrder) {
    for (bool firstLeavesFirst : {true, false}) {
        SCOPED_TRACE(firstLeavesFirst ? "first leaves first" : "second leaves first");
        events.clear();
        // A form without components gives the plain procedure to compare with. The number is read
        // before the temporary form is destroyed at the end of the statement.
        const win::LONG formProc =
            win::GetWindowLongA(std::make_shared<forms::Form>("plain")->hwnd(), win::GWL_WNDPROC);
        host("Kit.FlatProbe");
        EXPECT_NE(win::GetWindowLongA(form->hwnd(), win::GWL_WNDPROC), formProc);
        auto& second = form->addComponent(
            std::make_unique<forms::ComponentSite>(*form, "Kit.FlatProbe", "other"));
        second.setBoundsTwips(4500, 1500, 750, 750); // (300, 100), 50 by 50 pixels
        second.create(nullptr);
        form->on("other", "Click", [this](forms::EventArgs&) { events.push_back("other Click"); });
        user::pumpPendingMessages();
        click(110, 105);
        click(320, 120);
        EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1 0 150 75", "MouseUp 1 0 150 75",
                                                    "Click", "other Click"}));

        forms::ComponentSite& leaving = firstLeavesFirst ? *site : second;
        forms::ComponentSite& staying = firstLeavesFirst ? second : *site;
        // The site object stays with the form after terminate(), so its bounds can still be read
        // below to find the place it left.
        leaving.terminate();
        events.clear();
        click(110, 105);
        click(320, 120);
        const char* stayingClick = firstLeavesFirst ? "other Click" : "Click";
        // One click lands on the control that stayed and the other on the empty place, where the
        // form itself must now get it. Counting is used because the first probe also records mouse
        // events.
        EXPECT_EQ(std::count(events.begin(), events.end(), stayingClick), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "form Click"), 1);
        user::pumpPendingMessages();
        const win::RECT gone = leaving.pixelBounds();
        // Ten pixels in from the corner lies outside the 4-pixel square, so a control that is
        // drawn shows its back colour there.
        EXPECT_NE(screenPixel(gone.left + 10, gone.top + 10), kBack);
        const win::RECT kept = staying.pixelBounds();
        EXPECT_EQ(screenPixel(kept.left + 10, kept.top + 10), kBack);

        staying.terminate();
        EXPECT_EQ(win::GetWindowLongA(form->hwnd(), win::GWL_WNDPROC), formProc);
    }
}

// A component that takes the focus has its place in the form's Tab order among the text boxes;
// TabStop False leaves it out, and the order is saved with the form.
TEST_F(VisibleControlTest, ComponentsTakeTheirPlaceInTheTabOrder) {
    // The probe stands last in the text but has TabIndex 1, so the order followed must come from
    // the index and not from the position in the file.
    const char* text = R"(# Formwork form 1
form frmTabs {
    Width = 6000&
    Height = 4500&
    control VB.TextBox txtFirst {
        Left = 120&
        Top = 120&
        Width = 1200&
        Height = 300&
        TabIndex = 0%
    }
    control VB.TextBox txtLast {
        Left = 120&
        Top = 2400&
        Width = 1200&
        Height = 300&
        TabIndex = 2%
    }
    control Kit.Probe probe {
        Left = 120&
        Top = 600&
        Width = 1200&
        Height = 600&
        TabIndex = 1%
    }
}
)";
    form = forms::loadForm(forms::parseFormFile(text), forms::LoadOptions{true});
    form->show();
    user::pumpPendingMessages();
    // The text boxes are intrinsic controls and are looked up with intrinsic(), so the probe is
    // the form's one component.
    forms::ComponentSite& probe = *form->components().front();
    auto focusName = [&]() -> std::string {
        win::HWND f = win::GetFocus();
        if (f == probe.hwnd()) {
            return "probe";
        }
        for (const char* name : {"txtFirst", "txtLast"}) {
            if (form->intrinsic(name, -1)->hwnd() == f) {
                return name;
            }
        }
        return "?";
    };
    // Shift is held down around the Tab press for the backward direction, and the messages are run
    // before the focus is read.
    auto tab = [&](bool shift) {
        if (shift) {
            user::script::keyDown(win::VK_SHIFT);
        }
        user::script::press(win::VK_TAB);
        if (shift) {
            user::script::keyUp(win::VK_SHIFT);
        }
        user::pumpPendingMessages();
        return focusName();
    };
    EXPECT_EQ(focusName(), "txtFirst");
    std::vector<std::string> forward, backward;
    for (int i = 0; i < 3; ++i) {
        forward.push_back(tab(false));
    }
    for (int i = 0; i < 3; ++i) {
        backward.push_back(tab(true));
    }
    // Starting at txtFirst, three steps go once round and end where they began, so the backward
    // run and the later check both start from txtFirst.
    EXPECT_EQ(forward, (std::vector<std::string>{"probe", "txtLast", "txtFirst"}));
    EXPECT_EQ(backward, (std::vector<std::string>{"txtLast", "probe", "txtFirst"}));

    container::ObjectRef extender = probe.extender();
    EXPECT_EQ(extender->get("TabIndex").toInteger(), 1);
    extender->let("TabStop", Variant(false));
    // With TabStop off, Tab from txtFirst passes over the probe.
    EXPECT_EQ(tab(false), "txtLast");
    // The form has three controls, yet the index 5 is expected in the saved text as given, not
    // reduced to the highest place in use.
    extender->let("TabIndex", Variant(int16_t(5)));
    const std::string saved = forms::writeFormFile(forms::saveForm(*form));
    EXPECT_NE(saved.find("TabIndex = 5%"), std::string::npos) << saved;
    EXPECT_NE(saved.find("TabStop = False"), std::string::npos) << saved;
}

} // namespace

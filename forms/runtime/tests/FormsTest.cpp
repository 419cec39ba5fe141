// Forms end to end on the headless back end: loading and saving form files, the component
// lifecycle, design-time and run-time property errors through the container, default and
// cancel keys, unloading, the Controls collection, menus and message boxes.

#include "container/ClassRegistry.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/ControlsCollection.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/Interaction.h"
#include "forms/runtime/MenuItem.h"
#include "forms/runtime/Screen.h"
#include "forms/runtime/tests/FormsTestSupport.h"
#include "platform/gdi/Screen.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/Clipboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Surfaces.h"
#include "platform/user/User.h"

#include <cmath>
#include <cstdlib>

namespace formstest {
namespace {

using container::Variant;

// Positions and sizes in the file text are twips even though ScaleMode is 3: rec1's Width = 1500&
// reads back as 100 in that scale. Several tests lean on details here, so change it with care:
// five controls counting cmdInner inside picBox, one visible top-level menu, and a Level of 42
// that differs from the recorder's default of 1.
const char* const kSample = R"(# Formwork form 1
form frmTest {
    Caption = "Round trip"
    Left = 1500&
    Top = 1200&
    Width = 6000&
    Height = 4500&
    BorderStyle = 3%
    ScaleMode = 3%
    menu mnuFile {
        Caption = "&File"
        menu mnuOpen {
            Caption = "&Open...\tCtrl+O"
        }
        menu mnuSep {
            Caption = "-"
        }
        menu mnuRecent(0) {
            Caption = "one.txt"
        }
        menu mnuRecent(1) {
            Caption = "two.txt"
            Checked = True
        }
    }
    menu mnuPopup {
        Caption = "Popup"
        Visible = False
        menu mnuCopy {
            Caption = "&Copy"
        }
    }
    control Test.Button cmdOK {
        Left = 300&
        Top = 300&
        Width = 1200&
        Height = 450&
        Caption = "OK"
        Default = True
        TabIndex = 1%
    }
    control Test.Button cmdCancel {
        Left = 1800&
        Top = 300&
        Width = 1200&
        Height = 450&
        Caption = "Cancel"
        Cancel = True
        TabIndex = 2%
    }
    control Test.Panel picBox {
        Left = 300&
        Top = 1000&
        Width = 3000&
        Height = 2000&
        control Test.Button cmdInner(0) {
            Left = 150&
            Top = 150&
            Width = 900&
            Height = 300&
            Caption = "Inner"
            Tag = "in a panel"
        }
    }
    control Test.Recorder rec1 {
        Left = 3600&
        Top = 1000&
        Width = 1500&
        Height = 900&
        Level = 42&
    }
}
)";

// The base fixture resets the headless session and empties the recorder's log before each test, so
// tests may compare the whole log without clearing it first.
class FormsTest : public HeadlessTest {
protected:
    // Parses the sample again on each call, so two loads share no form state. The default of true
    // loads the form at run time; false loads it as a designer would see it.
    std::shared_ptr<forms::Form> load(bool userMode = true) {
        return forms::loadForm(forms::parseFormFile(kSample), {userMode});
    }
};

// The saved text is compared with a second save rather than with kSample, because a save leaves
// out settings that still have their defaults and so need not match hand-written text. Equality of
// the two saves shows that nothing is lost or altered on the way through a file.
TEST_F(FormsTest, LoadSaveLoadGivesTheSameForm) {
    auto first = load();
    std::string saved = forms::writeFormFile(forms::saveForm(*first));
    // Dropping the first form before the second load means that the second can draw on nothing but
    // the saved text.
    first.reset();
    auto second = forms::loadForm(forms::parseFormFile(saved));
    EXPECT_EQ(forms::writeFormFile(forms::saveForm(*second)), saved);

    EXPECT_EQ(second->caption(), "Round trip");
    EXPECT_EQ(second->borderStyle(), forms::BorderStyle::FixedDialog);
    EXPECT_EQ(second->widthTwips(), 6000);
    EXPECT_EQ(second->leftTwips(), 1500);
    auto* inner = second->intrinsic("cmdInner", 0);
    // An assertion rather than an expectation, because the lines below dereference the pointer and
    // a failed lookup has to stop the test here.
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->tag(), "in a panel");
    EXPECT_EQ(inner->containerControl(), second->intrinsic("picBox"));
    // Bounds are relative to the container, so the file's 150 comes back unchanged although picBox
    // itself starts at 300.
    EXPECT_EQ(inner->boundsTwips().left, 150);
    EXPECT_EQ(second->control("rec1")->get("Level").toLong(), 42);
    // 1500 twips at 15 to the pixel give 100. The component is asked through the form's wrapper,
    // which is why the answer is in the form's scale and not in twips.
    EXPECT_EQ(second->control("rec1")->get("Width").toDouble(), 100); // pixels: ScaleMode 3
    ASSERT_NE(second->menu("mnuRecent", 1), nullptr);
    EXPECT_TRUE(second->menu("mnuRecent", 1)->checked());
    EXPECT_EQ(second->menu("mnuOpen")->caption(), "&Open...\tCtrl+O");
    EXPECT_FALSE(second->menu("mnuPopup")->visible());
    // Unchanged settings are not written.
    EXPECT_EQ(saved.find("MinButton"), std::string::npos);
    // A new button has Default off, so cmdOK's True departs from the default and has to appear in
    // the text.
    EXPECT_NE(saved.find("Default = True"), std::string::npos);
}

// Covers both ways a component comes to life: loaded from a file, where it gets readProperties,
// and added fresh, where it gets initProperties instead. The complete log is compared, so an extra
// or repeated call fails the test just as a missing one does.
TEST_F(FormsTest, AComponentSeesItsLifecycleInOrder) {
    {
        auto form = load();
        form->show();
        pump();
        // Called for its side effect: saving asks the component to write its properties, which
        // puts writeProperties in the log. The resulting file is dropped.
        forms::saveForm(*form);
        form->unload();
    }
    // The log is compared after the scope has closed, so a second terminate caused by destroying
    // the already unloaded form would show up. The single paint relies on the recorder folding
    // consecutive paints into one entry.
    std::vector<std::string> expected = {"initialize", "readProperties",  "resize",   "show",
                                         "paint",      "writeProperties", "terminate"};
    EXPECT_EQ(Recorder::log(), expected);

    // The second half compares the full log again, so the entries of the first form have to go.
    Recorder::log().clear();
    auto form = std::make_shared<forms::Form>("frmNew");
    auto& site =
        form->addComponent(std::make_unique<forms::ComponentSite>(*form, "Test.Recorder", "rec2"));
    // Null means that there are no saved properties to restore, which leads the component through
    // initProperties rather than readProperties.
    site.create(nullptr);
    // A new form starts in run mode, so switching to design mode is a real change, and the
    // component hears of it as an ambient change named UserMode. The log has no paint, since this
    // form is neither shown nor pumped.
    form->setUserMode(false);
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"initialize", "initProperties", "resize",
                                                         "show", "ambientChanged:UserMode"}));
    EXPECT_FALSE(site.control()->userMode());
}

// Two components built from the same C++ class sit on one form, so the only thing that can make
// their windows differ is the status flag in the class registration.
TEST_F(FormsTest, AClassInvisibleAtRunTimeShowsOnlyAtDesignTime) {
    container::ClassInfo info;
    info.progId = "Test.Hidden";
    // The flag belongs to the registered class, not to the object: the factory below makes an
    // ordinary Recorder.
    info.miscStatus = container::OLEMISC_INVISIBLEATRUNTIME;
    info.create = [] { return std::make_shared<Recorder>(); };
    container::registerStaticClass(info);
    auto form = std::make_shared<forms::Form>("frmHidden");
    auto& hidden =
        form->addComponent(std::make_unique<forms::ComponentSite>(*form, "Test.Hidden", "hid1"));
    hidden.create(nullptr);
    auto& shown =
        form->addComponent(std::make_unique<forms::ComponentSite>(*form, "Test.Recorder", "rec3"));
    shown.create(nullptr);
    form->show();
    pump();
    EXPECT_FALSE(win::IsWindowVisible(hidden.hwnd()));
    EXPECT_TRUE(win::IsWindowVisible(shown.hwnd()));
    EXPECT_TRUE(hidden.visible()); // Visible itself is unchanged
    // The mode switch alone has to bring the window up; the form is not shown a second time.
    form->setUserMode(false);
    EXPECT_TRUE(win::IsWindowVisible(hidden.hwnd()));
    // Static registrations outlive the form, so this class is taken out again to keep it from
    // being found by later tests.
    container::unregisterStaticClass(info.progId);
}

TEST_F(FormsTest, AComponentShowsItsAboutBoxThroughItsSite) {
    auto form = std::make_shared<forms::Form>("frmAbout");
    auto& site =
        form->addComponent(std::make_unique<forms::ComponentSite>(*form, "Test.Recorder", "rec4"));
    site.create(nullptr);
    // The answerer replies in place of a user, so the box returns at once with OK. It is removed
    // again right after the call.
    forms::setMsgBoxAnswerer([](const forms::MsgBoxCall&) { return forms::vbOK; });
    EXPECT_TRUE(site.showInformation("About Recorder", "Recorder, Version 1.0"));
    forms::setMsgBoxAnswerer(nullptr);
    // Taking the log hands over the recorded calls, which are checked for exactly one box with the
    // title, prompt and icon that the site is expected to supply.
    const auto shown = forms::takeMsgBoxLog();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "About Recorder");
    EXPECT_EQ(shown[0].prompt, "Recorder, Version 1.0");
    EXPECT_EQ(shown[0].buttons, forms::vbOKOnly | forms::vbInformation);
}

// Each case is tried in both modes. The errors start in the recorder's own property table and have
// to come out of the container's wrapper with their numbers intact.
TEST_F(FormsTest, PropertyErrorsDependOnTheModeAndPassThroughTheContainer) {
    struct Case {
        const char* property;
        bool write;
        int32_t runTimeError; // 0: none
        int32_t designTimeError;
    };
    // The guarded properties fall into two groups: RunOnly and DesignRead fail at run time alone,
    // while Fixed, Locked and Secret fail in both modes. Level is the control case, showing that
    // an ordinary write passes.
    const Case cases[] = {
        {"RunOnly", true, win::err::SetNotSupportedAtRuntime, 0},
        {"Fixed", true, win::err::SetNotSupportedReadOnly, win::err::SetNotSupportedReadOnly},
        {"Locked", true, win::err::SetNotPermitted, win::err::SetNotPermitted},
        {"DesignRead", false, win::err::GetNotSupportedAtRuntime, 0},
        {"Secret", false, win::err::GetNotSupportedWriteOnly, win::err::GetNotSupportedWriteOnly},
        {"Level", true, 0, 0},
    };
    for (bool userMode : {true, false}) {
        // A fresh form per mode keeps values written in the first pass out of the second.
        auto form = load(userMode);
        // Looking the component up in the Controls collection gives the object that program code
        // would use, so the test takes the same path through the container.
        container::ObjectRef rec = form->controls()->item(Variant("rec1"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.property) + (userMode ? " at run time" : " at design time"));
            int32_t expected = userMode ? c.runTimeError : c.designTimeError;
            // Stays 0 when nothing is thrown, which matches the 0 that stands for no error in the
            // table.
            int32_t got = 0;
            try {
                if (c.write) {
                    // The text "3" suits every writable case: RunOnly stores it as a string and
                    // Level converts it to the number 3, so a conversion error cannot hide the
                    // error under test.
                    rec->let(c.property, Variant("3"));
                } else {
                    rec->get(c.property);
                }
            } catch (const win::RuntimeError& e) {
                got = e.number();
            }
            EXPECT_EQ(got, expected);
        }
    }
}

TEST_F(FormsTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    auto form = load();
    std::vector<std::string> clicks;
    for (const char* name : {"cmdOK", "cmdCancel"}) {
        // The name is captured by value because the loop variable changes on the next pass, while
        // the handlers run long after the loop has ended.
        form->on(name, "Click", [&clicks, name](forms::EventArgs&) { clicks.push_back(name); });
    }
    form->show();
    pump();
    // The panel is not a button, so it has no use for Enter or Escape itself and both keys go on
    // to the form's default and cancel buttons.
    form->focusControl(form->intrinsic("picBox"));
    pump();
    user::script::press(win::VK_RETURN);
    pump();
    user::script::press(win::VK_ESCAPE);
    pump();
    EXPECT_EQ(clicks, (std::vector<std::string>{"cmdOK", "cmdCancel"}));
    // A focused button takes Enter itself.
    form->focusControl(form->intrinsic("cmdCancel"));
    // Enter now has to click cmdCancel although cmdOK is the default button. The total of three
    // clicks below shows that cmdOK was not clicked as well.
    user::script::press(win::VK_RETURN);
    pump();
    EXPECT_EQ(clicks.back(), "cmdCancel");
    EXPECT_EQ(clicks.size(), 3u);
    form->focusControl(form->intrinsic("cmdInner", 0));
    // Tab follows TabIndex: cmdInner (0) -> cmdOK (1) -> cmdCancel (2).
    user::script::press(win::VK_TAB);
    pump();
    EXPECT_EQ(form->focusedControl(), form->intrinsic("cmdOK"));
    user::script::press(win::VK_TAB);
    pump();
    EXPECT_EQ(form->focusedControl(), form->intrinsic("cmdCancel"));
}

// Two characters go to the panel with the form's preview on. 'a' (97) is seen by the form and then
// by the panel; 'X' (88) is seen by the form alone, because its handler clears the key.
TEST_F(FormsTest, KeyPreviewShowsKeysToTheFormFirstAndCanSwallowThem) {
    auto form = load();
    form->setKeyPreview(true);
    std::vector<std::string> seen;
    form->on("Form", "KeyPress", [&](forms::EventArgs& e) {
        seen.push_back("form " + std::to_string(e[0].toInteger()));
        if (e[0].toInteger() == 'X') {
            // Event arguments are passed by reference, so writing 0 over the key code tells the
            // form that the key is used up, and the panel's KeyPress is not raised.
            e[0] = Variant(int16_t(0));
        }
    });
    form->on("picBox", "KeyPress", [&](forms::EventArgs& e) {
        seen.push_back("panel " + std::to_string(e[0].toInteger()));
    });
    form->show();
    form->focusControl(form->intrinsic("picBox"));
    pump();
    for (win::WPARAM c : {win::WPARAM('a'), win::WPARAM('X')}) {
        // The message goes straight to the panel's window, and SendMessage returns after it has
        // been handled, so no pump is needed before the check.
        win::SendMessageA(form->intrinsic("picBox")->hwnd(), win::WM_CHAR, c, 0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"form 97", "panel 97", "form 88"}));
}

// Tries to close the form twice: first by a window message, which the handler refuses, then by a
// call to unload, which it allows. Unload must be raised for the second attempt only.
TEST_F(FormsTest, QueryUnloadCanCancelClosingTheForm) {
    auto form = load();
    bool refuse = true;
    std::vector<int> modes;
    form->on("Form", "QueryUnload", [&](forms::EventArgs& e) {
        modes.push_back(e[1].toInteger());
        // The first argument is the cancel flag. The handler reads refuse by reference, so
        // changing the variable later changes its answer without a new handler.
        e[0] = Variant(refuse);
    });
    int unloads = 0;
    // This handler is registered under the form's own name and the one above under "Form"; either
    // name reaches the form's events.
    form->on("frmTest", "Unload", [&](forms::EventArgs&) { ++unloads; });
    form->show();
    pump();
    // A posted message waits in the queue until the pump below, so the refusal happens there and
    // not on this line.
    win::PostMessageA(form->hwnd(), win::WM_CLOSE, 0, 0);
    pump();
    EXPECT_FALSE(form->unloaded());
    EXPECT_TRUE(form->visible());
    EXPECT_EQ(unloads, 0);
    refuse = false;
    EXPECT_TRUE(form->unload());
    EXPECT_TRUE(form->unloaded());
    EXPECT_FALSE(form->visible());
    EXPECT_EQ(unloads, 1);
    // The second argument of QueryUnload tells how the close began: 0 for the window's close
    // message, 1 for unload called from code. The refused attempt is recorded too.
    EXPECT_EQ(modes, (std::vector<int>{0, 1}));
    // The component is terminated by the unload itself, while the test still holds the form.
    EXPECT_EQ(Recorder::log().back(), "terminate");
}

TEST_F(FormsTest, AModalFormRunsItsOwnLoopUntilItIsUnloaded) {
    auto owner = std::make_shared<forms::Form>("frmOwner");
    owner->show();
    auto form = load();
    std::vector<std::string> events;
    form->on("Form", "Load", [&](forms::EventArgs&) {
        events.push_back("Load");
        // Posting, not sending, lets Load finish first and leaves the close waiting for the modal
        // loop. Without it nothing would end that loop, and the modal show below would not return.
        win::PostMessageA(form->hwnd(), win::WM_CLOSE, 0, 0);
    });
    // The program's other forms are disabled while the modal one is up.
    form->on("Form", "Unload",
             [&](forms::EventArgs&) { EXPECT_FALSE(win::IsWindowEnabled(owner->hwnd())); });
    // A second handler on an event that already has one; the order of events below shows that it
    // is called as well.
    form->on("Form", "Unload", [&](forms::EventArgs&) { events.push_back("Unload"); });
    form->show(true); // returns once the posted close has unloaded the form
    events.push_back("after Show");
    EXPECT_EQ(events, (std::vector<std::string>{"Load", "Unload", "after Show"}));
    EXPECT_TRUE(form->unloaded());
    EXPECT_TRUE(win::IsWindowEnabled(owner->hwnd()));
}

TEST_F(FormsTest, WithoutAutoRedrawThePaintEventDrawsOnTheWindow) {
    auto form = std::make_shared<forms::Form>("frmPaint");
    // Scale mode 3 makes the drawing coordinates pixels. In twips, a box 9 units wide would cover
    // less than one pixel (9 / 15) and miss the point that is checked.
    form->let("ScaleMode", Variant(int16_t(3)));
    int paints = 0;
    form->on("Form", "Paint", [&](forms::EventArgs&) {
        ++paints;
        std::vector<Variant> box = {Variant(0.0),   Variant(0.0),           Variant(9.0),
                                    Variant(9.0),   Variant(int32_t(0xFF)), Variant("BF"),
                                    Variant(false), Variant(false)};
        // Draws a filled box from (0, 0) to (9, 9) in colour 0xFF, which is red because the lowest
        // byte of a colour value holds red.
        form->call("Line", box);
    });
    form->show();
    pump();
    // At least one, since the number of paint messages may vary and has no bearing on the result.
    EXPECT_GE(paints, 1);
    win::RECT window;
    win::GetWindowRect(form->hwnd(), &window);
    // A point well inside the box, in client coordinates.
    win::POINT origin{5, 5};
    win::ClientToScreen(form->hwnd(), &origin);
    auto pixels = user::surfaceOf(form->hwnd());
    ASSERT_TRUE(pixels);
    // The surface covers the whole window including its frame, so the client point is first turned
    // into screen coordinates and then measured from the window's top-left corner.
    uint32_t p = pixels->row(origin.y - window.top)[origin.x - window.left];
    EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u); // red as the surface stores it
}

TEST_F(FormsTest, ControlsAreReachedByPositionAndNameAndRaiseEventsToHandlers) {
    auto form = load();
    auto controls = form->get("Controls").toObject();
    // The count includes cmdInner, which sits inside picBox: the collection is flat and covers
    // nested controls. Menus are not counted.
    EXPECT_EQ(controls->get("Count").toLong(), 5);
    std::vector<Variant> first = {Variant(int32_t(0))};
    EXPECT_EQ(controls->get("Item", first).toObject()->get("Name").toString(), "cmdOK");
    // Names are matched without regard to case, and the control answers with the name as the file
    // spells it.
    EXPECT_EQ(controls->get("Item", {Variant("PICBOX")}).toObject()->get("Name").toString(),
              "picBox");
    // Positions start at 0, so with five controls the last is 4 and 5 is the first one out of
    // range.
    EXPECT_THROW(controls->get("Item", {Variant(int32_t(5))}), win::RuntimeError);
    // A component's own event reaches the handler by control name.
    int pings = 0;
    form->on("rec1", "Ping", [&](forms::EventArgs& e) {
        EXPECT_EQ(e.control, "rec1");
        ++pings;
    });
    // Ping is both a method and an event of the recorder: calling the method makes the component
    // raise the event, which the form passes on to the handler.
    form->control("rec1")->call("Ping");
    EXPECT_EQ(pings, 1);
    // Control arrays: a handler for one index only.
    std::vector<int> indexes;
    // This form of registration takes the array index as well as the name, and the handler finds
    // the same index in the event.
    form->on("cmdInner", 0, "Click", [&](forms::EventArgs& e) { indexes.push_back(e.index); });
    form->intrinsic("cmdInner", 0)->performClick();
    EXPECT_EQ(indexes, std::vector<int>{0});
    // Parent is the form even for a control nested in a panel; Container, checked next, is the
    // panel that directly holds it.
    EXPECT_EQ(form->intrinsic("cmdInner", 0)->get("Parent").toObject(), form);
    EXPECT_EQ(form->intrinsic("cmdInner", 0)->get("Container").toObject(), form->control("picBox"));
}

TEST_F(FormsTest, MenuCommandsRaiseClickAndHiddenMenusStayOffTheBar) {
    auto form = load();
    form->show();
    pump();
    win::HMENU bar = win::GetMenu(form->hwnd());
    ASSERT_TRUE(bar);
    // The sample has two top-level menus, but mnuPopup is not visible, so the bar holds mnuFile
    // alone.
    EXPECT_EQ(win::GetMenuItemCount(bar), 1);
    std::vector<int> clicked;
    form->on("mnuRecent", "Click", [&](forms::EventArgs& e) { clicked.push_back(e.index); });
    forms::MenuItem* recent = form->menu("mnuRecent", 1);
    // Imitates a choice from the menu: the command id is in the low word and the zero high word
    // marks a menu as the source. Both mnuRecent entries share one handler, so the index tells
    // them apart.
    win::SendMessageA(form->hwnd(), win::WM_COMMAND, recent->commandId(), 0);
    EXPECT_EQ(clicked, std::vector<int>{1});
    form->menu("mnuPopup")->setVisible(true);
    // The bar is fetched again instead of reusing the earlier handle, so the check holds even if
    // showing the menu replaced the bar.
    EXPECT_EQ(win::GetMenuItemCount(win::GetMenu(form->hwnd())), 2);
}

// A component that owner-draws the form's menus converts the entries; flipping a command's
// check mark or enabled state must not rebuild them behind its back.
TEST_F(FormsTest, CheckAndEnableChangeTheEntryInPlace) {
    auto form = load();
    form->show();
    pump();
    const win::HMENU bar = win::GetMenu(form->hwnd());
    forms::MenuItem* recent = form->menu("mnuRecent", 1);
    const win::UINT id = recent->commandId();
    ASSERT_NE(id, 0u);
    // Plays the part of such a component by turning the entry into an owner-drawn one with item
    // data 7. An entry rebuilt from the menu's own settings would lose this flag, so finding it
    // later shows that the entry was changed in place.
    ASSERT_TRUE(win::ModifyMenuA(bar, id, win::MF_BYCOMMAND | win::MF_OWNERDRAW, id, win::LONG{7}));
    recent->setChecked(true);
    recent->setEnabled(false);
    EXPECT_EQ(win::GetMenu(form->hwnd()), bar);
    // A lookup by command id also searches submenus, so the bar's handle will do although the
    // entry lies inside mnuFile.
    const win::UINT state = win::GetMenuState(bar, id, win::MF_BYCOMMAND);
    EXPECT_EQ(state & (win::MF_OWNERDRAW | win::MF_CHECKED | win::MF_GRAYED),
              win::MF_OWNERDRAW | win::MF_CHECKED | win::MF_GRAYED);
    recent->setChecked(false);
    EXPECT_EQ(win::GetMenuState(bar, id, win::MF_BYCOMMAND) & win::MF_CHECKED, 0u);
    // A hidden top-level menu (a popup shown in code) keeps its entries the same way.
    forms::MenuItem* popup = form->menu("mnuPopup");
    forms::MenuItem* copy = popup->children().front().get();
    copy->setChecked(true);
    EXPECT_EQ(win::GetMenu(form->hwnd()), bar);
    // mnuPopup is not on the bar, so a search from the bar would not find its entries; the popup's
    // own handle is asked instead.
    EXPECT_EQ(win::GetMenuState(popup->popup(), copy->commandId(), win::MF_BYCOMMAND) &
                  win::MF_CHECKED,
              win::MF_CHECKED);
}

TEST_F(FormsTest, ScreenAndMessageBoxes) {
    auto screen = forms::screen();
    EXPECT_EQ(screen->get("TwipsPerPixelX").toDouble(), 15);
    // The headless screen is 1024 pixels wide, and at 15 twips to the pixel that makes 15360.
    EXPECT_EQ(screen->get("Width").toDouble(), 1024 * 15);
    // A denser display has fewer twips to the pixel.
    win::setDisplayScale(2.0);
    double dense = screen->get("TwipsPerPixelY").toDouble();
    // The scale is shared state, so it is put back before anything is checked.
    win::setDisplayScale(1.0);
    // The FORMWORK_SCALE variable also governs the scale, so 15 / 2 = 7.5 is expected only when
    // the environment does not set it.
    if (std::getenv("FORMWORK_SCALE") == nullptr) {
        EXPECT_EQ(dense, 7.5);
    }
    // Empties the log so that the count of two below covers just the boxes shown in this test.
    forms::takeMsgBoxLog();
    // Through the platform's message box, answered the way a scripted run answers it.
    std::vector<user::MessageBoxRequest> shown;
    // Installing an answerer returns the one it replaces, which is kept so that it can be put back
    // after the call.
    auto previous = user::setMessageBoxAnswerer([&](const user::MessageBoxRequest& r) {
        shown.push_back(r);
        return win::IDNO;
    });
    // The platform's IDNO has to come back as vbNo, and the flags have to reach the platform
    // unchanged.
    EXPECT_EQ(forms::MsgBox("Sure?", forms::vbYesNo | forms::vbQuestion, "Title"), forms::vbNo);
    user::setMessageBoxAnswerer(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Sure?");
    EXPECT_EQ(shown[0].caption, "Title");
    EXPECT_EQ(shown[0].type, win::UINT(forms::vbYesNo | forms::vbQuestion));
    forms::setMsgBoxAnswerer(
        [](const forms::MsgBoxCall& c) { return c.title == "Ask" ? forms::vbRetry : forms::vbOK; });
    EXPECT_EQ(forms::MsgBox("Again?", forms::vbRetryCancel, "Ask"), forms::vbRetry);
    forms::setMsgBoxAnswerer(nullptr);
    auto log = forms::takeMsgBoxLog();
    // The first box is in this log too, although it was answered at the platform level, so
    // "Again?" is the second entry.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].prompt, "Again?");
}

// The Clipboard object and the text boxes' Cut, Copy and Paste share one clipboard.
TEST_F(FormsTest, TheClipboardObjectIsThePlatformsClipboard) {
    auto clipboard = forms::clipboard();
    std::vector<Variant> text{Variant(std::string("from the program"))};
    clipboard->call("SetText", text);
    EXPECT_EQ(user::clipboardText().value_or("(none)"), "from the program");
    user::setClipboardText("from a text box");
    EXPECT_EQ(clipboard->call("GetText").toString(), "from a text box");
    clipboard->call("Clear");
    EXPECT_FALSE(user::clipboardText().has_value());
    // With nothing on the clipboard, the platform reports no value at all, whereas GetText gives
    // program code an empty string.
    EXPECT_EQ(clipboard->call("GetText").toString(), "");
}

// At scale 2 (7.5 twips to the pixel) on the 1024 by 768 screen, whose work area ends above
// the taskbar: forms start inside the work area, centred in it when they ask, at its top-left
// corner when they are bigger.
TEST_F(FormsTest, FormsStartInsideTheWorkAreaAtScaleTwo) {
    const char* const saved = std::getenv("FORMWORK_SCALE");
    // Copied before the variable is changed, because setenv may invalidate the text that getenv
    // points to. Afterwards the pointer serves only to tell whether the variable was set.
    const std::string before = saved ? saved : "";
    setenv("FORMWORK_SCALE", "2", 1);
    win::RECT area{};
    win::SystemParametersInfoA(win::SPI_GETWORKAREA, 0, &area, 0);
    // Comparing rectangles as text makes a failure print all four coordinates at once.
    auto text = [](const win::RECT& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    };
    EXPECT_EQ(text(area), "0,0,1024,740");
    // Twips divide by 7.5: 6000 by 4500 is 800 by 600 pixels, centred at (1024 - 800) / 2 = 112
    // and (740 - 600) / 2 = 70. In the wide case 3000 twips are 400 pixels, so the top is 170
    // while the left stays at 0. The form put at 6000, 4500 would start at pixel 800, 600 and run
    // off the area, so it moves back to 1024 - 800 = 224 and 740 - 600 = 140.
    const struct {
        int startUp;
        int left, top, width, height; // twips
        win::RECT expected;           // pixels
    } cases[] = {
        {2, 0, 0, 6000, 4500, {112, 70, 912, 670}},         // centred in the work area
        {2, 0, 0, 9600, 7200, {0, 0, 1280, 960}},           // bigger both ways
        {2, 0, 0, 9600, 3000, {0, 170, 1280, 570}},         // wider only
        {1, 0, 0, 6000, 4500, {112, 70, 912, 670}},         // no owner: the work area
        {0, 1500, 1200, 3000, 2250, {200, 160, 600, 460}},  // fits where it was put
        {0, 6000, 4500, 6000, 4500, {224, 140, 1024, 740}}, // moved back inside
        {0, 3000, 3000, 9600, 7200, {0, 0, 1280, 960}},
    };
    for (const auto& c : cases) {
        // Building file text rather than setting properties sends the placement through the
        // loader, as for a real form.
        const std::string form =
            "form frmPlaced {\n    StartUpPosition = " + std::to_string(c.startUp) +
            "%\n    Left = " + std::to_string(c.left) + "&\n    Top = " + std::to_string(c.top) +
            "&\n    Width = " + std::to_string(c.width) +
            "&\n    Height = " + std::to_string(c.height) + "&\n}\n";
        SCOPED_TRACE(form);
        auto shown = forms::loadForm(forms::parseFormFile("# Formwork form 1\n" + form));
        shown->show();
        pump();
        win::RECT r{};
        win::GetWindowRect(shown->hwnd(), &r);
        EXPECT_EQ(text(r), text(c.expected));
        shown->unload();
    }
    // An unset variable and an empty one are different states, so the variable is removed again if
    // it was not there before.
    if (saved != nullptr) {
        setenv("FORMWORK_SCALE", before.c_str(), 1);
    } else {
        unsetenv("FORMWORK_SCALE");
    }
}

TEST_F(FormsTest, DatesConvertBothWays) {
    // The whole part counts days and the fraction is the time of day: 0.75 of 24 hours is 18:00.
    container::DateValue d{36526.75}; // 1 January 2000, 18:00
    // Minutes are written nn in the pattern, because mm stands for the month.
    EXPECT_EQ(forms::FormatDate(d, "yyyy-mm-dd hh:nn:ss"), "2000-01-01 18:00:00");
    EXPECT_EQ(forms::FormatDate(d, "d/m/yy"), "1/1/00");
    EXPECT_DOUBLE_EQ(forms::toDateValue(forms::toTimePoint(d)).value, d.value);
    // Date is the current moment with the time of day cut off, hence the rounding down of Now.
    EXPECT_EQ(forms::Date().value, std::floor(forms::Now().value));
}

// Writes go in through the font object and are read from the form, then the other way round, which
// shows that the two share one font. Weight 700 has to read back as bold.
TEST_F(FormsTest, TheFontObjectIsALiveViewOfItsOwnersFont) {
    auto form = load();
    container::ObjectRef font = form->get("Font").toObject();
    ASSERT_TRUE(font);
    font->let("Name", container::Variant("Courier New"));
    font->let("Weight", container::Variant(int16_t(700)));
    EXPECT_EQ(form->get("FontName").toString(), "Courier New");
    EXPECT_TRUE(form->get("FontBold").toBool());
    form->let("FontSize", container::Variant(float(14)));
    EXPECT_EQ(font->get("Size").toDouble(), 14.0);

    // Assigning a font copies it; the copy does not follow later changes.
    auto other = std::make_shared<forms::Form>("frmOther");
    // Assigned as an object with set, where plain values use let.
    other->set("Font", font);
    EXPECT_EQ(other->get("FontName").toString(), "Courier New");
    EXPECT_EQ(other->get("FontSize").toDouble(), 14.0);
    font->let("Italic", container::Variant(true));
    EXPECT_FALSE(other->get("FontItalic").toBool());

    // A font object outliving its form reports that its object is gone.
    form.reset();
    try {
        font->get("Name");
        // Without this line a read that quietly succeeded would let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const win::RuntimeError& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

} // namespace
} // namespace formstest

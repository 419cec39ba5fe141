// The status bar's surface: dispatch identifiers and defaults, write rules, the property
// exchange with its version and dependent default, the reset, the pages and the module.

#include "container/ClassRegistry.h"
#include "container/PropertyPage.h"
#include "kit/testkit/ErrorOf.h"
#include "kit/testkit/RecordingSite.h"
#include "statusbar/control/TallybarPages.h"
#include "statusbar/tests/StatusbarTest.h"

#include <dlfcn.h>
#include <string>

namespace {

using namespace statusbartest;
using statusbar::kButtonFace;
using statusbar::kLightGrey;

// Works on controls without a form; where a test needs a container it lends a RecordingSite.
class PropertiesTest : public StatusbarTest {};

// Clients call and bind by these numbers, so an id must not change once it is in use. The values
// are those of a control after its reset, which can differ from the defaults the property exchange
// compares with: Ind5BackColor is such a case.
TEST_F(PropertiesTest, MembersCarryTheirIdentifiersAndDefaults) {
    auto c = bar();
    const struct {
        const char* name;
        container::DispId id;
        Variant value;
    } members[] = {
        {"Ind5BackColor", 1, Variant(int32_t(kButtonFace))}, // the reset's face colour
        {"MessageBackColor", 2, Variant(int32_t(kButtonFace))},
        {"CapsText", 3, Variant("CAPS")},
        {"Enhanced", 4, Variant(false)},
        {"FloodColor", 5, Variant(int32_t(255))},
        {"Ind1Caption", 6, Variant("")},
        {"Ind5Caption", 10, Variant("")},
        {"InsertText", 11, Variant("Ins")},
        {"NumText", 12, Variant("Num")},
        {"ShowCaps", 13, Variant(true)},
        {"ShowDate", 14, Variant(true)},
        {"ShowInsert", 15, Variant(true)},
        {"ShowLongDate", 16, Variant(false)},
        {"ShowNum", 17, Variant(true)},
        {"ShowPercent", 18, Variant(false)},
        {"ShowTime", 19, Variant(true)},
        {"TimerInterval", 20, Variant(int32_t(100))},
        {"FloodPercent", 21, Variant(int32_t(0))},
        {"ControlHeight", 22, Variant(int32_t(23))},
        {"BevelWidth", 23, Variant(int32_t(3))},
        {"Message", 24, Variant("Ready")},
        {"UseWindowsColors", 25, Variant(true)},
        {"BackColor", -501, Variant(int32_t(kButtonFace))},
    };
    const container::TypeInfo& info = CTallybarCtrl::declaration().typeInfo();
    for (const auto& m : members) {
        const container::MemberInfo* member = info.member(m.name);
        ASSERT_NE(member, nullptr) << m.name;
        EXPECT_EQ(member->id, m.id) << m.name;
        EXPECT_EQ(c->get(m.name), m.value) << m.name;
    }
    // The methods continue the properties' numbers after 25, while events are numbered apart from
    // 1.
    EXPECT_EQ(info.member("HideIndicators")->id, 26);
    EXPECT_EQ(info.member("RestoreIndicators")->id, 27);
    EXPECT_EQ(info.event("TimerTick")->id, 1);
    EXPECT_EQ(info.event("MenuSelect")->id, 2);
    // The control's value is its message.
    c->let("Message", Variant("Copying"));
    // DISPID_VALUE is the default member, what a program gets when it uses the control without
    // naming a property.
    EXPECT_EQ(c->invoke(container::DISPID_VALUE, container::InvokeKind::PropertyGet, {}),
              Variant("Copying"));
    EXPECT_EQ(c->get("hWnd").toLong(), 0); // no window without a site
}

// The clamp holds on both ways in: a write by a program and a value read from storage.
TEST_F(PropertiesTest, FloodPercentIsClampedWrittenOrRead) {
    auto c = bar();
    for (auto [written, kept] : {std::pair{150, 100}, {-5, 0}, {50, 50}, {100, 100}, {0, 0}}) {
        c->let("FloodPercent", Variant(int32_t(written)));
        EXPECT_EQ(c->get("FloodPercent").toLong(), kept) << written;
    }
    container::PropertyBag saved;
    // The bag must carry the current version: the control's own properties are not taken from data
    // of another one. The loop ended on 0, so the 100 read below can come from the bag alone.
    saved.put("_Version", Variant(int32_t(CTallybarCtrl::kFormatVersion)));
    saved.put("FloodPercent", Variant(int32_t(250)));
    c->readProperties(saved);
    EXPECT_EQ(c->get("FloodPercent").toLong(), 100);
}

TEST_F(PropertiesTest, WritesAreAnnouncedExceptTheTimerInterval) {
    testkit::RecordingSite site;
    auto c = bar();
    c->setSite(&site);
    c->let("Message", Variant("Busy"));
    c->let("ShowDate", Variant(false));
    c->let("TimerInterval", Variant(int32_t(300)));
    // 120 is stored as 100 and still announced once.
    c->let("FloodPercent", Variant(int32_t(120)));
    EXPECT_EQ(site.log, (std::vector<std::string>{"changed:Message", "changed:ShowDate",
                                                  "changed:FloodPercent"}));
    // A lower bound, since the test fixes what is announced and leaves the exact number of
    // repaints open.
    EXPECT_GE(site.invalidations, 3);
    c->call("AboutBox");
    EXPECT_EQ(site.log.back(), "box:About TallyBar|TallyBar Control, Version 2.0");
    // The site is a local of this test, so the control lets go of it before the end.
    c->setSite(nullptr);
}

TEST_F(PropertiesTest, TheExchangeKeepsItsOrderVersionAndDependentDefault) {
    // The values are given in another order than the stored one, ShowTime before ShowDate, so the
    // list below shows that the exchange and not the writes decides the order.
    auto c = bar({{"ShowTime", Variant(false)},
                  {"ShowDate", Variant(false)},
                  {"Message", Variant("Idle")},
                  {"Ind3Caption", Variant("OVR")},
                  {"FloodColor", Variant(int32_t(0xFF0000))},
                  {"BackColor", Variant(int32_t(0x123456))},
                  {"TimerInterval", Variant(int32_t(500))}});
    container::PropertyBag bag;
    c->writeProperties(bag);
    std::vector<std::string> names;
    for (const auto& [name, value] : bag.entries()) {
        names.push_back(name);
    }
    // Ind5BackColor is stored: the reset gave it the face colour, its default is light grey.
    EXPECT_EQ(names, (std::vector<std::string>{"_Version", "BackColor", "ShowDate", "ShowTime",
                                               "TimerInterval", "Message", "Ind3Caption",
                                               "FloodColor", "Ind5BackColor"}));
    EXPECT_EQ(bag.read("_Version"), Variant(int32_t(0x00020000)));

    // Made directly and not through bar, so what it holds can come from the bag or from its
    // defaults alone. MessageBackColor and UseWindowsColors are not in the bag and must come out
    // equal through their defaults.
    auto d = std::make_shared<CTallybarCtrl>();
    d->readProperties(bag);
    for (const char* name :
         {"ShowDate", "ShowTime", "Message", "Ind3Caption", "FloodColor", "BackColor",
          "TimerInterval", "Ind5BackColor", "MessageBackColor", "UseWindowsColors"}) {
        EXPECT_EQ(d->get(name), c->get(name)) << name;
    }

    // MessageBackColor's default follows UseWindowsColors: face with it, light grey without.
    for (bool windowsColors : {true, false}) {
        SCOPED_TRACE(windowsColors ? "system colours" : "own colours");
        auto e = bar({{"UseWindowsColors", Variant(windowsColors)}});
        // The reset comes after the choice of colours, so MessageBackColor takes the colour that
        // is its default under that choice. It is then left out of the bag, and reading must
        // rebuild it from UseWindowsColors, which therefore has to be known by then.
        e->initProperties();
        container::PropertyBag saved;
        e->writeProperties(saved);
        EXPECT_FALSE(saved.contains("MessageBackColor"));
        auto f = std::make_shared<CTallybarCtrl>();
        f->readProperties(saved);
        EXPECT_EQ(f->get("MessageBackColor").toLong(),
                  int32_t(windowsColors ? kButtonFace : kLightGrey));
        // The other colour is not its default, so it is stored.
        e->let("MessageBackColor", Variant(int32_t(windowsColors ? kLightGrey : kButtonFace)));
        saved.clear();
        e->writeProperties(saved);
        EXPECT_TRUE(saved.contains("MessageBackColor"));
    }
}

// Data of another version is not converted: the control's own properties keep what they had, so
// Message stays Mine and becomes neither Old nor Ready. BackColor and the font belong to the stock
// properties and are taken all the same.
TEST_F(PropertiesTest, StoredDataOfAnotherVersionGivesOnlyTheStockProperties) {
    auto c = bar({{"Message", Variant("Mine")}, {"BevelWidth", Variant(int32_t(5))}});
    container::PropertyBag old;
    old.put("_Version", Variant(int32_t(0x00010000)));
    old.put("Message", Variant("Old"));
    old.put("BevelWidth", Variant(int32_t(9)));
    old.put("BackColor", Variant(int32_t(0x00FF00)));
    old.put("FontSize", Variant(12.0f));
    c->readProperties(old);
    EXPECT_EQ(c->get("Message").toString(), "Mine");
    EXPECT_EQ(c->get("BevelWidth").toLong(), 5);
    EXPECT_EQ(c->get("BackColor").toLong(), 0x00FF00);
    EXPECT_EQ(c->font().size, 12.0);
}

// Each property set here is first moved off its default, so a default that comes back can only be
// the reset's work. Of these, Ind2Caption and UseWindowsColors are the two that stay.
TEST_F(PropertiesTest, ResetKeepsCaptionsAndTheColourSchemeAndFollowsIt) {
    auto c = bar({{"UseWindowsColors", Variant(false)},
                  {"Ind2Caption", Variant("NUM2")},
                  {"Message", Variant("Busy")},
                  {"ControlHeight", Variant(int32_t(40))},
                  {"FloodPercent", Variant(int32_t(30))},
                  {"ShowLongDate", Variant(true)},
                  {"ForeColor", Variant(int32_t(0x0000FF))}});
    c->initProperties();
    EXPECT_EQ(c->get("Ind2Caption").toString(), "NUM2");
    EXPECT_FALSE(c->get("UseWindowsColors").toBool());
    // The colours are chosen from the scheme kept by the reset: with UseWindowsColors off all
    // three are light grey, not the button face.
    for (const char* name : {"BackColor", "MessageBackColor", "Ind5BackColor"}) {
        EXPECT_EQ(c->get(name).toLong(), int32_t(kLightGrey)) << name;
    }
    EXPECT_EQ(c->get("Message").toString(), "Ready");
    EXPECT_EQ(c->get("ControlHeight").toLong(), 23);
    EXPECT_EQ(c->get("FloodPercent").toLong(), 0);
    EXPECT_FALSE(c->get("ShowLongDate").toBool());
    EXPECT_EQ(c->get("ForeColor").toLong(), int32_t(0x80000012));
}

// A page on one control: filled, edited, applied; the error the apply raised, if any.
template <class Page> struct PageRun {
    explicit PageRun(const std::shared_ptr<CTallybarCtrl>& c) {
        page.setSelection({c});
        page.selectionChanged();
    }
    testkit::RaisedError apply() {
        return testkit::errorOf([&] { page.applyChanges(); });
    }
    Page page;
};

// Each row types a refused value and then an accepted one into the same page, so it also shows
// that a refusal leaves the page usable. Six of the seven pairs lie side by side at a bound, such
// as 1001 and 1000; the other one has an empty box, which is refused too.
TEST_F(PropertiesTest, PagesRefuseNumbersOutOfTheirRanges) {
    const struct {
        const char* caption;
        const char* field;
        const char* property;
        const char* refused;
        const char* accepted;
        const char* message;
    } cases[] = {
        {"Date/Time", "txtInterval", "TimerInterval", "0", "1", "between 1 and 1000"},
        {"Date/Time", "txtInterval", "TimerInterval", "1001", "1000", "between 1 and 1000"},
        {"Date/Time", "txtInterval", "TimerInterval", "", "250", "between 1 and 1000"},
        {"Indicators", "txtFloodPercent", "FloodPercent", "101", "100", "between 0 and 100"},
        {"Customize", "txtBevelWidth", "BevelWidth", "2", "3", "between 3 and 999"},
        {"Customize", "txtBevelWidth", "BevelWidth", "1000", "999", "between 3 and 999"},
        {"Customize", "txtControlHeight", "ControlHeight", "22", "23", "between 23 and 999"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.field) + " = \"" + t.refused + "\"");
        auto c = bar();
        const Variant before = c->get(t.property);
        std::shared_ptr<container::PropertyPage> page;
        for (auto& p : c->propertyPages()) {
            if (p->caption() == t.caption) {
                page = p;
            }
        }
        ASSERT_NE(page, nullptr);
        // setSelection names the controls and selectionChanged fills the boxes from them, so they
        // go in this order.
        page->setSelection({c});
        page->selectionChanged();
        EXPECT_EQ(page->field(t.field).text, before.toString());
        page->typeText(t.field, t.refused);
        // The range check raises error 380 with the bounds in its text; a box left empty gets the
        // same message as a number out of range.
        const auto refused = testkit::errorOf([&] { page->applyChanges(); });
        EXPECT_EQ(refused.number, 380);
        EXPECT_EQ(refused.text, std::string("Please enter an integer ") + t.message + ".");
        EXPECT_EQ(c->get(t.property), before);
        page->typeText(t.field, t.accepted);
        EXPECT_EQ(testkit::errorOf([&] { page->applyChanges(); }), 0);
        EXPECT_EQ(c->get(t.property).toString(), t.accepted);
    }
}

TEST_F(PropertiesTest, PagesShowAndWriteTheirProperties) {
    auto c = bar({{"Ind4Caption", Variant("REC")}, {"ShowLongDate", Variant(true)}});
    auto pages = c->propertyPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0]->caption(), "Date/Time");
    EXPECT_EQ(pages[1]->caption(), "Indicators");
    EXPECT_EQ(pages[2]->caption(), "Customize");
    for (auto& p : pages) {
        EXPECT_EQ(p->pageWidth(), 250);
        EXPECT_EQ(p->pageHeight(), 110);
        p->setSelection({c});
        p->selectionChanged();
    }
    EXPECT_EQ(c->standardPages(),
              (std::vector<container::StandardPage>{container::StandardPage::Font,
                                                    container::StandardPage::Color}));
    container::PropertyPage& dates = *pages[0];
    EXPECT_EQ(dates.field("chkShowLongDate").value, 1);
    EXPECT_EQ(dates.field("chkShowLongDate").caption, "Show Long Date");
    container::PropertyPage& indicators = *pages[1];
    EXPECT_EQ(indicators.field("txtCaption4").text, "REC");
    EXPECT_EQ(indicators.field("txtMessage").text, "Ready");
    EXPECT_EQ(indicators.field("chkShowPercent").caption, "Show Pct Complete");
    EXPECT_EQ(indicators.field("chkEnhanced").caption, "Enhanced Message Area");

    // A click flips the box, and ShowCaps starts as true, so the apply must write false.
    indicators.click("chkShowCaps");
    indicators.typeText("txtCapsText", "Caps");
    indicators.typeText("txtCaption1", "EXT");
    indicators.applyChanges();
    EXPECT_FALSE(c->get("ShowCaps").toBool());
    EXPECT_EQ(c->get("CapsText").toString(), "Caps");
    EXPECT_EQ(c->get("Ind1Caption").toString(), "EXT");
    // This caption was shown and not edited; applying the page leaves it alone.
    EXPECT_EQ(c->get("Ind4Caption").toString(), "REC");

    container::PropertyPage& custom = *pages[2];
    EXPECT_EQ(custom.field("chkUseWindowsColors").caption, "Use Windows Colors");
    // This page was filled before the Indicators page was applied; its own box still starts
    // checked, so the click clears it.
    custom.click("chkUseWindowsColors");
    custom.applyChanges();
    EXPECT_FALSE(c->get("UseWindowsColors").toBool());
}

TEST_F(PropertiesTest, TheModuleExportsTheHookBesideTheRegistrationEntryPoints) {
    const std::string path = std::string(FORMWORK_TEST_BINARY_DIR) + "/modules/TALLYBAR.ocx";
    // RTLD_LOCAL keeps the module's symbols out of the global scope, so they are looked up through
    // the handle; RTLD_NOW makes an unresolved symbol fail here and not at the first call.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    for (const char* entry : {"MessageProc", "DllRegisterServer", "DllUnregisterServer",
                              "DllGetClassObject", "DllCanUnloadNow"}) {
        EXPECT_NE(::dlsym(module, entry), nullptr) << entry;
    }
    // Outside a menu it lets every message through untouched, with 0.
    using Proc = win::LRESULT (*)(int, win::WPARAM, win::LPARAM);
    // The type must match MessageProc's signature exactly, as dlsym gives a bare address that
    // nothing checks.
    auto proc = reinterpret_cast<Proc>(::dlsym(module, "MessageProc"));
    // A key message with code 0, not MSGF_MENU, stands for traffic outside a menu.
    win::MSG msg{{}, win::WM_KEYDOWN, 0x41, 0};
    win::LentPointer<win::MSG> lent(&msg);
    EXPECT_EQ(proc(0, 0, lent.token()), 0);
    ::dlclose(module);
}

// Alignable lets a container dock the bar along an edge; not insertable keeps it out of the lists
// of objects to embed in documents.
TEST_F(PropertiesTest, TheClassRegistersAlignableAndNotInsertable) {
    const container::ClassInfo info = CTallybarCtrl::classInfo();
    EXPECT_EQ(info.progId, "TALLYBAR.TallybarCtrl.2");
    EXPECT_EQ(info.typeName, "TallyBar Control");
    EXPECT_FALSE(info.insertable);
    EXPECT_EQ(info.miscStatus, container::miscStatusOf({.alignable = true}));
    std::vector<std::string> pages;
    // The order follows the page numbers, and the same three classes are what the module registers
    // beside the control.
    for (const auto& p : CTallybarCtrl::pageClassInfos()) {
        pages.push_back(p.progId);
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"TALLYBAR.TallybarPropPage.1",
                                               "TALLYBAR.TallybarPropPage.2",
                                               "TALLYBAR.TallybarPropPage.3"}));
}

} // namespace

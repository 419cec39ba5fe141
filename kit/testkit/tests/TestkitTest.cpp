// The test kit itself: the suite root it sets up and takes down, errorOf, and a control hosted
// on a headless form with its recording.

#include "container/ClassRegistry.h"
#include "container/DispatchTable.h"
#include "kit/testkit/ErrorOf.h"
#include "kit/testkit/FormHost.h"
#include "kit/testkit/SuiteRoot.h"
#include "platform/kernel/Registry.h"
#include "platform/kernel/Root.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace testkit {
namespace {

namespace fs = std::filesystem;
using container::Variant;
using container::VarType;

// The inner block ends the first root's life, so the checks after it see what the destructor left
// behind. The registry text written inside must not show up under the next root.
TEST(SuiteRoot, IsFreshInForceAndRemovedAfterwards) {
    fs::path folder;
    {
        ScopedSuiteRoot suite;
        // The parent is the temporary folder that holds both root and scratch, so its absence
        // later proves that both are gone.
        folder = suite.root().parent_path();
        EXPECT_EQ(win::suiteRoot(), suite.root());
        EXPECT_STREQ(std::getenv("FORMWORK_ROOT"), suite.root().c_str());
        EXPECT_TRUE(fs::is_directory(suite.windowsFolder()));
        EXPECT_TRUE(fs::is_empty(suite.scratch()));
        EXPECT_TRUE(win::setRegistryText(win::HKEY_CURRENT_USER, "Software\\Kit", "", "here"));
        EXPECT_EQ(win::registryText(win::HKEY_CURRENT_USER, "Software\\Kit", "").value_or(""),
                  "here");
    }
    EXPECT_FALSE(fs::exists(folder));
    ScopedSuiteRoot next;
    EXPECT_FALSE(win::registryText(win::HKEY_CURRENT_USER, "Software\\Kit", ""))
        << "the next root starts with an empty registry";
}

// errorOf turns a RuntimeError into number and text, and gives number 0 when nothing is thrown.
// Other exceptions pass through, so a bug in the code under test is not mistaken for a run-time
// error.
TEST(ErrorOf, GivesNumberAndTextOrNothing) {
    const RaisedError raised = errorOf([] { throw win::RuntimeError(7450, "Index is greater"); });
    EXPECT_EQ(raised, 7450);
    EXPECT_EQ(raised.text, "Index is greater");
    EXPECT_EQ(errorOf([] {}), 0);
    EXPECT_EQ(errorOf([] { throw win::RuntimeError(win::err::FileNotFound); }).text,
              "File not found");
    EXPECT_THROW(errorOf([] { throw std::logic_error("a bug"); }), std::logic_error);
}

// A control with a caption that repaints, a click event with arguments and a failing method;
// it paints its area in one colour at run time and another at design time.
class Probe : public container::DispatchObject<Probe, container::Control> {
public:
    static const container::DispatchTableBase& table() {
        static const auto t =
            container::DispatchTable<Probe>("Probe", "_DProbe")
                .property(
                    {"Caption", 1, VarType::String, ""},
                    [](Probe& p) { return Variant(p.caption); },
                    [](Probe& p, const Variant& v) {
                        // The value is stored before the notification, so a listener that reads
                        // Caption back gets the new text. One write gives one change and one
                        // invalidation, which the recording test counts.
                        p.caption = v.toString();
                        p.propertyChanged("Caption");
                        p.invalidate();
                    })
                .method(
                    {"Click", 2, VarType::Empty, "", {{"x", VarType::Long}, {"y", VarType::Long}}},
                    [](Probe& p, std::span<Variant> a) {
                        // The event carries the two call arguments and a fixed third one, so Click
                        // with 3 and 4 is logged as "Clicked(3, 4, left)".
                        std::vector<Variant> args{a[0], a[1], Variant("left")};
                        p.raiseEvent("Clicked", args);
                        return Variant();
                    })
                .method({"Fail", 3, VarType::Empty, ""},
                        [](Probe&, std::span<Variant>) -> Variant {
                            throw win::RuntimeError(7100, "It failed");
                        })
                .event({"Clicked",
                        1,
                        {{"x", VarType::Long}, {"y", VarType::Long}, {"button", VarType::String}}});
        return t;
    }
    void initProperties() override { caption = "new"; }
    // The default "new" has to agree here, in initProperties() and in writeProperties(), or a
    // caption left at its default would come back as something else.
    void readProperties(const container::PropertyBag& bag) override {
        caption = bag.read("Caption", "new").toString();
    }
    void writeProperties(container::PropertyBag& bag) const override {
        bag.write("Caption", caption, "new");
    }
    void paint(win::HDC dc, const win::RECT& bounds) override {
        // The colour depends on the mode, so a single pixel tells which mode the control believed
        // it was in while painting.
        const win::HGDIOBJ brush =
            win::CreateSolidBrush(userMode() ? win::RGB(0, 0, 255) : win::RGB(255, 0, 0));
        win::FillRect(dc, &bounds, brush);
        win::DeleteObject(brush);
    }
    void ambientChanged(std::string_view name) override { ambients.emplace_back(name); }

    std::string caption;
    std::vector<std::string> ambients;
};

class FormHostTest : public SuiteRootTest {
protected:
    // The suite root comes up before the class is registered, and TearDown() undoes the two in
    // reverse order.
    void SetUp() override {
        SuiteRootTest::SetUp();
        container::ClassInfo info;
        info.progId = "Testkit.Probe";
        info.create = [] { return std::make_shared<Probe>(); };
        container::registerStaticClass(info);
    }
    void TearDown() override {
        container::unregisterStaticClass("Testkit.Probe");
        SuiteRootTest::TearDown();
    }
};

// A property write, an event and a failing call go through the form's host, and one log must show
// them in the order they happened.
TEST_F(FormHostTest, RecordsChangesEventsWithArgumentsAndErrorsInOrder) {
    FormHost host("Testkit.Probe");
    EXPECT_EQ(host.object()->get("Caption").toString(), "new");
    EXPECT_TRUE(host.form().visible());
    Recording& seen = host.recording();
    // Drops whatever creating and showing the control recorded, so the log and the invalidation
    // count start at the write below.
    seen.clear();
    host.object()->let("Caption", "Go");
    std::vector<Variant> at{Variant(int32_t{3}), Variant(int32_t{4})};
    host.object()->call("Click", at);
    // attempt() catches the error and logs it, which is why the failure appears as the third log
    // line and the test goes on.
    const RaisedError failed = seen.attempt([&] { host.object()->call("Fail"); });
    EXPECT_EQ(failed, 7100);
    EXPECT_EQ(seen.log, (std::vector<std::string>{"changed:Caption", "Clicked(3, 4, left)",
                                                  "error 7100: It failed"}));
    ASSERT_EQ(seen.events.size(), 1u);
    EXPECT_EQ(seen.events[0].args[1].toLong(), 4);
    EXPECT_EQ(seen.invalidations, 1);
    EXPECT_TRUE(host.site().dirty()) << "the form's own site still hears of the change";
    EXPECT_EQ(host.save().read("Caption", "").toString(), "Go");
}

// The host takes a ready-made object instead of creating one, so the test can look at the probe's
// own fields. Saved properties must replace the initial caption, and the mode change must arrive
// as one ambient notification.
TEST_F(FormHostTest, AdoptsAnObjectSavedPropertiesAndUserModeChanges) {
    container::PropertyBag saved;
    saved.write("Caption", Variant("loaded"), Variant("new"));
    auto probe = std::make_shared<Probe>();
    FormHost host(probe, {.userMode = false, .saved = &saved, .progId = "Testkit.Probe"});
    EXPECT_EQ(probe->caption, "loaded");
    EXPECT_FALSE(probe->userMode());
    TinyBitmap design(6, 4);
    host.paintInto(design);
    // The last pixel of the 6 by 4 bitmap, so the paint must have covered the whole area, not just
    // its origin.
    EXPECT_EQ(design.at(5, 3), win::RGB(255, 0, 0));
    host.setUserMode(true);
    EXPECT_EQ(probe->ambients, (std::vector<std::string>{"UserMode"}));
    TinyBitmap run(6, 4);
    host.paintInto(run);
    EXPECT_EQ(run.at(0, 0), win::RGB(0, 0, 255));
}

// Uses the site without a form, then checks the text that describe() gives for an empty value, a
// null object, a live object and a Boolean.
TEST(RecordingSite, SwitchesUserModeAndDescribesValues) {
    auto probe = std::make_shared<Probe>();
    RecordingSite site(false);
    probe->setSite(&site);
    EXPECT_FALSE(probe->userMode());
    site.switchUserMode(*probe, true);
    EXPECT_TRUE(probe->userMode());
    EXPECT_EQ(probe->ambients, (std::vector<std::string>{"UserMode"}));
    // The site was declared after the probe and is destroyed first, so the probe must let go of
    // its pointer while the site still exists.
    probe->setSite(nullptr);
    EXPECT_EQ(describe(Variant()), "Empty");
    EXPECT_EQ(describe(Variant(container::ObjectRef{})), "Nothing");
    EXPECT_EQ(describe(Variant(probe)), "<object>");
    EXPECT_EQ(describe(Variant(true)), "True");
}

} // namespace
} // namespace testkit

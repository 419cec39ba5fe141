// The property pages as page objects, and the control created through its module.

#include "archive/control/CustomPage.h"
#include "archive/tests/ControlTestSupport.h"
#include "container/ClassRegistry.h"
#include "kit/testkit/TinyBitmap.h"
#include "platform/kernel/RuntimeError.h"

namespace archive::test {
namespace {

using container::kOleColorButtonFace;
using container::kOleColorWhite;
using container::kOleColorWindow;
using container::Variant;

class ControlPages : public SuiteRootTest {};

// The size check is an ASSERT because the lines after it index the vector, and a shorter list
// would be read past its end.
TEST_F(ControlPages, TheControlOffersCustomThenAbout) {
    HostedArchive c;
    const auto pages = c->propertyPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->caption(), "Custom");
    EXPECT_EQ(pages[1]->caption(), "About");
    EXPECT_EQ(pages[1]->field("lblTitle").caption, "Tressel Pro");
    EXPECT_EQ(pages[1]->field("lblVersion").caption, "Version: 1.0f Build 1084");
}

TEST_F(ControlPages, CustomPageShowsTheFirstSelectedControl) {
    // The false sets the site's userMode to false; the other page tests that use CustomPage host
    // the control the same way.
    HostedArchive c(false);
    // Three properties are changed before the page is given the control, so the expected fields
    // mix assigned values (Level 1000) with defaults (MaxFiles 0, empty Extension).
    c->let("SourceFile", "C:\\IN\\a.txt");
    c->let("Level", Variant(int16_t{1000}));
    c->let("UsingClass", true);
    CustomPage page;
    page.setSelection({c.control});
    const struct {
        const char* field;
        const char* text;
    } texts[] = {{"txtSourceFile", "C:\\IN\\a.txt"},
                 {"txtLevel", "1000"},
                 {"txtMaxFiles", "0"},
                 {"txtVersion", "1.0f 1084"},
                 {"txtExtension", ""}};
    for (const auto& t : texts) {
        EXPECT_EQ(page.field(t.field).text, t.text) << t.field;
    }
    // Check boxes report 0 or 1 instead of a Boolean. UsingClass is 1 because it was set above,
    // Compression because true is its default.
    EXPECT_EQ(page.field("chkUsingClass").value, 1);
    EXPECT_EQ(page.field("chkCompression").value, 1);
    EXPECT_EQ(page.field("chkUseExtension").value, 0);
    EXPECT_EQ(page.field("lblDecompressedFile").caption, "Decompressed File:");
    EXPECT_EQ(page.field("chkStopOperation").caption, "Stop Operation");
    EXPECT_TRUE(page.field("txtMaxFiles").locked);
    EXPECT_EQ(page.field("txtVersion").backColor, kOleColorButtonFace);
    EXPECT_FALSE(page.field("chkProtected").enabled);
    EXPECT_FALSE(page.field("txtExtension").enabled);
    // Filling the fields from a selection must not count as an edit; the next test shows a click
    // turning this flag on.
    EXPECT_FALSE(page.changed());
}

TEST_F(ControlPages, UseExtensionEnablesTheExtensionBox) {
    HostedArchive c(false);
    CustomPage page;
    page.setSelection({c.control});
    page.click("chkUseExtension");
    EXPECT_TRUE(page.changed());
    EXPECT_TRUE(page.field("txtExtension").enabled);
    EXPECT_EQ(page.field("txtExtension").backColor, kOleColorWindow);
    page.typeText("txtExtension", ".ARC");
    // The second click clears the box again. The page itself then empties the typed ".ARC",
    // disables the field and greys it, with no applyChanges in between.
    page.click("chkUseExtension");
    EXPECT_EQ(page.field("txtExtension").text, "");
    EXPECT_FALSE(page.field("txtExtension").enabled);
    EXPECT_EQ(page.field("txtExtension").backColor, kOleColorButtonFace);
}

TEST_F(ControlPages, ApplyWritesEveryFieldInOrder) {
    HostedArchive c(false);
    CustomPage page;
    page.setSelection({c.control});
    // Use Extension and a new extension go back in one step: UseExtension is applied first.
    page.click("chkUseExtension");
    // The control drops an Extension assigned while UseExtension is false, so the opposite order
    // would leave an empty string at the check below.
    page.typeText("txtExtension", ".ARC");
    page.typeText("txtDestination", "C:\\OUT");
    page.typeText("txtLevel", "2048");
    // A click toggles: Compression starts checked and becomes false, StopOperation starts clear
    // and becomes true.
    page.click("chkCompression");
    page.click("chkStopOperation");
    page.applyChanges();
    EXPECT_EQ(c->get("Extension").toString(), ".ARC");
    // The control adds the closing separator, so the typed text and the property differ by one
    // character.
    EXPECT_EQ(c->get("Destination").toString(), "C:\\OUT\\");
    EXPECT_EQ(c->get("Level").toInteger(), 2048);
    EXPECT_FALSE(c->get("Compression").toBool());
    EXPECT_TRUE(c->get("StopOperation").toBool());
    EXPECT_TRUE(page.field("txtExtension").enabled);
    // After an apply the enabled box is checked against kOleColorWhite, whereas a click alone, in
    // the test before, gives kOleColorWindow.
    EXPECT_EQ(page.field("txtExtension").backColor, kOleColorWhite);

    // A refused Level stops the apply with Level's error, before the later fields.
    page.typeText("txtLevel", "99");
    // The control's SourceFile is still empty at this point, so a write that slipped through after
    // the failed Level would show in the last check.
    page.typeText("txtSourceFile", "late.txt");
    EXPECT_EQ(testkit::errorOf([&] { page.applyChanges(); }), 7450);
    EXPECT_EQ(c->get("Level").toInteger(), 2048);
    EXPECT_EQ(c->get("SourceFile").toString(), "");
}

TEST_F(ControlPages, TheModuleCreatesTheControlByProgId) {
    const std::string module = std::string(FORMWORK_TEST_BINARY_DIR) + "/modules/TresselProS.ocx";
    // Registration has to come first, as createObject is given nothing but the ProgId. The module
    // file must already exist under the test binary directory.
    ASSERT_EQ(container::registerModule(module), win::S_OK);
    EXPECT_EQ(container::registeredModule("KVPro.TresselPro"), module);
    const container::ObjectRef object = container::createObject("KVPro.TresselPro");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->typeInfo().className, "TresselPro");
    EXPECT_EQ(object->get("Version").toString(), "1.0f 1084");
    // From here the control is driven by property name through the generic object reference,
    // without the TresselPro class.
    object->let("Level", Variant(int16_t{300}));
    EXPECT_EQ(object->get("Level").toInteger(), 300);

    // The module binds its drawing calls to the host's drawing library.
    auto* control = dynamic_cast<container::Control*>(object.get());
    // The cast gives a null pointer if the created object is not a Control, and the ASSERT stops
    // the test before paint is called through it.
    ASSERT_NE(control, nullptr);
    testkit::TinyBitmap picture(19, 17);
    control->paint(picture.dc, win::RECT{0, 0, 19, 17});
    EXPECT_EQ(picture.at(1, 3), win::RGB(0x5A, 0x3A, 0x1E));
    // The object is still held here; unregistering its module is expected to succeed all the same.
    EXPECT_EQ(container::unregisterModule(module), win::S_OK);
}

} // namespace
} // namespace archive::test

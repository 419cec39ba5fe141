// The property-page dialog with the archive and record parser controls' own pages, driven through
// the controls the dialog shows, as the user drives them.

#include "forms/pages/TabStrip.h"
#include "forms/pages/tests/PagesTestSupport.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/display/KeyCodes.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace pagestest {
namespace {

using container::Variant;

const char* const kArchiveForm = R"(form frmDesign {
    control KVPro.TresselPro Tressel1 {
        Left = 120&
        Top = 120&
    }
    control TOKLA32.Tokla32Ctrl.1 Tokla1 {
        Left = 1200&
        Top = 120&
    }
})";

bool enabled(forms::IntrinsicControl& c) {
    return c.get("Enabled").toBool();
}

TEST_F(PagesTest, TabsShowOnePageAtATime) {
    designForm(kArchiveForm);
    auto& d = openPages("Tressel1");
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.page(0).caption(), "Custom");
    EXPECT_EQ(d.page(1).caption(), "About");
    EXPECT_TRUE(field("txtSourceFile", 0).visible());
    EXPECT_FALSE(field("lblTitle", 1).visible());

    // The About tab lies right of the Custom tab on the strip.
    auto* tabs = dynamic_cast<forms::pages::TabStrip*>(d.form().intrinsic("tabPages"));
    ASSERT_NE(tabs, nullptr);
    int x = 1;
    while (x < 400 && tabs->tabAt(x, 10) != 1) {
        ++x;
    }
    ASSERT_LT(x, 400);
    click(*tabs, x + 4, 10);
    EXPECT_EQ(d.currentPage(), 1);
    EXPECT_FALSE(field("txtSourceFile", 0).visible());
    EXPECT_TRUE(field("lblTitle", 1).visible());
    EXPECT_EQ(field("lblTitle", 1).get("Caption").toString(), "Tressel Pro");
    EXPECT_EQ(field("lblVersion", 1).get("Caption").toString(), "Version: 1.0f Build 1084");
}

TEST_F(PagesTest, TabRunsThroughThePageFieldsFirstThenTheButtonsAndTabs) {
    designForm(kArchiveForm);
    auto& d = openPages("Tressel1");
    // The dialog opens on the page's first field; Tab goes round the page's fields, then OK and
    // Cancel (Apply is greyed until something changes), then the tabs, and back.
    std::vector<std::string> order;
    for (int i = 0; i < 20; ++i) {
        forms::IntrinsicControl* f = d.form().focusedControl();
        ASSERT_NE(f, nullptr);
        if (!order.empty() && f->name() == order.front()) {
            break;
        }
        order.push_back(f->name());
        user::script::press(win::VK_TAB);
        pump();
    }
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order.front().rfind("p0_", 0), 0u) << order.front();
    std::vector<std::string> tail(order.end() - 3, order.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"cmdOK", "cmdCancel", "tabPages"}));
    for (size_t i = 0; i + 3 < order.size(); ++i) {
        EXPECT_EQ(order[i].rfind("p0_", 0), 0u) << order[i]; // only the shown page's fields
    }
}

TEST_F(PagesTest, UseExtensionAndApplyGoThroughTheArchivePage) {
    designForm(kArchiveForm);
    auto& d = openPages("Tressel1");
    forms::IntrinsicControl& extension = field("txtExtension");
    EXPECT_FALSE(enabled(extension));
    EXPECT_FALSE(enabled(*d.form().intrinsic("cmdApply")));

    click(field("chkUseExtension"));
    EXPECT_EQ(field("chkUseExtension").get("Value").toInteger(), 1);
    EXPECT_TRUE(enabled(extension));
    EXPECT_EQ(static_cast<uint32_t>(extension.get("BackColor").toLong()),
              container::kOleColorWindow);
    EXPECT_TRUE(d.changed());
    EXPECT_TRUE(enabled(*d.form().intrinsic("cmdApply")));

    click(extension);
    typeKeys("ARC"); // keys without Shift: lower-case letters
    clickButton("cmdApply");
    container::ObjectRef archive = object("Tressel1");
    EXPECT_TRUE(archive->get("UseExtension").toBool());
    EXPECT_EQ(archive->get("Extension").toString(), "arc");
    EXPECT_FALSE(d.changed());
    EXPECT_FALSE(enabled(*d.form().intrinsic("cmdApply")));
    // After applying, the enabled box turns white.
    EXPECT_EQ(static_cast<uint32_t>(extension.get("BackColor").toLong()),
              container::kOleColorWhite);

    // Unchecking empties and greys the box at once.
    click(field("chkUseExtension"));
    EXPECT_EQ(extension.get("Text").toString(), "");
    EXPECT_FALSE(enabled(extension));
    EXPECT_EQ(static_cast<uint32_t>(extension.get("BackColor").toLong()),
              container::kOleColorButtonFace);
}

TEST_F(PagesTest, ARefusedValueReachesTheUserAndKeepsThePageChanged) {
    designForm(kArchiveForm);
    auto& d = openPages("Tressel1");
    forms::IntrinsicControl& level = field("txtLevel");
    level.let("Text", Variant(std::string("9999")));
    field("txtDestination").let("Text", Variant(std::string("C:\\OUT")));
    clickButton("cmdOK");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].prompt, "Compression level must be between 256 and 3065");
    // Level goes back first, so nothing after it was written and the dialog stays open.
    container::ObjectRef archive = object("Tressel1");
    EXPECT_EQ(archive->get("Destination").toString(), "");
    EXPECT_TRUE(d.changed());
    EXPECT_FALSE(d.form().unloaded());
    EXPECT_FALSE(d.accepted());

    level.let("Text", Variant(std::string("1000")));
    clickButton("cmdOK");
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(archive->get("Level").toInteger(), 1000);
    EXPECT_EQ(archive->get("Destination").toString(), "C:\\OUT\\");
    EXPECT_TRUE(d.form().unloaded());
    EXPECT_TRUE(d.accepted());
}

TEST_F(PagesTest, TheParserPageCaseRadioButtonsStoreTheirIndex) {
    designForm(kArchiveForm);
    auto& d = openPages("Tokla1");
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.page(0).caption(), "General");
    forms::IntrinsicControl& lower = field("optLowerCase");
    // The radio buttons sit in the Case group box.
    EXPECT_EQ(lower.containerControl(), &field("grpCase"));
    EXPECT_TRUE(field("optNoChange").get("Value").toBool());

    click(lower);
    EXPECT_TRUE(lower.get("Value").toBool());
    EXPECT_FALSE(field("optNoChange").get("Value").toBool());
    // The digits-only NErr box drops letters typed into it.
    field("txtNErr").let("Text", Variant(std::string()));
    click(field("txtNErr"));
    typeKeys("4X2");
    EXPECT_EQ(field("txtNErr").get("Text").toString(), "42");
    clickButton("cmdOK");
    container::ObjectRef parser = object("Tokla1");
    EXPECT_EQ(parser->get("Case").toInteger(), 2);
    EXPECT_EQ(parser->get("NErr").toInteger(), 42);
    EXPECT_TRUE(d.accepted());
}

TEST_F(PagesTest, CancelLeavesTheControlAlone) {
    designForm(kArchiveForm);
    auto& d = openPages("Tokla1");
    click(field("optUpperCase"));
    d.form().preTranslateKey(win::VK_ESCAPE);
    pump();
    EXPECT_TRUE(d.form().unloaded());
    EXPECT_FALSE(d.accepted());
    EXPECT_EQ(object("Tokla1")->get("Case").toInteger(), 0);
}

} // namespace
} // namespace pagestest

/*
 * Checks how a control's values are kept, hosted and edited. A bag stores what differs from a
 * default, a host takes a control through creation or loading and on to termination, and a
 * property page copies a selected object's value into its fields and writes it back when changes
 * are applied. The same gauge serves as the control and as the page's selection.
 */
#include "container/Host.h"
#include "container/PropertyBag.h"
#include "container/PropertyPage.h"
#include "container/tests/TestObjects.h"
#include "kit/testkit/RecordingSite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace container;
using container::testing::Gauge;

namespace {

TEST(PropertyBag, StoresOnlyValuesThatDifferFromTheirDefault) {
    PropertyBag bag;
    bag.write("Level", int16_t{512}, int16_t{512});
    EXPECT_FALSE(bag.contains("Level"));
    bag.write("Level", int16_t{300}, int16_t{512});
    EXPECT_EQ(bag.read("LEVEL", int16_t{512}).toInteger(), 300);
    bag.write("level", int16_t{512}, int16_t{512});
    EXPECT_FALSE(bag.contains("Level")) << "writing the default again removes the value";
    EXPECT_EQ(bag.read("Missing", "dflt").toString(), "dflt");
}

using testkit::RecordingSite;

TEST(Lifecycle, NewAndSavedInstancesGetTheirNotificationsInOrder) {
    // Held outside the block so that the lifecycle can still be read after the host's destructor
    // has added Terminate.
    auto fresh = std::make_shared<Gauge>();
    {
        HostedControl host(fresh);
        EXPECT_EQ(fresh->lifecycle, (std::vector<std::string>{"Initialize", "InitProperties"}));
        fresh->caption = "Saved";
        PropertyBag bag = host.save();
        EXPECT_EQ(bag.entries().size(), 1u) << "only the changed caption is stored";

        auto loaded = std::make_shared<Gauge>();
        {
            // Passing a bag makes the host load instead of initialize, so the list below has
            // ReadProperties where a new instance has InitProperties. The level is not in the bag
            // and takes its default of 5.
            HostedControl again(loaded, true, &bag);
            EXPECT_EQ(loaded->caption, "Saved");
            EXPECT_EQ(loaded->level, 5);
        }
        EXPECT_EQ(loaded->lifecycle,
                  (std::vector<std::string>{"Initialize", "ReadProperties", "Terminate"}));
    }
    EXPECT_EQ(fresh->lifecycle.back(), "Terminate");
}

TEST(Lifecycle, AcceptedWritesAreAnnouncedToTheSite) {
    auto g = std::make_shared<Gauge>();
    RecordingSite site(false);
    g->setSite(&site);
    EXPECT_FALSE(g->userMode());
    g->let("Caption", "x");
    g->let("Level", 2);
    EXPECT_EQ(site.changes, (std::vector<std::string>{"Caption", "Level"}));
    // The gauge was created first and outlives the site, so it must drop its pointer to it.
    g->setSite(nullptr);
    EXPECT_TRUE(g->userMode()) << "without a site a control runs as at run time";
}

class LevelPage : public PropertyPage {
public:
    LevelPage() {
        addField({.name = "txtLevel", .kind = FieldKind::Text, .digitsOnly = true});
        addField({.name = "chkBig", .kind = FieldKind::Check, .caption = "Big"});
        addField({.name = "optA", .kind = FieldKind::Radio, .caption = "A", .group = "g"});
        addField({.name = "optB", .kind = FieldKind::Radio, .caption = "B", .group = "g"});
        addField({.name = "txtLocked", .kind = FieldKind::Text, .locked = true});
    }
    std::string caption() const override { return "General"; }
    void selectionChanged() override {
        field("txtLevel").text = firstSelected()->get("Level").toString();
    }
    // The text goes out as typed; let converts it to the declared Integer.
    void applyChanges() override { firstSelected()->let("Level", field("txtLevel").text); }
};

TEST(PropertyPage, FieldsFillEditMarkChangedAndApply) {
    auto g = std::make_shared<Gauge>();
    LevelPage page;
    page.setSelection({g});
    EXPECT_EQ(page.field("txtLevel").text, "5");
    EXPECT_FALSE(page.changed());

    // Tried first, while the page is unchanged; after an accepted edit changed() would be true
    // whatever this did.
    page.typeText("txtLocked", "x");
    EXPECT_FALSE(page.changed()) << "a locked box takes no typing";
    // The letter is dropped and the rest replaces the old "5", giving "12" and not "512".
    page.typeText("txtLevel", "1a2");
    EXPECT_EQ(page.field("txtLevel").text, "12") << "digits only";
    EXPECT_TRUE(page.changed());

    page.click("optB");
    // Both buttons are in group "g", so choosing one clears the other.
    page.click("optA");
    EXPECT_EQ(page.field("optA").value, 1);
    EXPECT_EQ(page.field("optB").value, 0);
    page.click("chkBig");
    EXPECT_EQ(page.field("chkBig").value, 1);

    page.applyChanges();
    EXPECT_EQ(g->level, 12);
    EXPECT_THROW(page.field("nope"), std::out_of_range);
}

} // namespace

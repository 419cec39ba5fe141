// The control's properties: defaults, rules, announcements, persistence, type information and
// its fixed size.

#include "archive/tests/ControlTestSupport.h"
#include "kit/testkit/TinyBitmap.h"
#include "platform/kernel/RuntimeError.h"

namespace archive::test {
namespace {

using container::PropertyBag;
using container::Variant;

class ControlProperties : public SuiteRootTest {};

using testkit::errorOf;

// With no saved bag the constructor takes the initProperties path, so this table fixes what a
// newly placed control starts with. A changed default also alters what writeProperties leaves out.
TEST_F(ControlProperties, DefaultsOfANewInstance) {
    HostedArchive c;
    const struct {
        const char* name;
        Variant value;
    } cases[] = {
        {"MaxFiles", int32_t{0}}, {"Destination", ""},  {"Compression", true},
        {"SourceFile", ""},       {"OutPutFile", ""},   {"Password", ""},
        {"StopOperation", false}, {"Protected", false}, {"FileProperties", ""},
        {"UseExtension", false},  {"Extension", ""},    {"UsingClass", false},
        {"DecompressedFile", ""}, {"Web", false},       {"Level", int16_t{512}},
        {"Version", "1.0f 1084"},
    };
    for (const auto& p : cases) {
        EXPECT_EQ(c->get(p.name), p.value) << p.name;
    }
    // An unset Progress may read as an object or as Empty; both are accepted as long as toObject
    // then gives a null pointer.
    EXPECT_TRUE(c->get("Progress").isObject() || c->get("Progress").isEmpty());
    EXPECT_EQ(c->get("Progress").toObject(), nullptr);
}

TEST_F(ControlProperties, DestinationGainsASeparatorAndIgnoresEmptyText) {
    HostedArchive c;
    c->let("Destination", "C:\\DATA");
    EXPECT_EQ(c->get("Destination").toString(), "C:\\DATA\\");
    // HostedArchive clears the recorded changes after its own setup, so the list holds just what
    // this assignment announced.
    EXPECT_EQ(c.site.changes, std::vector<std::string>{"Destination"});
    c->let("Destination", "");
    EXPECT_EQ(c->get("Destination").toString(), "C:\\DATA\\");
    // The count staying at 1 shows that an empty Destination is ignored without an announcement,
    // besides leaving the old value in place.
    EXPECT_EQ(c.site.changes.size(), 1u);
    // The added separator follows the style of the path: a text with forward slashes gains "/",
    // not a backslash.
    c->let("Destination", "/home/ann");
    EXPECT_EQ(c->get("Destination").toString(), "/home/ann/");

    // A loaded value keeps its spelling but still reads with the separator.
    PropertyBag bag;
    bag.put("Destination", "D:\\OUT");
    HostedArchive loaded(true, &bag);
    EXPECT_EQ(loaded->get("Destination").toString(), "D:\\OUT\\");
}

TEST_F(ControlProperties, ExtensionNeedsUseExtensionFirst) {
    HostedArchive c;
    c->let("Extension", ".ZIP");
    EXPECT_EQ(c->get("Extension").toString(), "");
    // The value is dropped, yet the change is still announced, unlike an empty Destination, which
    // is silent.
    EXPECT_EQ(c.site.changes, std::vector<std::string>{"Extension"});
    c->let("UseExtension", true);
    EXPECT_EQ(c->get("Extension").toString(), "") << "the early value was dropped";
    c->let("Extension", ".ZIP");
    EXPECT_EQ(c->get("Extension").toString(), ".ZIP");
    // Switching UseExtension off empties Extension as well.
    c->let("UseExtension", false);
    EXPECT_EQ(c->get("Extension").toString(), "");
}

TEST_F(ControlProperties, LevelStaysInRange) {
    HostedArchive c;
    // 255 and 3066 lie one step outside the range at either end. After each refusal Level must
    // still be the default 512, so the check has to come before the store.
    for (int bad : {255, 3066, 0, -1}) {
        EXPECT_EQ(errorOf([&] { c->let("Level", Variant(int32_t{bad})); }), 7450) << bad;
        EXPECT_EQ(c->get("Level").toInteger(), 512);
    }
    // The value errorOf returns can be compared with a number and also carries the message. Here
    // the argument is an int16_t, where the loop used int32_t, so both types meet the same rule.
    EXPECT_EQ(errorOf([&] { c->let("Level", Variant(int16_t{255})); }).text,
              "Compression level must be between 256 and 3065");
    // Both ends of the range are themselves accepted.
    for (int good : {256, 3065}) {
        c->let("Level", Variant(int32_t{good}));
        EXPECT_EQ(c->get("Level").toInteger(), good);
    }
    // Only loaded properties can hold a bad Level; reading it then fails.
    PropertyBag bag;
    bag.put("Level", int16_t{100});
    // Loading 100 does not throw in the constructor; the same 7450 appears later, from the getter.
    HostedArchive loaded(true, &bag);
    EXPECT_EQ(errorOf([&] { loaded->get("Level"); }), 7450);
}

TEST_F(ControlProperties, VersionIsFixedAndSilent) {
    HostedArchive c;
    // Assigning Version raises no error: the text is ignored and nothing is announced, so a caller
    // cannot tell from the call that it had no effect.
    c->let("Version", "2.0");
    EXPECT_EQ(c->get("Version").toString(), "1.0f 1084");
    EXPECT_TRUE(c.site.changes.empty());
}

TEST_F(ControlProperties, FilePropertiesCannotBeSetAtDesignTime) {
    HostedArchive design(false);
    // The refusal depends on the site's userMode, not on the text: the same assignment is stored
    // once the site is in run mode.
    EXPECT_EQ(errorOf([&] { design->let("FileProperties", "x"); }), 394);
    HostedArchive run(true);
    run->let("FileProperties", "x");
    EXPECT_EQ(run->get("FileProperties").toString(), "x");
}

TEST_F(ControlProperties, PersistsOnlyWhatDiffersFromDefaults) {
    HostedArchive c;
    c->let("Level", Variant(int16_t{1000}));
    c->let("Compression", false);
    c->let("Destination", "C:\\OUT");
    c->let("Password", "secret");
    // Five properties are assigned but four are expected in the bag, because this one does not
    // take and so never differs from its default.
    c->let("Version", "9");
    PropertyBag bag;
    c->writeProperties(bag);
    std::vector<std::string> names;
    for (const auto& [name, value] : bag.entries()) {
        names.push_back(name);
    }
    // The names come in the control's writing order, not in the order of assignment: Destination
    // was set third and is written first. A reordered writeProperties would fail here.
    EXPECT_EQ(names, (std::vector<std::string>{"Destination", "Compression", "Password", "Level"}));

    // Loading the same bag into a second control closes the round trip, with the separator still
    // on Destination.
    HostedArchive loaded(true, &bag);
    EXPECT_EQ(loaded->get("Level").toInteger(), 1000);
    EXPECT_FALSE(loaded->get("Compression").toBool());
    EXPECT_EQ(loaded->get("Destination").toString(), "C:\\OUT\\");
    EXPECT_EQ(loaded->get("Password").toString(), "secret");
}

TEST_F(ControlProperties, TypeInformationCarriesTheHelpTexts) {
    HostedArchive c;
    const container::TypeInfo& info = c->typeInfo();
    EXPECT_EQ(info.member("Destination")->help, "Tells Tressel where to decompress the files");
    EXPECT_EQ(info.member("Level")->help,
              "Sets the compression ratoi. Lower is faster higher is slower. Enter an integer "
              "between 256 and 3000");
    EXPECT_EQ(info.member("Compress")->help, "Start compressing file(s)");
    EXPECT_TRUE(info.member("Web")->hidden);
    EXPECT_FALSE(info.member("Level")->hidden);
    // Containers recognise the About command by this standard identifier, so the member's name
    // alone is not enough.
    EXPECT_EQ(info.member("About")->id, container::DISPID_ABOUTBOX);
    EXPECT_TRUE(info.member("Progress")->canSet);
    EXPECT_TRUE(info.member("Files")->params.at(0).byRef);
    // HostedArchive counts completions by comparing with this event name; if it were renamed, that
    // count would stay at 0.
    ASSERT_NE(info.event("Completed"), nullptr);
}

TEST_F(ControlProperties, KeepsItsSizeOnEveryResize) {
    HostedArchive c;
    c->setExtentFromContainer(5000, 3000);
    // resize undoes the 5000 by 3000 set by the container. 285 by 255 is 15 times 19 by 17, the
    // pixel size of the picture in the paint test.
    c->resize();
    EXPECT_EQ(c->width(), 285);
    EXPECT_EQ(c->height(), 255);
    // The site must be told of the restored size too. The ASSERT guards back(), which is undefined
    // on an empty vector.
    ASSERT_FALSE(c.site.extents.empty());
    EXPECT_EQ(c.site.extents.back(), std::make_pair(285, 255));
}

TEST_F(ControlProperties, PaintsItsArchiveBoxPicture) {
    HostedArchive c;
    testkit::TinyBitmap picture(19, 17);
    c->paint(picture.dc, {0, 0, 19, 17});
    // The first index is the column: 17, used in the last check, fits the width of 19 but would be
    // outside the height of 17.
    EXPECT_EQ(picture.at(0, 0), win::RGB(255, 255, 255)) << "the corner stays clear";
    EXPECT_EQ(picture.at(1, 3), win::RGB(0x5A, 0x3A, 0x1E)) << "outline";
    EXPECT_EQ(picture.at(3, 8), win::RGB(0xB0, 0x79, 0x3E)) << "box";
    EXPECT_EQ(picture.at(7, 10), win::RGB(0xF4, 0xEE, 0xD8)) << "label";
    EXPECT_EQ(picture.at(17, 10), win::RGB(255, 255, 255)) << "nothing beyond the icon";
}

} // namespace
} // namespace archive::test

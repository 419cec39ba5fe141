// The control's saved properties: the indexed names through a saved form file, the defaults
// that are not stored, loading ranges, and saved values the control cannot take.
#include "container/ClassRegistry.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/FormLoader.h"
#include "menus/tests/MenuFixture.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

namespace menus::testing {
namespace {

using container::PropertyBag;
using container::Variant;

// The number ending an indexed name is the record it sets, counted over the captured menus:
// menuselection2 goes to "&New" and menubold5 to "&About". A MenuItemCount of 8 takes in records 0
// to 8, so addtosystem7 and apppath8 load although the menus fill no record that high. The last
// test moves the control's block by searching for its opening line and the closing braces, so the
// indentation matters.
constexpr const char* kForm = R"(# Formwork form 1
form frmMenus {
    Caption = "Menus"
    Width = 6000&
    Height = 4000&
    menu mnuFile {
        Caption = "&File"
        menu mnuNew {
            Caption = "&New\tCtrl+N"
        }
        menu mnuOpen {
            Caption = "&Open"
            Checked = True
        }
    }
    menu mnuHelp {
        Caption = "&Help"
        menu mnuAbout {
            Caption = "&About"
        }
    }
    control Plumet32.Plumet Plumet1 {
        Left = 120&
        Top = 120&
        MenuItemCount = 8%
        menuselection2 = "Makes a new file"
        menufile0 = "Tavisk.dll"
        menuiconnum3 = 4%
        sameiconfile3 = False
        menubold5 = True
        menucolor6 = 255&
        menuwidthx0 = 150%
        menuiconsize1 = 2&
        separator6 = 2&
        addtosystem7 = True
        apppath8 = True
    }
}
)";

class FormFileTest : public MenuTest {
protected:
    // The base goes first because it makes the suite root. The class is registered by hand because
    // loadForm has to find the control from the class name in the form text.
    void SetUp() override {
        MenuTest::SetUp();
        user::resetHeadlessSession({1024, 768});
        container::registerStaticClass(Plumet::classInfo());
    }
    // Undoes SetUp in reverse, so that neither the registration nor the session's state carries
    // over into the next test.
    void TearDown() override {
        container::unregisterStaticClass(Plumet::kProgId);
        user::resetHeadlessSession({1024, 768});
        MenuTest::TearDown();
    }
    static std::string saveText(const forms::Form& form) {
        return forms::writeFormFile(forms::saveForm(form));
    }
};

// The first save is not compared with kForm, because saving adds lines such as apppath0 that kForm
// lacks. What must hold is that a second round adds and loses nothing.
TEST_F(FormFileTest, SaveReloadSaveGivesTheSameText) {
    auto form = forms::loadForm(forms::parseFormFile(kForm), {.userMode = false});
    const std::string first = saveText(*form);
    auto again = forms::loadForm(forms::parseFormFile(first), {.userMode = false});
    EXPECT_EQ(saveText(*again), first);

    // The values given survive under their names, in lower case.
    for (const char* line :
         {"menuselection2 = \"Makes a new file\"", "menufile0 = \"Tavisk.dll\"",
          "menuiconnum3 = 4%", "sameiconfile3 = False", "menubold5 = True", "menucolor6 = 255&",
          "menuiconsize1 = 2&", "separator6 = 2&", "addtosystem7 = True", "MenuItemCount = 8%"}) {
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    }
    // AppPath is the control's: saved under every index once any index said True.
    EXPECT_NE(first.find("apppath0 = True"), std::string::npos);
    // The bar entry's saved width is its popup's, whatever the bar measured; its entries copy it.
    EXPECT_NE(first.find("menuwidthx0 = 150%"), std::string::npos);
    // kForm gives no menuwidthx2. Record 2 is the first entry of the File popup and takes the 150
    // of record 0, which opens that popup.
    EXPECT_NE(first.find("menuwidthx2 = 150%"), std::string::npos);
    // The checked entry (record 3, "&Open") is saved checked.
    EXPECT_NE(first.find("menuchecked3 = True"), std::string::npos);
    // Defaults are not stored.
    for (const char* absent : {"menuiconnum0", "sameiconfile0", "menuselection0", "menubold0",
                               "menutoplevel", "popchild", "menuchecked2"}) {
        // popchild and menutoplevel carry no number here, so the search refuses them at any index.
        EXPECT_EQ(first.find(absent), std::string::npos) << absent;
    }
}

// Follows kForm's numbers into two tables: items() is indexed by record, menus() by popup, with
// File at 0 and Help at 1.
TEST_F(FormFileTest, LoadingTakesSavedValuesIntoTheRecordsOfTheCapturedMenu) {
    auto form = forms::loadForm(forms::parseFormFile(kForm), {.userMode = false});
    auto* plumet = dynamic_cast<Plumet*>(form->component("Plumet1")->control());
    ASSERT_NE(plumet, nullptr);
    const MenuItemRecord& bar = *plumet->items().at(0);
    EXPECT_EQ(bar.menuFile, "Tavisk.dll");
    // PopupWidth comes from the saved MenuWidthx and sizes the bar entry's popup.
    EXPECT_EQ(plumet->menus().at(0)->menuWidth, 150);
    EXPECT_EQ(plumet->menus().at(1)->iconSize, 2);
    EXPECT_EQ(plumet->items().at(2)->menuSelection, "Makes a new file");
    // The form's caption goes on with \t and a shortcut; the record's caption stops before them.
    EXPECT_EQ(plumet->items().at(2)->menuCaption, "&New");
    EXPECT_EQ(plumet->items().at(6)->separator, 2);
    // Loading leaves the current record on the last one of the count, even past the records the
    // menus use.
    EXPECT_EQ(shared().currentItem, 8);
    // Records 0-1 the bar, 2-4 the File popup (one unused), 5-6 the Help popup.
    EXPECT_EQ(plumet->state().nextItem, 7);
}

// A count of 34 loads records 0 to 34, so menuselection34 is taken and menuselection35 is not,
// although the table of 101 records has room for it. The loaded records get defaults such as -1
// and 120 without any saved value.
TEST_F(MenuTest, AbsentValuesLoadAsTheirDefaultsAndTheCountIsInclusive) {
    PropertyBag saved;
    saved.put("MenuItemCount", Variant(int16_t{34}));
    saved.put("menuselection34", Variant("last"));
    saved.put("menuselection35", Variant("past the count"));
    host(saved);
    EXPECT_EQ(control_->items().size(), 101);
    EXPECT_EQ(item(34).menuSelection, "last");
    EXPECT_EQ(item(35).menuSelection, "");
    EXPECT_EQ(item(0).menuIconNum, -1);
    EXPECT_EQ(item(0).menuWidthx, 120);
    EXPECT_EQ(item(0).popupWidth, 120);
    EXPECT_TRUE(item(0).sameIconFile);
    // Records past the count keep the table's zero values.
    EXPECT_EQ(item(35).menuIconNum, 0);
    EXPECT_EQ(shared().currentItem, 34);
}

// A count of 120 reaches beyond the 101 records seen with a count of 34, so record 115 shows that
// both loading and saving follow the count.
TEST_F(MenuTest, ACountPastTheLoadedTableStillLoadsAndSavesEveryRecord) {
    PropertyBag saved;
    saved.put("MenuItemCount", Variant(int16_t{120}));
    saved.put("menuselection115", Variant("kept"));
    host(saved);
    EXPECT_EQ(item(115).menuSelection, "kept");
    EXPECT_EQ(host_->save().find("menuselection115")->toString(), "kept");
}

// The control is never hosted here, so its properties must read and save without the tables.
// MenuItemCount is written even at its starting value of 10, unlike AppPath at False.
TEST_F(MenuTest, ANewInstanceCountsTenAndCreatesNoTables) {
    control_->initProperties();
    EXPECT_EQ(control_->get("MenuItemCount").toInteger(), 10);
    EXPECT_FALSE(control_->get("AppPath").toBool());
    EXPECT_EQ(control_->get("MenuNum").toInteger(), 0);
    EXPECT_FALSE(control_->items().exists());
    EXPECT_FALSE(control_->menus().exists());
    PropertyBag bag;
    control_->writeProperties(bag);
    ASSERT_EQ(bag.entries().size(), 1u);
    EXPECT_EQ(bag.entries()[0].first, "MenuItemCount");
}

// One saved value of the wrong type or size, under its full indexed name.
struct BadValue {
    const char* name;
    Variant saved;
};

class BadSavedValue : public MenuTest, public ::testing::WithParamInterface<BadValue> {};

// The count of 3 covers the record of each bad name, so all of them are read. The sound
// menuselection1 must still load, even when the bad value belongs to the same record, as with
// menubold1.
TEST_P(BadSavedValue, KeepsTheDefaultWarnsAndWritesTheTextBack) {
    PropertyBag saved;
    saved.put("MenuItemCount", Variant(int16_t{3}));
    saved.put("menuselection1", Variant("fine"));
    saved.put(GetParam().name, GetParam().saved);
    host(saved);
    // Stops the test here if there is no warning, since the next line reads the first one.
    ASSERT_EQ(host_->recording().warnings.size(), 1u);
    EXPECT_EQ(host_->recording().warnings[0].property, GetParam().name);
    EXPECT_EQ(item(1).menuSelection, "fine");
    const PropertyBag again = host_->save();
    ASSERT_TRUE(again.find(GetParam().name));
    EXPECT_EQ(*again.find(GetParam().name), GetParam().saved);
}

// 100000 is a number but exceeds 32767, the most a 16-bit Integer holds; the other values are text
// that gives no number or Boolean.
INSTANTIATE_TEST_SUITE_P(Names, BadSavedValue,
                         ::testing::Values(BadValue{"menuiconnum2", Variant("seven")},
                                           BadValue{"menucolor0", Variant("blue")},
                                           BadValue{"menuwidthx3", Variant(int32_t{100000})},
                                           BadValue{"menubold1", Variant("maybe")},
                                           BadValue{"menutoplevel2", Variant("x")}));

// MenuIconNum has no index and acts on the current record, which a count of 3 leaves at 3, the
// record with the bad value. Until it is set the record reads -1; afterwards the save holds 5 in
// place of "seven".
TEST_F(MenuTest, ABadValueOfTheCurrentRecordIsReplacedOnceTheHostSetsIt) {
    PropertyBag saved;
    saved.put("MenuItemCount", Variant(int16_t{3}));
    saved.put("menuiconnum3", Variant("seven"));
    host(saved);
    EXPECT_EQ(item(3).menuIconNum, -1);
    control_->let("MenuIconNum", Variant(int16_t{5}));
    EXPECT_EQ(host_->save().find("menuiconnum3")->toInteger(), 5);
}

} // namespace
} // namespace menus::testing

namespace menus::testing {
namespace {

// The outcome must match the usual order of blocks: 7 as the next record and "&New" in record 2.
TEST_F(FormFileTest, AControlListedBeforeTheMenusCapturesThemWhenTheFormShows) {
    std::string text = kForm;
    // The control's block moved in front of the menus.
    const size_t control = text.find("    control Plumet32.Plumet");
    // The last match is the control's closing brace followed by the form's. Adding 6 takes four
    // spaces, the brace and its line break into the block and leaves the form's brace behind.
    const size_t end = text.rfind("    }\n}");
    const std::string block = text.substr(control, end + 6 - control);
    text.erase(control, block.size());
    text.insert(text.find("    menu mnuFile"), block);
    auto form = forms::loadForm(forms::parseFormFile(text));
    form->show();
    // Messages still waiting after show() are handled before the captured records are checked.
    user::pumpPendingMessages();
    auto* plumet = dynamic_cast<Plumet*>(form->component("Plumet1")->control());
    ASSERT_NE(plumet, nullptr);
    EXPECT_EQ(plumet->state().nextItem, 7);
    EXPECT_EQ(plumet->items().at(2)->menuCaption, "&New");
    EXPECT_TRUE(plumet->state().hooked);
}

} // namespace
} // namespace menus::testing

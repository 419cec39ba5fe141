// Capture of a form's menu: the record numbering saved forms rely on, what each record takes
// from the menu, the converted entries, and the design-time file.
#include "menus/model/Capture.h"

#include "menus/model/DesignFile.h"
#include "menus/tests/MenuFixture.h"
#include "platform/kernel/Module.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace menus::testing {
namespace {

using container::Variant;

// One expected row. ownerMenu is the position of the popup on the bar, and commandNum the position
// of the entry in that popup. A nested entry has the commandNum of the entry it hangs from, so
// "Nested 2" under entry 1 expects 1.
struct Numbered {
    int record;
    int ownerMenu;
    int commandNum;
    const char* caption;
};

// The records of entries that hold a menu entry, as (record, bar, MenuCommandNum, caption);
// the unused record after each popup is checked apart.
void expectRecords(Plumet& c, const std::vector<Numbered>& rows) {
    for (const Numbered& n : rows) {
        // Adds the record number to each failure message of this round.
        SCOPED_TRACE(n.record);
        const MenuItemRecord& r = *c.items().at(n.record);
        EXPECT_EQ(r.ownerMenu, n.ownerMenu);
        EXPECT_EQ(r.menuCommandNum, n.commandNum);
        EXPECT_EQ(r.menuCaption, n.caption);
        // From record 4 on menuId must equal the record number. Lower records are compared with
        // themselves, which puts no demand on them.
        EXPECT_EQ(r.menuId, n.record >= 4 ? n.record : r.menuId);
    }
}

TEST_F(MenuTest, FourEntryBarNumbersRecordsAsSavedFormsExpect) {
    host();
    // Each element gives a popup's number of entries and then pairs of entry position and nested
    // count. The bar takes records 0 to 3, popup 0 takes 4 to 14 and leaves 15 unused, popup 1
    // takes 16 to 24 and leaves 25, popup 2 takes 26 to 30 and leaves 31, popup 3 takes 32 and
    // leaves 33. The next number is therefore 34.
    buildBar(formWindow(), {{11, {}}, {9, {}}, {3, {{0, 1}, {1, 1}}}, {1, {}}});
    activate();
    EXPECT_EQ(control_->state().nextItem, 34);
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(item(p).menuTopLevel) << p;
        EXPECT_EQ(item(p).menuCaption, "&Bar " + std::to_string(p));
        EXPECT_EQ(item(p).mnemonic, "B");
        EXPECT_EQ(control_->menus().at(p)->barPosition, p);
    }
    expectRecords(*control_, {{4, 0, 0, "&Entry 0"},
                              {14, 0, 10, "&Entry 10"},
                              {16, 1, 0, "&Entry 0"},
                              {24, 1, 8, "&Entry 8"},
                              {26, 2, 0, "&Entry 0"},
                              {27, 2, 0, "Nested 0"},
                              {28, 2, 1, "&Entry 1"},
                              {29, 2, 1, "Nested 0"},
                              {30, 2, 2, "&Entry 2"},
                              {32, 3, 0, "&Entry 0"}});
    // One unused record after each popup: its position is one past the popup's end.
    for (const auto& [record, position] :
         std::vector<std::pair<int, int>>{{15, 11}, {25, 9}, {31, 3}, {33, 1}}) {
        EXPECT_EQ(item(record).menuCaption, "") << record;
        // Nested entries do not count here: popup 2 fills five records, but its unused one holds
        // position 3.
        EXPECT_EQ(item(record).menuCommandNum, position) << record;
        EXPECT_FALSE(item(record).menuChecked) << record;
    }
}

TEST_F(MenuTest, ThreeLevelMenuNumbersNestedEntriesAfterTheirParent) {
    host();
    buildBar(formWindow(), {{2, {{1, 3}}}, {1, {{0, 2}}}});
    activate();
    // Bar 0..1; popup 0: entry 2, entry 3 with nested 4-6, unused 7; popup 1: entry 8 with
    // nested 9-10, unused 11.
    EXPECT_EQ(control_->state().nextItem, 12);
    // Nested entries come directly after their parent and before its next sibling, and they share
    // its command number.
    expectRecords(*control_, {{2, 0, 0, "&Entry 0"},
                              {3, 0, 1, "&Entry 1"},
                              {4, 0, 1, "Nested 0"},
                              {6, 0, 1, "Nested 2"},
                              {8, 1, 0, "&Entry 0"},
                              {9, 1, 0, "Nested 0"},
                              {10, 1, 0, "Nested 1"}});
    EXPECT_EQ(item(7).menuCaption, "");
    EXPECT_EQ(item(11).menuCaption, "");
}

TEST_F(MenuTest, CaptureTurnsEntriesIntoOwnerDrawnOnesCarryingTheirRecordNumber) {
    host();
    const win::HMENU bar = buildBar(formWindow(), {{2, {{1, 1}}}});
    // Taken before the activation, so that the check on the new bar can show that the popup itself
    // was kept and only its entries changed.
    const win::HMENU popup = win::GetSubMenu(bar, 0);
    // Grayed beforehand to show that the conversion carries an entry's state over.
    win::EnableMenuItem(popup, 0, win::MF_BYPOSITION | win::MF_GRAYED);
    activate();
    ASSERT_EQ(win::GetMenuItemCount(win::GetMenu(formWindow())), 1);
    auto info = [](win::HMENU m, int pos) {
        win::MENUITEMINFOA i;
        // Only the fields named in the mask are filled in, so each one checked below has to be
        // listed here.
        i.fMask = win::MIIM_DATA | win::MIIM_FTYPE | win::MIIM_ID | win::MIIM_STATE;
        EXPECT_TRUE(win::GetMenuItemInfoA(m, static_cast<win::UINT>(pos), 1, &i));
        return i;
    };
    const win::HMENU newBar = win::GetMenu(formWindow());
    EXPECT_EQ(win::GetSubMenu(newBar, 0), popup);
    EXPECT_NE(info(newBar, 0).fType & win::MFT_OWNERDRAW, 0u);
    // The item data is the record number: 0 for the bar entry, then 1 and 2 for the popup's
    // entries and 3 for the nested one.
    EXPECT_EQ(info(newBar, 0).dwItemData, 0u);
    const auto first = info(popup, 0);
    EXPECT_NE(first.fType & win::MFT_OWNERDRAW, 0u);
    EXPECT_EQ(first.dwItemData, 1u);
    EXPECT_EQ(first.wID, 1000u); // the entry keeps its command
    EXPECT_NE(first.fState & win::MFS_GRAYED, 0u);
    EXPECT_EQ(info(popup, 1).dwItemData, 2u);
    EXPECT_EQ(info(win::GetSubMenu(popup, 1), 0).dwItemData, 3u);
}

TEST_F(MenuTest, ASecondActivationLeavesTheConvertedMenuAlone) {
    host();
    buildBar(formWindow(), {{2, {}}});
    activate();
    activate();
    // Bar entry 0, popup entries 1 and 2 and the unused record 3 make 4, and the second activation
    // must not change that.
    EXPECT_EQ(control_->state().nextItem, 4);
    EXPECT_EQ(win::GetMenuItemCount(win::GetMenu(formWindow())), 1);
}

TEST_F(MenuTest, GetFormMenuInfoNumbersFromZeroAgainAndUseFormMenuGoesOn) {
    host();
    buildBar(formWindow(), {{2, {}}, {1, {}}});
    activate();
    // Two records for the bar, two entries and an unused record for the first popup, one entry and
    // an unused record for the second: 2 + 3 + 2 = 7.
    EXPECT_EQ(control_->state().nextItem, 7);
    control_->call("GetFormMenuInfo");
    // The same menu counted from zero ends at the same number.
    EXPECT_EQ(control_->state().nextItem, 7);
    control_->call("UseFormMenu");
    // The rise from 7 to 12 equals the popups' records alone, 3 + 2, without the two of the bar.
    EXPECT_EQ(control_->state().nextItem, 12);
}

TEST_F(MenuTest, ShortcutCheckAndSeparatorComeFromTheMenuText) {
    host();
    const win::HMENU bar = win::CreateMenu();
    const win::HMENU popup = win::CreatePopupMenu();
    win::AppendMenuA(popup, win::MF_STRING, 10, "&New\tCtrl+N");
    win::AppendMenuA(popup, win::MF_STRING | win::MF_CHECKED, 11, "&Save\tCtrl+S");
    win::AppendMenuA(popup, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenuA(bar, win::MF_POPUP, popup.value, "&File");
    win::SetMenu(formWindow(), bar);
    // Has to be set before the activation, because the capture reads the record while it fills it
    // in.
    item(2).menuBold = true; // record of "&Save"
    activate();
    EXPECT_EQ(item(1).menuCaption, "&New");
    EXPECT_EQ(item(1).mnemonic, "N");
    // The trailing blanks belong to the stored value: four for "&New", two for "&Save", whose
    // record is bold.
    EXPECT_EQ(item(1).shortcut, "Ctrl+N    ");
    EXPECT_EQ(item(2).shortcut, "Ctrl+S  ");
    EXPECT_TRUE(item(2).menuChecked);
    EXPECT_EQ(item(2).menuIcon, kCheckedIcon);
    // The converted entry stays checked, so painting it keeps the record's check mark.
    EXPECT_EQ(win::GetMenuState(popup, 1, win::MF_BYPOSITION) & win::MF_CHECKED, win::MF_CHECKED);
    EXPECT_EQ(win::GetMenuState(popup, 2, win::MF_BYPOSITION) & win::MF_SEPARATOR,
              win::MF_SEPARATOR);
    // Bar 0, "&New" 1, "&Save" 2, separator 3 and the unused 4 make 5, so a separator takes a
    // record of its own.
    EXPECT_EQ(control_->state().nextItem, 5);
}

TEST_F(MenuTest, PopupEntriesPastTheTableStayPlainAndWriteNoDesignFile) {
    host();
    // 120 entries are more than the loaded table holds, whose last number is 100.
    buildBar(formWindow(), {{120, {}}});
    activate();
    // Records 1..100 are used, 101 would be next: the pass ends there.
    EXPECT_EQ(control_->state().nextItem, 101);
    const win::HMENU popup = win::GetSubMenu(win::GetMenu(formWindow()), 0);
    win::MENUITEMINFOA i;
    i.fMask = win::MIIM_FTYPE;
    // With one bar record the entry at position p gets record p + 1. Position 99 takes record 100,
    // so position 100 is the first entry left plain.
    win::GetMenuItemInfoA(popup, 100, 1, &i);
    EXPECT_EQ(i.fType & win::MFT_OWNERDRAW, 0u);
}

// Runs its tests with the main module path of the form designer. That path is shared by the whole
// process, so the previous one is put back before the base fixture is taken down.
class DesignFileTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        previous_ = win::mainModulePath();
        win::setMainModulePath("C:\\VB\\VB32.EXE"); // inside the form designer
    }
    void TearDown() override {
        win::setMainModulePath(previous_);
        MenuTest::TearDown();
    }
    std::filesystem::path folder() {
        return win::hostPath(win::systemDirectory()) / "PlumetTempFiles";
    }
    // Reads through the same path building as the writes, so a wrong location would not show here;
    // the file's existence in the folder is checked apart.
    std::string value(const char* section, const std::string& key) {
        return readIniValue(shared().formName + ".ini", section, key);
    }

    std::string previous_;
};

TEST_F(DesignFileTest, TheDesignerGetsTheMenuOutlineAndTheRecordNumbers) {
    // The folder must be there before the activation, as the writes do not create it.
    std::filesystem::create_directories(folder());
    host({}, false);
    const win::HMENU bar = win::CreateMenu();
    const win::HMENU file = win::CreatePopupMenu();
    const win::HMENU recent = win::CreatePopupMenu();
    // An entry without a caption, to show that it still takes a record and an outline line.
    win::AppendMenuA(recent, win::MF_STRING, 20, "");
    win::AppendMenuA(recent, win::MF_STRING, 21, "notes.txt");
    win::AppendMenuA(file, win::MF_STRING, 10, "&Open\tCtrl+O");
    win::AppendMenuA(file, win::MF_POPUP, recent.value, "&Recent");
    win::AppendMenuA(bar, win::MF_POPUP, file.value, "&File");
    win::SetMenu(formWindow(), bar);
    activate();
    ASSERT_TRUE(std::filesystem::exists(folder() / (shared().formName + ".ini")));
    EXPECT_EQ(value("Parent", "Form Name"), shared().formName);
    // "&File" 0, "&Open" 1, "&Recent" 2, the empty entry 3, "notes.txt" 4 and one unused record
    // make 6.
    EXPECT_EQ(value("MenuItemCount", "Total"), "6");
    EXPECT_EQ(value("MenuOrder", "&File"), "0");
    EXPECT_EQ(value("MenuOrder", "&Open"), "1");
    EXPECT_EQ(value("MenuOrder", "notes.txt"), "4");
    // Three dashes stand for each level below the bar. The outline keeps the tab and shortcut,
    // while the MenuOrder keys hold the caption alone.
    const std::vector<std::string> outline{"&File", "---&Open\tCtrl+O", "---&Recent", "------",
                                           "------notes.txt"};
    for (size_t n = 0; n < outline.size(); ++n) {
        EXPECT_EQ(value(("MenuItem" + std::to_string(n)).c_str(), "Caption"), outline[n]) << n;
    }
    // The five outline lines use sections 0 to 4, so this one is absent and reads as empty.
    EXPECT_EQ(value("MenuItem5", "Caption"), "");
}

TEST_F(DesignFileTest, AMissingFolderIsNotCreated) {
    host({}, false);
    buildBar(formWindow(), {{1, {}}});
    activate();
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

TEST_F(MenuTest, OutsideTheDesignerNoDesignFileIsWritten) {
    const auto folder = win::hostPath(win::systemDirectory()) / "PlumetTempFiles";
    // Created on purpose: with no folder the writes would fail anyway and the test would prove
    // nothing.
    std::filesystem::create_directories(folder);
    host();
    buildBar(formWindow(), {{1, {}}});
    activate();
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// ownFile and same go into record 5, the one asked about; firstFile goes into record 0, whose file
// other records can share.
struct IconSourceCase {
    const char* ownFile;
    const char* firstFile;
    bool same;
    const char* expected;
};

class IconSource : public ::testing::TestWithParam<IconSourceCase> {};

TEST_P(IconSource, FollowsOwnFileThenSharedFileThenShellLibrary) {
    const IconSourceCase& c = GetParam();
    ItemTable items;
    // The table starts empty and at() would give nullptr, so the records must be created before
    // they are filled.
    items.createLoaded();
    items.at(0)->menuFile = c.firstFile;
    items.at(5)->menuFile = c.ownFile;
    items.at(5)->sameIconFile = c.same;
    EXPECT_EQ(iconSourceOf(items, 5, "C:\\WINDOWS\\SYSTEM"), c.expected);
}

// The record's own file wins even with the flag set. Record 0's file counts only with the flag,
// and Shell32.dll is used when neither gives a name, as in the last case, where the flag points to
// an empty name.
INSTANTIATE_TEST_SUITE_P(
    Rule, IconSource,
    ::testing::Values(IconSourceCase{"Mine.dll", "Tavisk.dll", true,
                                     "C:\\WINDOWS\\SYSTEM\\Mine.dll"},
                      IconSourceCase{"", "Tavisk.dll", true, "C:\\WINDOWS\\SYSTEM\\Tavisk.dll"},
                      IconSourceCase{"", "Tavisk.dll", false, "C:\\WINDOWS\\SYSTEM\\Shell32.dll"},
                      IconSourceCase{"", "", true, "C:\\WINDOWS\\SYSTEM\\Shell32.dll"}));

} // namespace
} // namespace menus::testing

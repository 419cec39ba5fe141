// Menus built in code: registering popups, AddMenuItems in its variants, showing a popup at
// each alignment, enabling, checking, renaming and removing entries, and what the control gives
// back when it ends.
#include "forms/controls/IntrinsicControls.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "kit/testkit/TinyBitmap.h"
#include "menus/tests/MenuFixture.h"
#include "platform/gdi/Icon.h"

#include <gtest/gtest.h>

namespace menus::testing {
namespace {

using container::Variant;
using testkit::errorOf;
using testkit::FormHost;

// Builds menus through the control's own methods and compares three views of the result: the
// control's records, the platform's menu entries and the events the host receives. createMenu()
// registers a popup under a number, and add() then appends entries to that number, so it has to
// run first. The command number is the key throughout: it is the entry's identifier, its item data
// and the index of its record. Later fixtures cover popup placement, the list box helpers, the
// listing of a form's menu and the design-time picture.
class BuildTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        putIconLibrary("Shell32.dll", 5);
        putIconLibrary("Tavisk.dll", 3);
        host();
    }
    // Passing no size sends a missing argument, which is not the same as sending 0. The handle
    // comes back as a signed Long and goes through uint32_t, so that one with its top bit set is
    // not sign-extended.
    win::HMENU createMenu(int16_t num, std::optional<int16_t> size, int16_t width = 0) {
        std::vector<Variant> args{Variant(num), size ? Variant(*size) : Variant::missing(),
                                  Variant(width)};
        return win::HMENU(static_cast<uint32_t>(control_->call("CreateFormMenu", args).toLong()));
    }
    // AddMenuItems with the six required arguments and the named optional ones.
    void add(int16_t menu, int16_t command, const std::string& caption, int16_t iconNum,
             int32_t sepBar = 0, std::vector<std::pair<size_t, Variant>> optional = {}) {
        // The third argument, MenuId, is set to the command plus one, so tests can tell the two
        // numbers apart: command 41 has MenuId 42.
        std::vector<Variant> args{Variant(menu),    Variant(command), Variant(int16_t(command + 1)),
                                  Variant(caption), Variant(iconNum), Variant(sepBar)};
        for (const auto& [at, value] : optional) {
            // Grows the list just far enough and fills the gap with missing arguments:
            // kRemoveFirst (15) alone gives 16 arguments, with 6 to 14 missing. The max keeps a
            // lower position that follows a higher one from cutting the list short.
            args.resize(std::max(args.size(), at + 1), Variant::missing());
            args[at] = value;
        }
        control_->call("AddMenuItems", args);
    }
    static win::MENUITEMINFOA entry(win::HMENU menu, int pos) {
        win::MENUITEMINFOA i;
        // Only the fields named in the mask are filled in, so a test that reads another field has
        // to add its flag here. The 1 in the call below makes pos a position and not a command.
        i.fMask =
            win::MIIM_DATA | win::MIIM_FTYPE | win::MIIM_ID | win::MIIM_STATE | win::MIIM_SUBMENU;
        EXPECT_TRUE(win::GetMenuItemInfoA(menu, static_cast<win::UINT>(pos), 1, &i));
        return i;
    }
    std::string tavisk() { return win::systemDirectory() + "\\Tavisk.dll"; }
    std::string textFile() {
        const std::string path = win::windowsDirectory() + "\\notes.txt";
        testkit::writeHostFile(win::hostPath(path), "notes");
        return path;
    }
};

// Positions of AddMenuItems' optional arguments.
constexpr size_t kPopUp = 6, kFile = 7, kHilight = 8, kDisplay = 9, kBold = 10, kItalic = 11,
                 kColor = 12, kChecked = 13, kLoadFromOther = 14, kRemoveFirst = 15;

// What menuIcon should hold: the first three are fixed values compared directly, the last two are
// real icon handles recognised by their side of 16 or 32.
enum class IconKind { None, ShellMarker, CheckMarker, Small, Large };

// One call of AddMenuItems and the icon expected from it. Menu size 1 goes with 16-pixel icons and
// 2 with 32-pixel ones; an omitted size is stored as 0 and still extracts 16-pixel ones.
struct AddCase {
    const char* name;
    std::optional<int16_t> menuSize; // nullopt: CreateFormMenu without IconSize
    int16_t iconNum;
    bool file;    // FileToExtractIconFrom: Tavisk.dll (or a text file with DisplayIcon)
    bool display; // DisplayIcon
    bool checked;
    IconKind icon;
};

class AddMenuItemsIcon : public BuildTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddMenuItemsIcon, StoresTheIconTheMenuKindAsksFor) {
    const AddCase& c = GetParam();
    const win::HMENU menu = createMenu(5, c.menuSize);
    std::vector<std::pair<size_t, Variant>> optional;
    if (c.file) {
        // Only a size of exactly 2 with DisplayIcon uses the text file, whose icon has to come
        // from its file type; an omitted size compares unequal to 2. With size 1 the library is
        // passed and the record just gets the shell marker.
        optional.emplace_back(kFile, Variant(c.display && c.menuSize == 2 ? textFile() : tavisk()));
    }
    optional.emplace_back(kDisplay, Variant(c.display));
    optional.emplace_back(kChecked, Variant(c.checked));
    add(5, 40, "&Open", c.iconNum, 0, optional);
    const MenuItemRecord& r = item(40);
    switch (c.icon) {
    case IconKind::None:
        EXPECT_EQ(r.menuIcon, kNoIcon);
        break;
    case IconKind::ShellMarker:
        EXPECT_EQ(r.menuIcon, kShellIcon);
        break;
    case IconKind::CheckMarker:
        EXPECT_EQ(r.menuIcon, kCheckedIcon);
        // The check is kept twice, as the marker in the record and as the state of the platform's
        // entry, and both have to agree.
        EXPECT_EQ(win::GetMenuState(menu, 40, win::MF_BYCOMMAND) & win::MF_CHECKED,
                  win::MF_CHECKED);
        break;
    case IconKind::Small:
        EXPECT_EQ(iconSide(r.menuIcon), 16);
        break;
    case IconKind::Large:
        EXPECT_EQ(iconSide(r.menuIcon), 32);
        break;
    }
    EXPECT_EQ(r.menuChecked, c.checked);
    EXPECT_EQ(r.menuIconSize, c.menuSize.value_or(0));
    const auto e = entry(menu, 0);
    // Each kind of entry is owner-drawn, including the one without an icon. The item data repeats
    // the command, which leads from an entry back to its record.
    EXPECT_NE(e.fType & win::MFT_OWNERDRAW, 0u);
    EXPECT_EQ(e.wID, 40u);
    EXPECT_EQ(e.dwItemData, 40u);
}

// An icon number of -1 means no icon and wins over a given file, and a check wins over both the
// number and the file. The names become part of the test names, so they have to be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Variants, AddMenuItemsIcon,
    ::testing::Values(
        AddCase{"ShellLibrarySmall", 1, 2, false, false, false, IconKind::Small},
        AddCase{"ShellLibraryLarge", 2, 2, false, false, false, IconKind::Large},
        AddCase{"OwnFileSmall", 1, 1, true, false, false, IconKind::Small},
        AddCase{"OwnFileLarge", 2, 1, true, false, false, IconKind::Large},
        AddCase{"DisplayIconOn16MarksTheShellIcon", 1, 0, true, true, false, IconKind::ShellMarker},
        AddCase{"DisplayIconOn32TakesTheAssociatedIcon", 2, 0, true, true, false, IconKind::Large},
        AddCase{"NoIconEvenWithAFile", 1, -1, true, false, false, IconKind::None},
        AddCase{"CheckedWhateverTheIcon", 1, 2, true, false, true, IconKind::CheckMarker},
        AddCase{"SizeOmittedExtractsSmall", std::nullopt, 2, false, false, false, IconKind::Small}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildTest, AddMenuItemsFillsTheRecordNumberedByTheCommand) {
    const win::HMENU menu = createMenu(3, 1, 150);
    add(3, 140, "Save &As", 2, 0,
        {{kHilight, Variant("Saves a copy")}, {kBold, Variant(true)}, {kItalic, Variant(true)}});
    // Command 140 lies past the 101 records the table starts with, and index 140 needs 141 of
    // them.
    EXPECT_EQ(control_->items().size(), 141); // enlarged to the command number
    const MenuItemRecord& r = item(140);
    EXPECT_EQ(r.menuCaption, "Save &As");
    // The mnemonic is the character after the ampersand, here in the second word and not the first
    // letter of the caption.
    EXPECT_EQ(r.mnemonic, "A");
    EXPECT_EQ(r.menuSelection, "Saves a copy");
    EXPECT_TRUE(r.menuBold);
    EXPECT_TRUE(r.menuItalic);
    EXPECT_EQ(r.menuColor, 0x80000007u); // the system menu text colour when omitted
    EXPECT_EQ(r.menuCommandNum, 140);
    EXPECT_EQ(r.ownerMenu, 3);
    EXPECT_EQ(r.menuId, 141);
    EXPECT_EQ(win::GetMenuItemCount(menu), 1);
}

TEST_F(BuildTest, SeparatorsColumnsPopupsAndThePlaceholderEntry) {
    const win::HMENU menu = createMenu(3, 1);
    const win::HMENU sub = createMenu(4, 1);
    add(3, 40, "Placeholder", -1);
    add(3, 41, "Line", -1, 1);
    add(3, 42, "&Column", -1, 2);
    add(3, 43, "&More", -1, 0, {{kPopUp, Variant(static_cast<int32_t>(sub.value))}});
    // Removes the entry at the top before or after adding its own: five calls leave four entries,
    // and Line, &Column, &More and Last stand at positions 0 to 3.
    add(3, 44, "Last", -1, 0, {{kRemoveFirst, Variant(true)}});
    ASSERT_EQ(win::GetMenuItemCount(menu), 4);
    EXPECT_NE(entry(menu, 0).fType & win::MFT_SEPARATOR, 0u);
    EXPECT_EQ(item(41).menuCaption, "Line"); // a separator still fills its record
    EXPECT_NE(entry(menu, 1).fType & win::MFT_MENUBARBREAK, 0u);
    EXPECT_EQ(entry(menu, 2).hSubMenu, sub);
    // The entry for a popup still carries its command as item data, although it opens a submenu.
    EXPECT_EQ(entry(menu, 2).dwItemData, 43u);
    EXPECT_EQ(entry(menu, 3).wID, 44u);
}

TEST_F(BuildTest, AnIconFromTheHostIsTakenAsItIsAndNotReleased) {
    createMenu(3, 1);
    const uint32_t pixels[4] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    // At 2 by 2 pixels this icon cannot be mistaken for an extracted one, and its side also shows
    // that it was not scaled.
    const win::HICON own = win::CreateIconFromRGBA(2, 2, pixels);
    // Icon number 2 is passed as well, but the host's handle takes precedence over extracting that
    // icon.
    add(3, 40, "Mine", 2, 0, {{kLoadFromOther, Variant(static_cast<int32_t>(own.value))}});
    EXPECT_EQ(item(40).menuIcon, static_cast<int32_t>(own.value));
    add(3, 41, "Set later", -1);
    // SetIcon takes the record number and the handle, with no menu number.
    std::vector<Variant> args{Variant(int16_t{41}), Variant(static_cast<int32_t>(own.value))};
    control_->call("SetIcon", args);
    EXPECT_EQ(item(41).menuIcon, static_cast<int32_t>(own.value));
    // Entry 42 gets an icon the control extracted itself, to set against the host's. The handle is
    // copied out now because the record is gone once the form unloads.
    const int32_t extracted = item(40).menuIcon == 0 ? 0 : [&] {
        add(3, 42, "Extracted", 2);
        return item(42).menuIcon;
    }();
    ASSERT_EQ(iconSide(extracted), 16);
    host_.reset(); // the form unloads: the control terminates
    // A side of 0 means that the handle no longer names an icon: the control released what it
    // extracted. The host's icon is still alive, so the test destroys it itself.
    EXPECT_EQ(iconSide(extracted), 0);
    EXPECT_EQ(iconSide(static_cast<int32_t>(own.value)), 2);
    win::DestroyIcon(own);
}

TEST_F(BuildTest, RegistersFormPopupsTheSystemMenuAndItsOwnMenus) {
    // The bar has two entries, at positions 0 and 1, in contrast to the menu numbers 120 and 9,
    // which are just places in the control's table.
    buildBar(formWindow(), {{2, {}}, {1, {}}});
    const win::HMENU created = createMenu(120, 2, 200);
    // As with the records, the table grows to the highest number used: 120 needs 121 places.
    EXPECT_EQ(control_->menus().size(), 121);
    EXPECT_EQ(control_->menus().at(120)->iconSize, 2);
    EXPECT_EQ(control_->menus().at(120)->menuWidth, 200);
    std::vector<Variant> form{Variant(int16_t{7}), Variant::missing(), Variant::missing()};
    const auto popup =
        win::HMENU(static_cast<uint32_t>(control_->call("GetFormMenu", form).toLong()));
    EXPECT_EQ(popup, win::GetSubMenu(win::GetMenu(formWindow()), 7)); // no entry 7: none
    std::vector<Variant> second{Variant(int16_t{1}), Variant(int16_t{1}), Variant::missing()};
    control_->call("GetFormMenu", second);
    EXPECT_EQ(control_->menus().at(1)->menuHandle, win::GetSubMenu(win::GetMenu(formWindow()), 1));
    std::vector<Variant> system{Variant(int16_t{9}), Variant(int16_t{1}), Variant::missing()};
    control_->call("GetFormSystemMenu", system);
    // A second argument of 0 asks for the window's current system menu without resetting it, so
    // both calls name the same handle.
    EXPECT_EQ(control_->menus().at(9)->menuHandle, win::GetSystemMenu(formWindow(), 0));
    EXPECT_EQ(control_->menus().at(9)->menuWidth, 0);
    std::vector<Variant> num{Variant(int16_t{120})};
    EXPECT_EQ(control_->call("GetMenuHwnd", num).toLong(), static_cast<int32_t>(created.value));
    std::vector<Variant> bar{Variant(int16_t{1})};
    // This method takes a position on the form's bar, whereas GetMenuHwnd above takes a number
    // from the control's table.
    EXPECT_EQ(control_->call("GetSubMenuHwnd", bar).toLong(),
              static_cast<int32_t>(win::GetSubMenu(win::GetMenu(formWindow()), 1).value));

    // DeActivateForm destroys the menus the control made, and only those.
    control_->call("DeActivateForm");
    // The form's popup and the system menu were registered but not created by the control, so they
    // have to outlive it. Record 120 itself stays in the table, with its handle cleared.
    EXPECT_FALSE(win::IsMenu(created));
    EXPECT_TRUE(win::IsMenu(win::GetSubMenu(win::GetMenu(formWindow()), 1)));
    EXPECT_TRUE(win::IsMenu(win::GetSystemMenu(formWindow(), 0)));
    EXPECT_FALSE(control_->menus().at(120)->menuHandle);
    EXPECT_FALSE(control_->state().hooked);
}

TEST_F(BuildTest, RemovesEnablesAndDisablesByCommandOrPosition) {
    const win::HMENU menu = createMenu(3, 1);
    // Commands 40 to 43 stand at positions 0 to 3, so a command is never mistaken for a position.
    for (int16_t c = 40; c < 44; ++c) {
        add(3, c, "Entry", -1);
    }
    // The last argument says how item is read: 1 as a command, 2 as a position.
    auto call = [&](const char* name, int16_t item, int16_t by) {
        std::vector<Variant> args{Variant(int16_t{3}), Variant(item), Variant(by)};
        control_->call(name, args);
    };
    call("DisAbleMnuItem", 42, 1);
    EXPECT_NE(win::GetMenuState(menu, 2, win::MF_BYPOSITION) & win::MF_GRAYED, 0u);
    // Command 42 stands at position 2, so this undoes the call above by the other way of naming
    // the entry.
    call("EnableMnuItem", 2, 2);
    EXPECT_EQ(win::GetMenuState(menu, 2, win::MF_BYPOSITION) & win::MF_GRAYED, 0u);
    call("RemoveMenuItem", 43, 1); // by command, wherever it stands
    EXPECT_EQ(win::GetMenuItemCount(menu), 3);
    // All bits set is the platform's answer for an entry that does not exist.
    EXPECT_EQ(win::GetMenuState(menu, 43, win::MF_BYCOMMAND), 0xFFFFFFFFu);
    call("RemoveMenuItem", 0, 2);
    // Position 0 was command 40; the entries behind it have moved up, so 41 is now first.
    EXPECT_EQ(win::GetMenuItemID(menu, 0), 41u);
    call("RemoveMenuItem", 0, 3); // any other value does nothing
    EXPECT_EQ(win::GetMenuItemCount(menu), 2);
    EXPECT_EQ(item(43).menuCaption, "Entry"); // the record stays
}

TEST_F(BuildTest, ATopLevelEntryIsDisabledOnTheFormsMenuBar) {
    buildBar(formWindow(), {{1, {}}, {1, {}}});
    // No menu was registered under number 0. With the two trailing True arguments the call goes to
    // the form's bar instead, where position 1 is the second entry.
    std::vector<Variant> args{Variant(int16_t{0}), Variant(int16_t{1}), Variant(int16_t{2}),
                              Variant(true), Variant(true)};
    control_->call("DisAbleMnuItem", args);
    EXPECT_NE(win::GetMenuState(win::GetMenu(formWindow()), 1, win::MF_BYPOSITION) & win::MF_GRAYED,
              0u);
}

TEST_F(BuildTest, CheckMenuSetsTheRecordAndTheEntry) {
    const win::HMENU menu = createMenu(3, 1);
    add(3, 40, "One", 2);
    add(3, 41, "Two", 2);
    // Here 2 reads item as a MenuId within the given menu, not as a position as in RemoveMenuItem
    // and the enabling calls.
    auto check = [&](int16_t item, int16_t by, bool on) {
        std::vector<Variant> args{Variant(int16_t{3}), Variant(item), Variant(by), Variant(on)};
        control_->call("CheckMenu", args);
    };
    auto ask = [&](const char* name, int16_t item, int16_t by) {
        std::vector<Variant> args{Variant(int16_t{3}), Variant(item), Variant(by)};
        return control_->call(name, args);
    };
    check(40, 1, true);
    EXPECT_TRUE(item(40).menuChecked);
    EXPECT_EQ(item(40).menuIcon, kCheckedIcon);
    EXPECT_EQ(win::GetMenuState(menu, 0, win::MF_BYPOSITION) & win::MF_CHECKED, win::MF_CHECKED);
    EXPECT_TRUE(ask("IsChecked", 40, 1).toBool());
    // By identifier (MenuId 42 is record 41's) within menu 3.
    check(42, 2, true);
    EXPECT_TRUE(item(41).menuChecked);
    EXPECT_TRUE(ask("IsChecked", 42, 2).toBool());
    check(42, 2, false);
    // Unchecking leaves the entry without an icon; the one extracted when it was added does not
    // come back.
    EXPECT_EQ(item(41).menuIcon, kNoIcon);
    EXPECT_EQ(win::GetMenuState(menu, 1, win::MF_BYPOSITION) & win::MF_CHECKED, 0u);
    // An identifier found nowhere in the menu is an ordinary answer, False here and empty text for
    // GetCaption. A command outside the table is an error, as shown further down.
    EXPECT_FALSE(ask("IsChecked", 99, 2).toBool());
    EXPECT_EQ(ask("GetCaption", 40, 1).toString(), "One");
    EXPECT_EQ(ask("GetCaption", 99, 2).toString(), "");
    std::vector<Variant> rename{Variant(int16_t{3}), Variant(int16_t{42}), Variant(int16_t{2}),
                                Variant("Zwei")};
    // The record is named by MenuId 42, so it is record 41 whose caption changes.
    control_->call("SetCaption", rename);
    EXPECT_EQ(item(41).menuCaption, "Zwei");
    // A record number outside the table reaches the host.
    EXPECT_EQ(errorOf([&] { ask("IsChecked", 5000, 1); }), 9);
    EXPECT_EQ(errorOf([&] { ask("GetCaption", 5000, 1); }), 9);
    std::vector<Variant> far{Variant(int16_t{3}), Variant(int16_t{5000}), Variant(int16_t{1}),
                             Variant("x")};
    EXPECT_EQ(errorOf([&] { control_->call("SetCaption", far); }), 9);
    EXPECT_EQ(errorOf([&] { check(5000, 1, true); }), 0); // CheckMenu skips it
}

// Option 0 stands for leaving the argument out and is not itself passed to the control.
struct Alignment {
    const char* name;
    int16_t option;
};

class PopMenuUpAt : public BuildTest, public ::testing::WithParamInterface<Alignment> {};

// A click just inside where the popup should open chooses its first entry; the command reaches
// the control's Click.
TEST_P(PopMenuUpAt, OpensWhereTheOptionSays) {
    createMenu(3, 1, 150);
    add(3, 40, "First", -1);
    add(3, 41, "Second", -1);
    win::RECT form{};
    win::GetWindowRect(formWindow(), &form);
    const win::POINT cursor{300, 400};
    const win::POINT xy{200, 150};
    // The cursor is placed and the move delivered before the popup is opened, since the option
    // MouseCoordinates opens it where the cursor is.
    user::script::mouseMove(cursor);
    FormHost::pump();
    // The starting value serves option 3 and the omitted option alike. Option 1 takes the lower
    // left corner of the form's window, and option 2 the given point as screen coordinates.
    win::POINT at = cursor;
    if (GetParam().option == 1) {
        at = {form.left, form.bottom};
    } else if (GetParam().option == 2) {
        at = xy;
    }
    // Scripted in advance, because the popup handles input itself while PopMenuUp runs. The offset
    // lands inside the first entry: with option 2 the click falls on (220, 158), with option 3 on
    // (320, 408).
    user::script::click({at.x + 20, at.y + 8});
    host_->recording().clear();
    // The coordinates are passed in every case, which shows that options 1 and 3 ignore them.
    std::vector<Variant> args{Variant(formObject()), Variant(int16_t{3}),
                              GetParam().option == 0 ? Variant::missing()
                                                     : Variant(GetParam().option),
                              Variant(int16_t(xy.x)), Variant(int16_t(xy.y))};
    control_->call("PopMenuUp", args);
    // Delivers what is still queued after the popup closes, so that a Click sent late is recorded
    // too.
    testkit::FormHost::pump();
    std::vector<std::string> clicks;
    for (const auto& e : host_->recording().events) {
        if (e.name == "Click") {
            clicks.push_back(testkit::describe(e.args[1]));
        }
    }
    if (GetParam().option == 0) {
        // Without the option the same click at the cursor chooses nothing, so no Click may arrive.
        EXPECT_TRUE(clicks.empty());
    } else {
        EXPECT_EQ(clicks, std::vector<std::string>{"40"});
    }
}

INSTANTIATE_TEST_SUITE_P(Options, PopMenuUpAt,
                         ::testing::Values(Alignment{"AlignToControl", 1},
                                           Alignment{"MoveToXYCoordinates", 2},
                                           Alignment{"MouseCoordinates", 3},
                                           Alignment{"Omitted", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace menus::testing

namespace menus::testing {
namespace {

using container::Variant;

// Puts one list box on the form and passes it as the single argument to the methods that work on a
// list and the record table together.
class ListHelpersTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        forms::controls::registerIntrinsicControls();
        host();
        std::shared_ptr<forms::IntrinsicControl> c = forms::createIntrinsic("VB.ListBox");
        c->setName("lstMenu");
        host_->form().addControl(c);
        list_ = c;
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (int i = 0; i < list_->get("ListCount").toInteger(); ++i) {
            out.push_back(list_->get("List", {Variant(int16_t(i))}).toString());
        }
        return out;
    }
    void addLine(const std::string& text) {
        std::vector<Variant> args{Variant(text)};
        list_->call("AddItem", args);
    }
    void call(const char* method) {
        std::vector<Variant> args{Variant(list_)};
        control_->call(method, args);
    }
    container::ObjectRef list_;
};

TEST_F(ListHelpersTest, InsertAndRemoveMoveTheRecordsWithTheListLines) {
    for (int i = 0; i < 3; ++i) {
        addLine("line " + std::to_string(i));
        // Line i and record i belong together, and the texts carry their starting number so that
        // each can be followed when it moves.
        item(i).menuCaption = "record " + std::to_string(i);
        item(i).menuSelection = "help " + std::to_string(i);
        item(i).menuBold = true;
    }
    // Nothing selected: Insert reports it.
    EXPECT_EQ(testkit::errorOf([&] { call("Insert"); }), 9);
    list_->let("ListIndex", Variant(int16_t{1}));
    call("Insert");
    EXPECT_EQ(control_->items().size(), 102);
    EXPECT_EQ(lines(), (std::vector<std::string>{"line 0", "", "line 1", "line 2"}));
    EXPECT_EQ(list_->get("ListIndex").toInteger(), 1);
    EXPECT_EQ(item(2).menuCaption, "record 1");
    EXPECT_EQ(item(3).menuCaption, "record 2");
    // The new record is reset, apart from what the reset leaves (the help text here).
    EXPECT_EQ(item(1).menuCaption, "");
    EXPECT_FALSE(item(1).menuBold);
    EXPECT_EQ(item(1).menuIconSize, 1);
    // The command number and the order are set to the record's own index rather than to 0.
    EXPECT_EQ(item(1).menuCommandNum, 1);
    EXPECT_EQ(item(1).menuOrder, 1);
    EXPECT_EQ(item(1).menuSelection, "help 1");

    list_->let("ListIndex", Variant(int16_t{2}));
    call("Remove");
    EXPECT_EQ(control_->items().size(), 101);
    EXPECT_EQ(lines(), (std::vector<std::string>{"line 0", "", "line 2"}));
    EXPECT_EQ(item(2).menuCaption, "record 2");
    EXPECT_EQ(list_->get("ListIndex").toInteger(), 2);
}

TEST_F(ListHelpersTest, GetFormInfoListsTheFormsMenuInOrder) {
    const win::HMENU bar = win::CreateMenu();
    const win::HMENU file = win::CreatePopupMenu();
    const win::HMENU recent = win::CreatePopupMenu();
    win::AppendMenuA(recent, win::MF_STRING, 300, "notes.txt");
    win::AppendMenuA(file, win::MF_STRING, 200, "&Open");
    win::AppendMenuA(file, win::MF_POPUP, recent.value, "&Recent");
    win::AppendMenuA(bar, win::MF_POPUP, file.value, "&File");
    win::SetMenu(formWindow(), bar);
    // This line must be gone afterwards: four lines are expected, one for each menu entry.
    addLine("old");
    call("GetFormInfo");
    const auto got = lines();
    ASSERT_EQ(got.size(), 4u);
    win::RECT r{};
    win::GetMenuItemRect(formWindow(), bar, 0, &r);
    // A line gives the caption, a number and the left and right edges of the entry on screen.
    EXPECT_EQ(got[0], "&File, 0, " + std::to_string(r.left) + ", " + std::to_string(r.right));
    // rfind with position 0 asks whether the line starts with this text. Three dashes stand for
    // each level below the bar, and the edges of nested entries are left unchecked.
    EXPECT_EQ(got[1].rfind("---&Open, 200, ", 0), 0u) << got[1];
    EXPECT_EQ(got[2].rfind("---&Recent, 101, ", 0), 0u) << got[2]; // popup 1 + bar 0 + 100
    EXPECT_EQ(got[3].rfind("------notes.txt, 300, ", 0), 0u) << got[3];
}

TEST_F(MenuTest, UseFormMenuReportsRecordsPastTheTable) {
    host();
    // 150 entries are more than the 101 records can take, and unlike AddMenuItems this method does
    // not enlarge the table.
    buildBar(formWindow(), {{150, {}}});
    EXPECT_EQ(testkit::errorOf([&] { control_->call("UseFormMenu"); }), 9);
    // Records 0 to 100 were used up before the error, and the counter is left at the first number
    // that did not fit.
    EXPECT_EQ(control_->state().nextItem, 101);
}

TEST_F(MenuTest, DirectoriesAndTheFixedSize) {
    host();
    EXPECT_EQ(control_->call("GetWinDir").toString(), "C:\\WINDOWS");
    EXPECT_EQ(control_->call("GetWinSysDir").toString(), "C:\\WINDOWS\\SYSTEM");
    EXPECT_TRUE(control_->call("GetImageList").isEmpty());
    // The size is the same whatever the host does, as nothing here sets it.
    EXPECT_EQ(control_->width(), 500);
    EXPECT_EQ(control_->height(), 500);
}

} // namespace
} // namespace menus::testing

namespace menus::testing {
namespace {

TEST_F(MenuTest, AtDesignTimeItShowsItsPictureOnTheFormsBackground) {
    // The second argument loads the form in design mode, where the control paints itself.
    host({}, false);
    // Set after loading, so the colour has to be picked up from the form when painting. Its three
    // channels differ (red 0x40, green 0x80, blue 0xC0), so swapped channels would show.
    host_->form().let("BackColor", container::Variant(int32_t{0x00C08040}));
    // Slightly larger than the picture, which leaves pixel (33, 33) to the background while (30,
    // 30) is still on the frame.
    testkit::TinyBitmap bitmap(34, 34);
    host_->paintInto(bitmap);
    EXPECT_EQ(bitmap.at(33, 33), 0x00C08040u);     // the ambient background outside the picture
    EXPECT_EQ(bitmap.at(1, 1), win::RGB(0, 0, 0)); // the picture's frame
    EXPECT_EQ(bitmap.at(30, 30), win::RGB(0, 0, 0));
    EXPECT_EQ(bitmap.at(5, 7), win::RGB(0, 0, 128)); // the first entry's icon cell
    EXPECT_EQ(bitmap.at(20, 3), win::RGB(255, 255, 255));
}

} // namespace
} // namespace menus::testing

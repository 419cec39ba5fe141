// List and combo boxes: sorted and positional inserts, removal and the current index, the
// errors of bad indices, Click on every change of ListIndex, and the mouse and keys.

#include "forms/controls/ItemList.h"
#include "forms/controls/tests/ControlsTestSupport.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <random>

namespace controlstest {
namespace {

using container::Variant;

// Drives list and combo boxes through a shown form, as a program and its user would, and tests the
// ItemList class directly with no form. The fixture shows the form below before each test and then
// records events, so a test fills a control, changes it by property, mouse or key, and reads back
// its items, ListIndex and event counts. The counts build up over a test, so an expected total
// depends on the steps before it. Of the four controls only lstNames is sorted; cboPick accepts
// only the text of its items, while cboEdit takes free text.
const char* kLists = R"(form frmLists {
    Width = 6000&
    Height = 5000&
    control VB.ListBox lstNames {
        Left = 120&
        Top = 120&
        Width = 2400&
        Height = 1500&
        Sorted = True
    }
    control VB.ListBox lstPlain {
        Left = 120&
        Top = 1800&
        Width = 2400&
        Height = 1500&
    }
    control VB.ComboBox cboPick {
        Left = 3000&
        Top = 120&
        Width = 2400&
        Height = 315&
        Style = 2%
    }
    control VB.ComboBox cboEdit {
        Left = 3000&
        Top = 1800&
        Width = 2400&
        Height = 315&
    }
}
)";

class ListsTest : public ControlsTest {
protected:
    // The form must be up before the controls can be looked up by name, and recording after show
    // keeps events raised while loading out of the counts.
    void SetUp() override {
        ControlsTest::SetUp();
        show(kLists);
        for (const char* c : {"lstNames", "lstPlain", "cboPick", "cboEdit"}) {
            record(c, "Click");
            record(c, "DblClick");
            record(c, "Change");
        }
    }
    // A second argument is the position to insert at. Without it a plain list appends and a sorted
    // list finds the place itself.
    void add(const char* c, std::vector<Variant> args) { control(c).call("AddItem", args); }
    std::vector<std::string> items(const char* c) {
        std::vector<std::string> out;
        int32_t n = control(c).get("ListCount").toLong();
        for (int32_t i = 0; i < n; ++i) {
            out.push_back(control(c).get("List", {Variant(i)}).toString());
        }
        return out;
    }
    // The index counts from 0, and -1 means that no item is current.
    int32_t listIndex(const char* c) { return control(c).get("ListIndex").toLong(); }
};

TEST_F(ListsTest, SortedListsInsertInOrderAndPlainListsWhereTold) {
    for (const char* s : {"pear", "Apple", "fig", "apple"}) {
        add("lstNames", {Variant(s)});
    }
    EXPECT_EQ(items("lstNames"), (std::vector<std::string>{"Apple", "apple", "fig", "pear"}));
    // "apple" equals "Apple" when case is ignored and goes after it, so with "fig" and "pear"
    // already moved down it lands at 1.
    EXPECT_EQ(control("lstNames").get("NewIndex").toLong(), 1);

    add("lstPlain", {Variant("b")});
    add("lstPlain", {Variant("c")});
    add("lstPlain", {Variant("a"), Variant(int32_t(0))});
    // A position equal to the count, 3 here, is still valid and appends. The 9 tried below lies
    // past the count of 4 and raises an error.
    add("lstPlain", {Variant("end"), Variant(int32_t(3))});
    EXPECT_EQ(items("lstPlain"), (std::vector<std::string>{"a", "b", "c", "end"}));
    EXPECT_THROW(add("lstPlain", {Variant("x"), Variant(int32_t(9))}), win::RuntimeError);
    // Sorted is fixed once the program runs.
    EXPECT_THROW(control("lstNames").let("Sorted", Variant(false)), win::RuntimeError);
}

// The order of a sorted list: byte by byte, A to Z read as a to z and nothing else folded, so
// "_" and "[" (between the upper- and lower-case letters) come before every letter, digits are
// text and not numbers, and bytes from 0x80 come after every ASCII character.
const std::vector<std::string> kSortedOrder = {
    "",
    "1",
    "10",
    "9",
    "a[",
    "a_b",
    "apple",
    "aZ",
    "b c",
    "b-c",
    "b.c",
    "bc",
    "b~c",
    "car",
    "Car park",
    "cart",
    "File1.txt",
    "file10.txt",
    "file9.txt",
    "zebra",
    "Zulu",
    "\xC3\xA9"
    "clair",
};

std::vector<std::string> texts(const forms::controls::ItemList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.count(); ++i) {
        out.push_back(list.at(i).text);
    }
    return out;
}

// No two strings in kSortedOrder are equal when case is ignored, so exactly one order is right.
// Equal strings would keep their order of adding and break the comparison for the other runs.
TEST(ItemListOrder, SortedListsKeepOneOrderWhateverTheOrderOfAdding) {
    // The fixed seed repeats the same shuffle on each run with a given standard library, so a
    // failure can be reproduced.
    const std::vector<std::string> shuffled = [] {
        std::vector<std::string> v = kSortedOrder;
        std::shuffle(v.begin(), v.end(), std::mt19937(7));
        return v;
    }();
    const std::vector<std::string> reversed(kSortedOrder.rbegin(), kSortedOrder.rend());
    // Pointers are used instead of copies because the failure message below tells the runs apart
    // by address.
    for (const std::vector<std::string>* adding : {&kSortedOrder, &reversed, &shuffled}) {
        forms::controls::ItemList list;
        list.setSorted(true);
        for (const std::string& s : *adding) {
            // The index returned must already be right while the list is partly filled, not just
            // once all the items are in.
            const int32_t at = list.add(s);
            EXPECT_EQ(list.at(at).text, s);
            EXPECT_EQ(list.newIndex(), at);
        }
        EXPECT_EQ(texts(list), kSortedOrder) << (adding == &reversed   ? "reversed"
                                                 : adding == &shuffled ? "shuffled"
                                                                       : "in order");
    }
    // Sorting a filled list afterwards gives the same order.
    forms::controls::ItemList later;
    for (const std::string& s : shuffled) {
        later.add(s);
    }
    later.setSorted(true);
    EXPECT_EQ(texts(later), kSortedOrder);
}

TEST(ItemListOrder, ANewItemGoesAfterItsEqualsAndTheCurrentItemFollowsIt) {
    forms::controls::ItemList list;
    list.setSorted(true);
    for (const char* s : {"b", "apple", "c"}) {
        list.add(s);
    }
    ASSERT_TRUE(list.setListIndex(1)); // "b"
    struct Case {
        const char* text;
        int32_t at;
    };
    // Each index depends on the adds before it. From apple, b, c: "APPLE" goes to 1 and "Apple" to
    // 2, which push "b" to 3; "B" follows it at 4; the last "apple" goes to 3 and pushes "b" to 4.
    for (Case c : {Case{"APPLE", 1}, Case{"Apple", 2}, Case{"B", 4}, Case{"apple", 3}}) {
        EXPECT_EQ(list.add(c.text), c.at) << c.text;
    }
    EXPECT_EQ(list.joined(), "apple\nAPPLE\nApple\napple\nb\nB\nc");
    EXPECT_EQ(list.listIndex(), 4); // still "b"
    // Searching ignores case and returns the first match, so "APPLE" finds "apple" at 0 and not
    // its own spelling at 1. Passing true accepts a prefix, while the plain search needs the whole
    // text.
    EXPECT_EQ(list.find("APPLE"), 0);
    EXPECT_EQ(list.find("Bb"), -1);
    EXPECT_EQ(list.find("AP", true), 0);
}

TEST_F(ListsTest, RemovalKeepsTheCurrentItemOrClearsIt) {
    for (const char* s : {"a", "b", "c", "d"}) {
        add("lstPlain", {Variant(s)});
    }
    control("lstPlain").let("ListIndex", Variant(int32_t(2)));
    EXPECT_EQ(control("lstPlain").get("Text").toString(), "c");
    std::vector<Variant> first = {Variant(int32_t(0))};
    // Removing an item above the current one shifts the index from 2 to 1 so that it still points
    // at "c". Removing "c" itself selects no neighbour: the index becomes -1 and Text is empty.
    control("lstPlain").call("RemoveItem", first);
    EXPECT_EQ(listIndex("lstPlain"), 1); // still "c"
    std::vector<Variant> current = {Variant(int32_t(1))};
    control("lstPlain").call("RemoveItem", current);
    EXPECT_EQ(listIndex("lstPlain"), -1);
    EXPECT_EQ(control("lstPlain").get("Text").toString(), "");
    std::vector<Variant> bad = {Variant(int32_t(5))};
    EXPECT_THROW(control("lstPlain").call("RemoveItem", bad), win::RuntimeError);
    control("lstPlain").call("Clear");
    EXPECT_EQ(control("lstPlain").get("ListCount").toLong(), 0);
}

TEST_F(ListsTest, ListIndexChecksItsRangeAndClicksOnEveryChange) {
    add("lstPlain", {Variant("a")});
    add("lstPlain", {Variant("b")});
    struct Case {
        int32_t index;
        bool throws;
    };
    // The cases run in order on one list of two items. -1 is valid and clears the choice; 2, equal
    // to the count, and -2 are the nearest values outside the range.
    for (Case c :
         {Case{1, false}, Case{1, false}, Case{-1, false}, Case{2, true}, Case{-2, true}}) {
        SCOPED_TRACE(c.index);
        if (c.throws) {
            try {
                control("lstPlain").let("ListIndex", Variant(c.index));
                ADD_FAILURE() << "no error";
            } catch (const win::RuntimeError& e) {
                EXPECT_EQ(e.number(), win::err::InvalidPropertyValue);
            }
        } else {
            control("lstPlain").let("ListIndex", Variant(c.index));
            EXPECT_EQ(listIndex("lstPlain"), c.index);
        }
    }
    EXPECT_EQ(count("lstPlain.Click"), 2); // 1, then -1: setting 1 twice clicks once
    auto& list = control("lstPlain");
    std::vector<Variant> set = {Variant(int32_t(1)), Variant(int32_t(42))};
    // ItemData takes an index as well as a value, so it is set through invoke, with the index
    // first and the new value last.
    list.invoke(list.idOfName("ItemData"), container::InvokeKind::PropertyLet, set);
    EXPECT_EQ(list.get("ItemData", {Variant(int32_t(1))}).toLong(), 42);
    EXPECT_THROW(list.get("ItemData", {Variant(int32_t(2))}), win::RuntimeError);
}

TEST_F(ListsTest, MouseAndKeysMoveTheCurrentItem) {
    for (const char* s : {"a", "b", "c"}) {
        add("lstPlain", {Variant(s)});
    }
    // Nothing calls takeFocus here, so this click must also give the list the focus for the keys
    // below to reach it.
    click("lstPlain", 20, 2 + 13 + 3); // the second row
    EXPECT_EQ(listIndex("lstPlain"), 1);
    key(win::VK_DOWN);
    EXPECT_EQ(listIndex("lstPlain"), 2);
    key(win::VK_DOWN); // stays on the last
    key(win::VK_HOME);
    EXPECT_EQ(listIndex("lstPlain"), 0);
    doubleClick("lstPlain", 20, 5);
    EXPECT_EQ(count("lstPlain.DblClick"), 1);
    // The row click, the first Down and Home each moved the index. The second Down and the
    // double-click on the already current first row did not, so they add no Click.
    EXPECT_EQ(count("lstPlain.Click"), 3);
}

TEST_F(ListsTest, DropDownListShowsOnlyItemsAndPicksFromItsPopup) {
    for (const char* s : {"red", "green", "blue"}) {
        add("cboPick", {Variant(s)});
    }
    EXPECT_EQ(listIndex("cboPick"), -1);
    EXPECT_EQ(control("cboPick").get("Text").toString(), "");
    // Assigned text is matched without regard to case and selects the item, which also raises the
    // first Click.
    control("cboPick").let("Text", Variant("BLUE"));
    EXPECT_EQ(listIndex("cboPick"), 2);
    try {
        control("cboPick").let("Text", Variant("purple"));
        ADD_FAILURE() << "no error";
    } catch (const win::RuntimeError& e) {
        EXPECT_EQ(e.number(), win::err::SetNotSupportedReadOnly);
    }
    control("cboPick").takeFocus();
    key(win::VK_UP);
    EXPECT_EQ(control("cboPick").get("Text").toString(), "green");
    // A typed letter moves to an item that starts with it, here from "green" to "red".
    type("r");
    EXPECT_EQ(control("cboPick").get("Text").toString(), "red");

    click("cboPick", 10, 10); // opens the pop-up list under the combo
    win::HWND popup = win::FindWindowA("FormworkDropList", nullptr);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(win::IsWindowVisible(popup));
    win::RECT r;
    win::GetWindowRect(popup, &r);
    // The row height comes from the pop-up itself: its height less 2, shared by three items. A
    // height of 41 gives rows of 13, and the click lands 1 + 26 + 6 = 33 below the top, in the
    // middle of the third row.
    int row = (r.bottom - r.top - 2) / 3;
    user::script::click({r.left + 10, r.top + 1 + 2 * row + row / 2}); // third row: blue
    pump();
    EXPECT_FALSE(win::IsWindowVisible(popup));
    EXPECT_EQ(control("cboPick").get("Text").toString(), "blue");
    // One Click each for "BLUE", the Up key, the typed "r" and the pick from the pop-up; the
    // refused "purple" adds none.
    EXPECT_EQ(count("cboPick.Click"), 4);
}

TEST_F(ListsTest, EditableComboTypesAndMatchesItems) {
    add("cboEdit", {Variant("alpha")});
    add("cboEdit", {Variant("beta")});
    control("cboEdit").takeFocus();
    type("beta");
    EXPECT_EQ(control("cboEdit").get("Text").toString(), "beta");
    EXPECT_EQ(listIndex("cboEdit"), 1);
    // Each of the four letters raises Change. The finished word matches an item and sets
    // ListIndex, yet typing raises no Click, unlike the Up key below.
    EXPECT_EQ(count("cboEdit.Change"), 4);
    EXPECT_EQ(count("cboEdit.Click"), 0);
    key(win::VK_UP);
    EXPECT_EQ(control("cboEdit").get("Text").toString(), "alpha");
    EXPECT_EQ(count("cboEdit.Click"), 1);
    // Text that matches no item is accepted here and clears ListIndex, where cboPick raises an
    // error.
    control("cboEdit").let("Text", Variant("other"));
    EXPECT_EQ(listIndex("cboEdit"), -1);
}

} // namespace
} // namespace controlstest

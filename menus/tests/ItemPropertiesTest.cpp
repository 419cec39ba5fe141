// The item properties: each reads and writes one field of the record CurrentItem names, with
// the announcements a host sees; reads of a record that does not exist give 0 or empty text.
#include "menus/tests/MenuFixture.h"

#include <gtest/gtest.h>

namespace menus::testing {
namespace {

using container::Variant;

// Runs one table of properties through the same checks: write through the control, then compare
// the record's field, the value read back and the announcement made. Each row pairs a property
// name and a test value with a function that reads the field directly, so a property wired to the
// wrong field fails even if its own get and let agree. shared().currentItem selects the record and
// has to be set after host(), because loading resets it. Properties that touch two fields or
// convert their value have tests of their own.
struct ItemCase {
    const char* property;
    Variant value;
    // Reads the field the property writes.
    std::function<Variant(const MenuItemRecord&)> field;
};

// Captures the member pointer by value, and the Variant takes its type from the field, so a row's
// value has to be given in that same type.
template <class V> std::function<Variant(const MenuItemRecord&)> of(V MenuItemRecord::*f) {
    return [f](const MenuItemRecord& r) { return Variant(r.*f); };
}

// Built on the first call and kept until the program ends, so the reference stays valid. Each
// value must differ from what an untouched record holds, because record 4 is compared as well.
const std::vector<ItemCase>& itemCases() {
    static const std::vector<ItemCase> cases = {
        {"MenuCaption", Variant("&Print"), of(&MenuItemRecord::menuCaption)},
        {"MenuSelection", Variant("Prints it"), of(&MenuItemRecord::menuSelection)},
        {"MenuIcon", Variant(int32_t{2000}), of(&MenuItemRecord::menuIcon)},
        {"MenuFile", Variant("Tavisk.dll"), of(&MenuItemRecord::menuFile)},
        {"MenuDisplay", Variant(true), of(&MenuItemRecord::menuDisplay)},
        {"MenuBold", Variant(true), of(&MenuItemRecord::menuBold)},
        {"MenuColor", Variant(int32_t{0xFF}),
         [](const MenuItemRecord& r) { return Variant(static_cast<int32_t>(r.menuColor)); }},
        {"MenuItalic", Variant(true), of(&MenuItemRecord::menuItalic)},
        {"MenuIconSize", Variant(int32_t{2}), of(&MenuItemRecord::menuIconSize)},
        {"MenuCommandNum", Variant(int16_t{7}), of(&MenuItemRecord::menuCommandNum)},
        {"MenuId", Variant(int16_t{9}), of(&MenuItemRecord::menuId)},
        {"MenuTopLevel", Variant(true), of(&MenuItemRecord::menuTopLevel)},
        {"MenuChecked", Variant(true), of(&MenuItemRecord::menuChecked)},
        {"MenuIconNum", Variant(int16_t{12}), of(&MenuItemRecord::menuIconNum)},
        {"MenuOrder", Variant(int16_t{3}), of(&MenuItemRecord::menuOrder)},
        {"AddToSystem", Variant(true), of(&MenuItemRecord::addToSystem)},
        {"Separator", Variant(int32_t{2}), of(&MenuItemRecord::separator)},
        {"PopChild", Variant(true), of(&MenuItemRecord::popChild)},
        {"UseSameFile", Variant(true), of(&MenuItemRecord::sameIconFile)},
    };
    return cases;
}

TEST_F(MenuTest, EachItemPropertyAddressesTheCurrentRecordOnly) {
    host(); // loading leaves CurrentItem at MenuItemCount (0)
    shared().currentItem = 5;
    for (const ItemCase& c : itemCases()) {
        SCOPED_TRACE(c.property);
        // Cleared for each row, so that changes holds this write alone; the get below must not add
        // to it.
        host_->recording().clear();
        control_->let(c.property, c.value);
        EXPECT_EQ(c.field(item(5)), c.value);
        EXPECT_EQ(control_->get(c.property), c.value);
        EXPECT_NE(c.field(item(4)), c.value);
        // Every write is announced, except UseSameFile's.
        const std::vector<std::string> announced = std::string(c.property) == "UseSameFile"
                                                       ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.property};
        EXPECT_EQ(host_->recording().changes, announced);
    }
}

TEST_F(MenuTest, MenuWidthxSetsThePopupWidthTooAndMenuNameIsTheOwnerMenuAsText) {
    host();
    shared().currentItem = 2;
    // One write reaches two fields, which a row of itemCases could not show.
    control_->let("MenuWidthx", Variant(int16_t{180}));
    EXPECT_EQ(item(2).menuWidthx, 180);
    EXPECT_EQ(item(2).popupWidth, 180);
    control_->let("MenuName", Variant("4"));
    EXPECT_EQ(item(2).ownerMenu, 4);
    EXPECT_EQ(control_->get("MenuName").toString(), "4");
}

// The table starts with 101 records, 0 to 100, so 500 lies well past its end.
TEST_F(MenuTest, ARecordOutsideTheTableReadsAsZeroAndIgnoresWrites) {
    host();
    shared().currentItem = 500;
    for (const ItemCase& c : itemCases()) {
        SCOPED_TRACE(c.property);
        const Variant v = control_->get(c.property);
        EXPECT_TRUE(v.toString() == "" || v.toString() == "0" || v.toString() == "False")
            << v.toString();
        control_->let(c.property, c.value); // nothing to write to, nothing raised
    }
    EXPECT_EQ(control_->get("MenuName").toString(), "");
    // The ignored writes did not enlarge the table either.
    EXPECT_EQ(control_->items().size(), 101);
}

TEST_F(MenuTest, MenuItemCountEnlargesTheTableAndMenuNumIsOnlyKept) {
    host();
    control_->let("MenuItemCount", Variant(int16_t{150}));
    // Records run from 0 to the count, so 150 needs 151 of them; the lower count that follows does
    // not shrink the table.
    EXPECT_EQ(control_->items().size(), 151);
    control_->let("MenuItemCount", Variant(int16_t{20}));
    EXPECT_EQ(control_->items().size(), 151);
    control_->let("MenuNum", Variant(int16_t{3}));
    EXPECT_EQ(control_->get("MenuNum").toInteger(), 3);
    EXPECT_FALSE(host_->save().contains("MenuNum"));
}

} // namespace
} // namespace menus::testing

/*
 * Calls measureMenuItem directly with hand-built requests on a fresh TestMenuHost, and checks the
 * size left in the request. What goes in is the current menu's kind and width and the last item
 * height from the host's ControlState, together with the width in the item's record.
 */
#include "menus/draw/MeasureItem.h"

#include "menus/draw/tests/TestMenuHost.h"

#include <gtest/gtest.h>

namespace menus::testing {
namespace {

struct MeasureCase {
    const char* name;
    int16_t kind;
    int16_t menuWidth;
    int16_t itemHeight; // the state's, from the last paint
    win::UINT expectWidth;
    win::UINT expectHeight;
};

// Kind 1 has a least height of 20, so 17 becomes 20 and 24 stays, and a width of 0 becomes 130.
// Kind 2 gives 35 for both 24 and 15.
TEST(MeasureItemTest, SizesByTheCurrentMenusKind) {
    const MeasureCase cases[] = {
        {"16-pixel popup", 1, 160, 17, 160, 20},
        {"16-pixel popup, tall text", 1, 160, 24, 160, 24},
        {"16-pixel popup without width", 1, 0, 0, 130, 20},
        {"32-pixel popup", 2, 180, 24, 180, 35},
        {"32-pixel popup, small text", 2, 140, 15, 140, 35},
        {"menu bar (no popup yet)", 0, 0, 17, 64, 20},
        {"unknown kind: like the bar", 7, 300, 22, 64, 22},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestMenuHost host;
        // The rows of kind 0 and 7 expect this width; the popup rows must not pick it up.
        host.item(3).menuWidthx = 64;
        host.state().currentMenuKind = c.kind;
        host.state().currentMenuWidth = c.menuWidth;
        host.state().itemHeight = c.itemHeight;
        win::MEASUREITEMSTRUCT mis{.CtlType = win::ODT_MENU, .itemData = 3};
        EXPECT_TRUE(measureMenuItem(host, mis));
        EXPECT_EQ(mis.itemWidth, c.expectWidth);
        EXPECT_EQ(mis.itemHeight, c.expectHeight);
    }
}

TEST(MeasureItemTest, OtherRequestsOnlyTakeTheFloors) {
    TestMenuHost host;
    win::MEASUREITEMSTRUCT mis{.CtlType = win::ODT_LISTBOX, .itemWidth = 5, .itemHeight = 9};
    EXPECT_FALSE(measureMenuItem(host, mis));
    EXPECT_EQ(mis.itemWidth, 5u);
    EXPECT_EQ(mis.itemHeight, 9u);
    // The request stays 5 by 9, yet the host's state is raised to its least values.
    EXPECT_EQ(host.state().currentMenuWidth, 130);
    EXPECT_EQ(host.state().itemHeight, 20);
}

TEST(MeasureItemTest, ABarEntryWithoutRecordKeepsTheSystemsSize) {
    TestMenuHost host;
    win::MEASUREITEMSTRUCT mis{
        .CtlType = win::ODT_MENU, .itemWidth = 0, .itemHeight = 19, .itemData = 5000};
    EXPECT_TRUE(measureMenuItem(host, mis));
    EXPECT_EQ(mis.itemWidth, 0u);
    EXPECT_EQ(mis.itemHeight, 19u);
}

} // namespace
} // namespace menus::testing

// Entries that show their file's own shell icon, painted from a file of a fresh suite root.
#include "kit/testkit/SuiteRoot.h"
#include "menus/draw/tests/PaintProbe.h"
#include "platform/gdi/SysColor.h"

namespace menus::testing {
namespace {

class ShellIconPaintTest : public testkit::SuiteRootTest {
protected:
    void SetUp() override {
        SuiteRootTest::SetUp();
        win::setColorScheme(win::ColorScheme::Classic);
        testkit::writeHostFile(driveC() / "DATA" / "notes.txt", "some notes");
        MenuItemRecord& r = host.item(60);
        r.menuIcon = kShellIcon;
        r.menuDisplay = true;
        r.menuFile = "C:\\DATA\\notes.txt";
    }

    // The ink of an entry painted at (L, T) = (5, 4), relative to (L, T).
    Box paint(int16_t kind, win::UINT state, bool bar = false) {
        host.state().currentMenuKind = kind;
        host.item(60).menuTopLevel = bar;
        testkit::TinyBitmap bitmap(60, 44, kMenuGrey);
        paintEntry(host, bitmap, 60, {5, 4, 55, 40}, state);
        Box b = inkBox(bitmap, {0, 0, 60, 44}, notColour(kMenuGrey));
        return b.empty() ? b : Box{b.left - 5, b.top - 4, b.right - 5, b.bottom - 4};
    }

    TestMenuHost host;
};

TEST_F(ShellIconPaintTest, SixteenPixelMenusShowTheFilesShellIcon) {
    const Box icon = paint(1, 0);
    ASSERT_FALSE(icon.empty());
    // Inside the 16-pixel square at (L+2, T+1).
    EXPECT_GE(icon.left, 2);
    EXPECT_GE(icon.top, 1);
    EXPECT_LE(icon.right, 17);
    EXPECT_LE(icon.bottom, 16);
    EXPECT_GT(icon.right - icon.left, 8);
    // Disabled: one pixel lower in a popup, two higher on the bar, with the emboss's shadow.
    const Box popupGrey = paint(1, win::ODS_GRAYED);
    EXPECT_EQ(popupGrey.top, icon.top + 1);
    EXPECT_EQ(popupGrey.right, icon.right + 1);
    const Box barGrey = paint(1, win::ODS_GRAYED, true);
    EXPECT_EQ(barGrey.top, icon.top - 2);
}

TEST_F(ShellIconPaintTest, ThirtyTwoPixelMenusDrawTheRecordsIconInstead) {
    EXPECT_TRUE(paint(2, 0).empty()); // the marker 1000 is no icon of its own
}

} // namespace
} // namespace menus::testing

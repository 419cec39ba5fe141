/*
 * Checks the tick pictures twice: as drawn by drawCheckMark, by the extent of their visible
 * pixels, and as loaded from the module's resources, by their size. The first test guards the
 * positions that the menu layout relies on, the second that no side has to be scaled from another.
 */
#include "menus/draw/CheckMarks.h"
#include "platform/gdi/Icon.h"

#include <gtest/gtest.h>

namespace menus {
namespace {

struct Extent {
    // The start values lie outside any picture tested, so the first visible pixel replaces all
    // four; right and bottom are the last visible column and row.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool operator==(const Extent&) const = default;
};

Extent opaqueExtent(const win::shell::IconImage& image) {
    Extent e;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Any alpha above zero counts, so the soft edge of the outline belongs to the extent.
            if (image.at(x, y) >> 24) {
                e = {std::min(e.left, x), std::min(e.top, y), std::max(e.right, x),
                     std::max(e.bottom, y)};
            }
        }
    }
    return e;
}

TEST(CheckMarkArtTest, TheTicksFillTheirPlacesAtEverySize) {
    // At 32 pixels the columns and rows the control's layout expects; larger sides keep the
    // proportions (within a pixel of rounding).
    const std::tuple<CheckMark, Extent> cases[] = {{CheckMark::Small, {12, 11, 20, 17}},
                                                   {CheckMark::Large, {6, 7, 26, 24}}};
    for (const auto& [mark, at32] : cases) {
        EXPECT_EQ(opaqueExtent(drawCheckMark(mark, 32)), at32);
        for (int side : {48, 64}) {
            const Extent e = opaqueExtent(drawCheckMark(mark, side));
            const double s = side / 32.0;
            EXPECT_NEAR(e.left, at32.left * s, 1.5) << side;
            // The last column is inclusive, so its far edge is what scales: column 20 at side 64
            // is compared as (20 + 1) * 2 = 42.
            EXPECT_NEAR(e.right + 1, (at32.right + 1) * s, 1.5) << side;
            EXPECT_NEAR(e.top, at32.top * s, 1.5) << side;
            EXPECT_NEAR(e.bottom + 1, (at32.bottom + 1) * s, 1.5) << side;
        }
    }
}

TEST(CheckMarkArtTest, TheModuleCarriesEverySizeUnscaled) {
    for (CheckMark mark : {CheckMark::Small, CheckMark::Large}) {
        for (int side : kCheckMarkSides) {
            const win::HICON icon = loadCheckMark(mark, side);
            ASSERT_TRUE(icon);
            int w = 0, h = 0;
            ASSERT_TRUE(win::GetIconSize(icon, &w, &h));
            EXPECT_EQ(w, side);
            EXPECT_EQ(h, side);
            win::DestroyIcon(icon);
        }
    }
}

} // namespace
} // namespace menus

/*
 * Paints the control into small bitmaps and reads single pixels back. In design mode a fixed
 * picture must appear at the top left corner of the bounds, cut off at their edges and never
 * stretched; at run time the canvas must stay as it was.
 */
#include "kit/testkit/TinyBitmap.h"
#include "parser/control/DesignPicture.h"
#include "parser/tests/ControlFixture.h"

#include <gtest/gtest.h>

namespace parser::test {
namespace {

using testkit::TinyBitmap;

constexpr win::COLORREF kFill = win::RGB(0, 255, 0);

using PaintTest = ControlTest;

TEST_F(PaintTest, DesignTimePictureAtTopLeftClippedToBounds) {
    site_.setUserMode(false);
    TinyBitmap canvas(40, 30, kFill);
    // Right and bottom lie outside the area: columns 5 to 24 and rows 3 to 17 are painted, and
    // canvas pixel (5, 3) is picture pixel (0, 0).
    const win::RECT bounds{5, 3, 5 + 20, 3 + 15}; // smaller than the 24 x 24 picture
    ctrl_->paint(canvas.dc, bounds);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(canvas.at(5 + x, 3 + y), DesignPicture::pixel(x, y)) << x << "," << y;
        }
    }
    // The first four points lie one pixel beyond the right, bottom, left and top edges.
    for (auto [x, y] : {std::pair{25, 3}, std::pair{5, 18}, std::pair{4, 3}, std::pair{5, 2},
                        std::pair{29, 26}}) {
        EXPECT_EQ(canvas.at(x, y), kFill) << x << "," << y;
    }

    TinyBitmap wide(40, 30, kFill);
    ctrl_->paint(wide.dc, {0, 0, 40, 30});
    EXPECT_EQ(wide.at(23, 23), DesignPicture::pixel(23, 23));
    EXPECT_EQ(wide.at(24, 0), kFill) << "no scaling";
    EXPECT_EQ(wide.at(0, 24), kFill);
}

TEST_F(PaintTest, NothingAtRunTime) {
    TinyBitmap canvas(40, 30, kFill);
    ctrl_->paint(canvas.dc, {0, 0, 40, 30});
    EXPECT_EQ(canvas.at(1, 1), kFill);
    EXPECT_EQ(canvas.at(10, 10), kFill);
}

} // namespace
} // namespace parser::test

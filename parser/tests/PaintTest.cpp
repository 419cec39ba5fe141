#include "parser/control/DesignPicture.h"
#include "parser/tests/ControlFixture.h"
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

namespace parser::test {
namespace {

// A 40 x 30 memory bitmap filled with one colour, for pixel probes.
class Canvas {
public:
    static constexpr win::COLORREF FILL = win::RGB(0, 255, 0);
    Canvas() {
        dc = win::CreateCompatibleDC(win::HDC{});
        bitmap_ = win::CreateBitmap(40, 30, 1, 32, nullptr);
        previous_ = win::SelectObject(dc, bitmap_);
        win::HGDIOBJ brush = win::CreateSolidBrush(FILL);
        win::RECT all{0, 0, 40, 30};
        win::FillRect(dc, &all, brush);
        win::DeleteObject(brush);
    }
    ~Canvas() {
        win::SelectObject(dc, previous_);
        win::DeleteObject(bitmap_);
        win::DeleteDC(dc);
    }
    win::COLORREF at(int x, int y) const { return win::GetPixel(dc, x, y); }
    win::HDC dc;

private:
    win::HGDIOBJ bitmap_;
    win::HGDIOBJ previous_;
};

using PaintTest = ControlTest;

TEST_F(PaintTest, DesignTimePictureAtTopLeftClippedToBounds) {
    site_.setUserMode(false);
    Canvas canvas;
    const win::RECT bounds{5, 3, 5 + 20, 3 + 15}; // smaller than the 24 x 24 picture
    ctrl_->paint(canvas.dc, bounds);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(canvas.at(5 + x, 3 + y), DesignPicture::pixel(x, y)) << x << "," << y;
        }
    }
    for (auto [x, y] : {std::pair{25, 3}, std::pair{5, 18}, std::pair{4, 3}, std::pair{5, 2},
                        std::pair{29, 26}}) {
        EXPECT_EQ(canvas.at(x, y), Canvas::FILL) << x << "," << y;
    }

    Canvas wide;
    ctrl_->paint(wide.dc, {0, 0, 40, 30});
    EXPECT_EQ(wide.at(23, 23), DesignPicture::pixel(23, 23));
    EXPECT_EQ(wide.at(24, 0), Canvas::FILL) << "no scaling";
    EXPECT_EQ(wide.at(0, 24), Canvas::FILL);
}

TEST_F(PaintTest, NothingAtRunTime) {
    Canvas canvas;
    ctrl_->paint(canvas.dc, {0, 0, 40, 30});
    EXPECT_EQ(canvas.at(1, 1), Canvas::FILL);
    EXPECT_EQ(canvas.at(10, 10), Canvas::FILL);
}

} // namespace
} // namespace parser::test

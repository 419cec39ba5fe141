// Icons: creation, blending, scaling, masks and the disabled (embossed) form of DrawStateA.

#include "kit/testkit/TinyBitmap.h"
#include "platform/gdi/IconStore.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace win;
using testkit::TinyBitmap;

constexpr COLORREF kGrey = RGB(192, 192, 192);
// Icon pixels are ARGB with red in the high colour byte, whereas COLORREF keeps red in the lowest.
// The expectations therefore use RGB() and not these constants.
constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kRedArgb = 0xFFFF0000;
constexpr uint32_t kWhiteArgb = 0xFFFFFFFF;

// A 4 x 4 icon: a red 2 x 2 block at (1, 1), one white pixel at (3, 0), the rest clear.
std::vector<uint32_t> smallIconPixels() {
    std::vector<uint32_t> p(16, kClear);
    p[1 * 4 + 1] = p[1 * 4 + 2] = p[2 * 4 + 1] = p[2 * 4 + 2] = kRedArgb;
    p[3] = kWhiteArgb;
    return p;
}

// Gives every test its own icon and destroys it afterwards, so tests that need a dead handle
// destroy a copy instead. The assertion in SetUp keeps a test body from running without an icon.
class Icons : public ::testing::Test {
protected:
    void SetUp() override {
        auto pixels = smallIconPixels();
        icon = CreateIconFromRGBA(4, 4, pixels.data());
        ASSERT_TRUE(icon);
    }
    void TearDown() override { DestroyIcon(icon); }
    HICON icon;
};

TEST_F(Icons, SizeCopyAndDestroy) {
    int w = 0, h = 0;
    ASSERT_TRUE(GetIconSize(icon, &w, &h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    HICON copy = CopyIcon(icon);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, icon);
    EXPECT_TRUE(DestroyIcon(copy));
    // The handle is dead after the first call: destroying it again, or asking for its size, must
    // fail and not reach the original.
    EXPECT_FALSE(DestroyIcon(copy));
    EXPECT_FALSE(GetIconSize(copy, &w, &h));
    EXPECT_FALSE(CreateIconFromRGBA(0, 4, smallIconPixels().data()));
    EXPECT_FALSE(CreateIconFromRGBA(4, 4, nullptr));
    // Only 16 pixels stand behind this pointer, so the excessive width has to be refused before
    // any pixel is read.
    EXPECT_FALSE(CreateIconFromRGBA(2000, 4, smallIconPixels().data()));
}

TEST_F(Icons, DrawIconExBlendsOnlyCoveredPixels) {
    TinyBitmap b(6, 6, kGrey);
    ASSERT_TRUE(DrawIconEx(b.dc, 1, 1, icon, 0, 0, 0, HGDIOBJ{}, DI_NORMAL));
    // Drawn at (1, 1), the icon's pixel (1, 1) lands on (2, 2) and the white (3, 0) on (4, 1).
    // Target (4, 4) is the icon's clear corner, and (0, 0) lies outside it.
    EXPECT_EQ(b.at(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(b.at(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(b.at(4, 1), RGB(255, 255, 255));
    EXPECT_EQ(b.at(1, 1), kGrey);
    EXPECT_EQ(b.at(4, 4), kGrey);
    EXPECT_EQ(b.at(0, 0), kGrey);
}

TEST_F(Icons, HalfTransparentPixelsBlend) {
    uint32_t half = 0x80000000; // black at half coverage
    HICON shade = CreateIconFromRGBA(1, 1, &half);
    TinyBitmap b(1, 1, RGB(255, 255, 255));
    DrawIconEx(b.dc, 0, 0, shade, 0, 0, 0, HGDIOBJ{}, DI_NORMAL);
    // Alpha 0x80 is 128 of 255, so black leaves 255 - 128 = 127 of the white background.
    EXPECT_EQ(b.at(0, 0), RGB(127, 127, 127));
    DestroyIcon(shade);
}

TEST_F(Icons, ScalingDoublesPixelsAndBrushFillsTheBox) {
    TinyBitmap b(10, 10, kGrey);
    HGDIOBJ blue = CreateSolidBrush(RGB(0, 0, 255));
    // The box covers 1 to 8 on both axes and icon column x fills target columns 1 + 2x and 2 + 2x.
    // The red block thus spans 3 to 6 and the white pixel's columns are 7 and 8; 9 is beyond the
    // box.
    DrawIconEx(b.dc, 1, 1, icon, 8, 8, 0, blue, DI_NORMAL);
    EXPECT_EQ(b.at(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(b.at(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(b.at(7, 7), RGB(0, 0, 255)); // clear icon pixel over the brush
    EXPECT_EQ(b.at(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(b.at(9, 9), kGrey);
    EXPECT_EQ(b.at(8, 1), RGB(255, 255, 255)); // the white pixel doubled
    DeleteObject(blue);
}

TEST_F(Icons, MaskAloneBlackensCoveredPixels) {
    TinyBitmap b(4, 4, kGrey);
    // The mask without the image turns covered pixels black whatever their colour, the white one
    // included, and leaves the clear ones alone.
    DrawIconEx(b.dc, 0, 0, icon, 0, 0, 0, HGDIOBJ{}, DI_MASK);
    EXPECT_EQ(b.at(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(b.at(3, 0), RGB(0, 0, 0));
    EXPECT_EQ(b.at(0, 0), kGrey);
}

TEST_F(Icons, DrawIconUsesTheLargeIconSize) {
    TinyBitmap b(40, 40, kGrey);
    DrawIcon(b.dc, 0, 0, icon);
    // The large size is 32, so the 4-pixel icon grows eightfold and its red block covers 8 to 23.
    // Pixel 24 belongs to the clear corner.
    EXPECT_EQ(b.at(8, 8), RGB(255, 0, 0)); // (1, 1) of the icon, eight times larger
    EXPECT_EQ(b.at(23, 23), RGB(255, 0, 0));
    EXPECT_EQ(b.at(24, 24), kGrey);
}

TEST_F(Icons, DrawStateNormalDrawsTheIconAtItsOwnSize) {
    TinyBitmap b(6, 6, kGrey);
    // For DST_ICON the handle travels in the LPARAM argument, and zero width and height mean the
    // icon's own size.
    ASSERT_TRUE(DrawStateA(b.dc, HGDIOBJ{}, nullptr, static_cast<LPARAM>(icon.value), 0, 1, 1, 0, 0,
                           DST_ICON));
    EXPECT_EQ(b.at(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(b.at(4, 1), RGB(255, 255, 255));
}

TEST_F(Icons, DrawStateDisabledEmbossesTheShape) {
    // The green background differs from both emboss colours, so untouched pixels can be told
    // apart.
    TinyBitmap b(7, 7, RGB(0, 128, 0));
    ASSERT_TRUE(DrawStateA(b.dc, HGDIOBJ{}, nullptr, static_cast<LPARAM>(icon.value), 0, 1, 1, 0, 0,
                           DST_ICON | DSS_DISABLED));
    COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    const std::string legend = "lsg";
    const std::vector<COLORREF> colours{light, shadow, RGB(0, 128, 0)};
    // The red block at (2..3, 2..3) in shadow, its highlight copy one down and right; the white
    // pixel is not part of the shape; no icon colour survives.
    EXPECT_EQ(b.row(1, legend, colours), "ggggggg");
    EXPECT_EQ(b.row(2, legend, colours), "ggssggg");
    // The shadow covers (2..3, 2..3) and the highlight (3..4, 3..4). They overlap at (3, 3), where
    // the shadow must win, so the highlight has to lie underneath.
    EXPECT_EQ(b.row(3, legend, colours), "ggsslgg");
    EXPECT_EQ(b.row(4, legend, colours), "gggllgg");
    EXPECT_EQ(b.row(5, legend, colours), "ggggggg");
}

TEST(DisabledShape, KeepsDarkPixelsAndDropsLightAndClearOnes) {
    // Dark grey, light grey, white, half-covered black, barely covered black.
    const uint32_t row[] = {0xFF646464, 0xFFC8C8C8, 0xFFFFFFFF, 0x80000000, 0x7F000000};
    HICON icon = CreateIconFromRGBA(5, 1, row);
    TinyBitmap b(6, 2, RGB(0, 128, 0));
    DrawStateA(b.dc, HGDIOBJ{}, nullptr, static_cast<LPARAM>(icon.value), 0, 0, 0, 0, 0,
               DST_ICON | DSS_DISABLED);
    const std::vector<COLORREF> colours{GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW),
                                        RGB(0, 128, 0)};
    // Only pixels 0 and 3 count as shape. Grey 100 is kept and grey 200 dropped, while alpha 0x80
    // is kept and 0x7F dropped, which pins the coverage limit exactly. The next row holds the
    // highlight, shifted to columns 1 and 4.
    EXPECT_EQ(b.row(0, "lsg", colours), "sggsgg");
    EXPECT_EQ(b.row(1, "lsg", colours), "glgglg");
    DestroyIcon(icon);
}

TEST_F(Icons, DrawStateMonoPaintsTheShapeWithTheBrush) {
    TinyBitmap b(6, 6, kGrey);
    HGDIOBJ blue = CreateSolidBrush(RGB(0, 0, 255));
    DrawStateA(b.dc, blue, nullptr, static_cast<LPARAM>(icon.value), 0, 0, 0, 0, 0,
               DST_ICON | DSS_MONO);
    // The red block takes the brush colour in place, without an offset copy. As in the disabled
    // form, the white pixel is not part of the shape.
    EXPECT_EQ(b.at(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(b.at(3, 0), kGrey);
    DeleteObject(blue);
}

TEST_F(Icons, StaleIconsAndWrongArgumentsFail) {
    TinyBitmap b(4, 4, kGrey);
    HICON gone = CopyIcon(icon);
    DestroyIcon(gone);
    EXPECT_FALSE(DrawIconEx(b.dc, 0, 0, gone, 0, 0, 0, HGDIOBJ{}, DI_NORMAL));
    EXPECT_FALSE(DrawIcon(b.dc, 0, 0, gone));
    EXPECT_FALSE(DrawStateA(b.dc, HGDIOBJ{}, nullptr, static_cast<LPARAM>(gone.value), 0, 0, 0, 0,
                            0, DST_ICON | DSS_DISABLED));
    // The icon is valid here; the call must fail because the type flag says text.
    EXPECT_FALSE(DrawStateA(b.dc, HGDIOBJ{}, nullptr, static_cast<LPARAM>(icon.value), 0, 0, 0, 0,
                            0, DST_TEXT));
    EXPECT_FALSE(DrawIconEx(HDC{}, 0, 0, icon, 0, 0, 0, HGDIOBJ{}, DI_NORMAL));
    // None of the refused calls may have painted anything.
    EXPECT_EQ(b.at(1, 1), kGrey);
}

TEST(IconTable, ManyIconsComeAndGoWithoutLeakingSlots) {
    uint32_t px = kRedArgb;
    // Compared with a starting count and not with zero, so icons alive elsewhere do not matter.
    size_t before = gdi::liveIconCount();
    // More rounds than a 16-bit index can number (65536), so a table that never reused its slots
    // would be caught if its handles were that narrow.
    for (int i = 0; i < 70000; ++i) {
        HICON h = CreateIconFromRGBA(1, 1, &px);
        ASSERT_TRUE(h) << i;
        ASSERT_TRUE(DestroyIcon(h));
    }
    EXPECT_EQ(gdi::liveIconCount(), before);
}

} // namespace

// System colours, OLE colour translation, the display scale and what follows it.

#include "kit/testkit/TinyBitmap.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace win;

// Checks system colours in two schemes, the translation of OLE colours, and the sizes that follow
// the display scale. The scheme, the display scale and the environment variable are shared by the
// whole process, so a test sets what it relies on and puts back Classic or 1.0 after changing it.
// ScaleOverride removes the variable after each of its tests.
struct ColourCase {
    int index;
    COLORREF classic;
};

TEST(SysColor, ClassicSchemeValues) {
    // Set here so the result does not depend on which test ran before.
    setColorScheme(ColorScheme::Classic);
    const ColourCase cases[] = {
        {COLOR_3DFACE, RGB(192, 192, 192)},
        {COLOR_3DHILIGHT, RGB(255, 255, 255)},
        {COLOR_3DSHADOW, RGB(128, 128, 128)},
        {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_3DLIGHT, RGB(223, 223, 223)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_MENU, RGB(192, 192, 192)},
        {COLOR_MENUTEXT, RGB(0, 0, 0)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetSysColor(c.index), c.classic) << c.index;
    }
    // An index outside the table gives 0, which is also black, so a caller cannot detect a bad
    // index from the value.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(31), 0u);
}

TEST(SysColor, DarkSchemeKeepsBevelOrderAndReadableText) {
    setColorScheme(ColorScheme::Dark);
    // A plain sum of the channels, from 0 to 765. It is enough for ranking greys, and the text
    // checks below ask for a gap of over 300.
    auto luma = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    EXPECT_GT(luma(GetSysColor(COLOR_3DHILIGHT)), luma(GetSysColor(COLOR_3DLIGHT)));
    EXPECT_GT(luma(GetSysColor(COLOR_3DLIGHT)), luma(GetSysColor(COLOR_3DFACE)));
    EXPECT_GT(luma(GetSysColor(COLOR_3DFACE)), luma(GetSysColor(COLOR_3DSHADOW)));
    EXPECT_GT(luma(GetSysColor(COLOR_3DSHADOW)), luma(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_GT(luma(GetSysColor(COLOR_WINDOWTEXT)), luma(GetSysColor(COLOR_WINDOW)) + 300);
    EXPECT_GT(luma(GetSysColor(COLOR_MENUTEXT)), luma(GetSysColor(COLOR_MENU)) + 300);
    // A failed EXPECT does not leave the test, so this line still runs and later tests find the
    // classic colours.
    setColorScheme(ColorScheme::Classic);
}

TEST(SysColor, SystemBrushesFollowTheSchemeAndSurviveDelete) {
    setColorScheme(ColorScheme::Classic);
    HGDIOBJ face = GetSysColorBrush(COLOR_3DFACE);
    ASSERT_TRUE(face);
    // Reports success yet keeps the brush, as the fill below shows.
    EXPECT_TRUE(DeleteObject(face));
    testkit::TinyBitmap b(2, 2);
    RECT r{0, 0, 2, 2};
    FillRect(b.dc, &r, face);
    EXPECT_EQ(b.at(0, 0), RGB(192, 192, 192));
    setColorScheme(ColorScheme::Dark);
    // The handle is the one obtained under the classic scheme. Its colour is looked up when
    // drawing, so callers may keep it across a scheme change.
    FillRect(b.dc, &r, face);
    EXPECT_EQ(b.at(0, 0), GetSysColor(COLOR_3DFACE));
    setColorScheme(ColorScheme::Classic);
    EXPECT_FALSE(GetSysColorBrush(40));
}

TEST(OleColor, SystemIndexesTranslateAndPlainColoursPass) {
    setColorScheme(ColorScheme::Classic);
    // The high bit marks a system colour and the low bits hold its index: 0x0F is 15, the button
    // face.
    EXPECT_EQ(translateOleColor(0x8000000F), RGB(192, 192, 192));
    EXPECT_EQ(translateOleColor(0x80000012), RGB(0, 0, 0));
    EXPECT_EQ(translateOleColor(0x80000014), RGB(255, 255, 255));
    EXPECT_EQ(translateOleColor(0x00123456), 0x00123456u);
    // Starts at a value other than 0, so the check below proves that a failed call writes to it.
    COLORREF out = 1;
    // Index 0x40 is 64, which is no system colour.
    EXPECT_FALSE(tryTranslateOleColor(0x80000040, &out));
    EXPECT_EQ(out, 0u);
    EXPECT_TRUE(tryTranslateOleColor(0x00FFFFFF, &out));
    EXPECT_EQ(out, 0x00FFFFFFu);
}

class ScaleOverride : public ::testing::Test {
protected:
    // Runs after a fatal assertion too, so an override never reaches the next test.
    void TearDown() override { unsetenv("FORMWORK_SCALE"); }
};

TEST_F(ScaleOverride, ScaleDrivesDpiIconSizesAndStockFonts) {
    struct Case {
        const char* env;
        int dpi;
        int menuIcon;
        int largeIcon;
    };
    testkit::TinyBitmap b(2, 2);
    int heightAt100 = 0;
    // The scale 1 case has to come first, because its font height becomes the base for the others.
    // Sizes are plain products: 96 * 1.5 = 144, 16 * 1.5 = 24 and 32 * 1.5 = 48.
    for (Case c : {Case{"1", 96, 16, 32}, Case{"1.5", 144, 24, 48}, Case{"2", 192, 32, 64}}) {
        setenv("FORMWORK_SCALE", c.env, 1);
        EXPECT_EQ(logicalDpi(), c.dpi);
        // The context was made before the variable changed, so the resolution is not fixed at
        // creation.
        EXPECT_EQ(GetDeviceCaps(b.dc, LOGPIXELSY), c.dpi);
        EXPECT_EQ(menuIconSize(), c.menuIcon);
        EXPECT_EQ(largeIconSize(), c.largeIcon);
        // Selected anew on each pass, after the scale has changed, so the measured font is the one
        // for this scale.
        SelectObject(b.dc, GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICA tm;
        GetTextMetricsA(b.dc, &tm);
        if (heightAt100 == 0) {
            heightAt100 = tm.tmHeight;
        }
        // Stock fonts are sized in points, so their height follows the scale.
        double scale = std::atof(c.env);
        // Font heights are whole pixels, so rounding may move them slightly off the exact product.
        EXPECT_NEAR(tm.tmHeight, heightAt100 * scale, 2) << c.env;
    }
}

TEST_F(ScaleOverride, InvalidOverridesAreIgnored) {
    // The value that must show through when the override is rejected.
    setDisplayScale(1.0);
    // Text that is no number, numbers below and above the accepted range, and a number with
    // trailing characters are all turned down.
    for (const char* bad : {"abc", "0.5", "9", "1.5x", ""}) {
        setenv("FORMWORK_SCALE", bad, 1);
        EXPECT_EQ(displayScale(), 1.0) << bad;
    }
    // Removed first, so the result below can only come from setDisplayScale.
    unsetenv("FORMWORK_SCALE");
    setDisplayScale(2.0);
    EXPECT_EQ(displayScale(), 2.0);
    // TearDown clears only the variable, so the scale itself is reset here.
    setDisplayScale(1.0);
}

} // namespace

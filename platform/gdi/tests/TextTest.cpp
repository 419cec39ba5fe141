// Text through real fonts: faces, metrics, clipping, backgrounds, alignment, ellipses and
// mnemonic underlines, probed in small bitmaps.

#include "kit/testkit/TinyBitmap.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace win;
using testkit::TinyBitmap;

// Draws and measures text with real fonts in an 80 by 24 bitmap. Glyph shapes depend on the font
// that is found, so the checks lean on measured extents, metrics and tolerances more than on fixed
// glyph pixels. Tests with one font hand it to use(), and TearDown restores the earlier object and
// deletes the font, while tests with several fonts do both themselves. inkBox then turns what was
// drawn into a rectangle that can be compared with the expected one.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

HGDIOBJ makeFont(const char* face, int height, int weight = FW_NORMAL, bool italic = false) {
    LOGFONTA lf;
    // A negative height asks for the character height and a positive one for the whole cell,
    // including the internal leading.
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

// The bounding box of pixels that differ from the background (empty when none).
RECT inkBox(const TinyBitmap& b, COLORREF background) {
    // Starts inside out, so the first inked pixel sets all four sides. A single pixel at (3,2)
    // gives {3, 2, 4, 3}, with right and bottom excluded.
    RECT box{b.width(), b.height(), 0, 0};
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            if (b.at(x, y) != background) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    // Without ink the box is still inside out, so an all-zero rectangle is returned in its place.
    return box.right > box.left ? box : RECT{};
}

class FontInDc : public ::testing::Test {
protected:
    // Takes over the font and remembers what it replaced. It holds one font only: a second call in
    // the same test would overwrite both fields, and the first font would not be deleted.
    void use(HGDIOBJ font) {
        font_ = font;
        previous_ = SelectObject(b.dc, font);
    }
    void TearDown() override {
        if (font_) {
            // The bitmap and its context outlive TearDown, so the old object can go back in before
            // the font is deleted.
            SelectObject(b.dc, previous_);
            DeleteObject(font_);
        }
    }
    TinyBitmap b{80, 24};
    HGDIOBJ font_, previous_;
};

TEST_F(FontInDc, FaceNameIsTheOneAskedForAndMetricsAreConsistent) {
    struct Case {
        const char* face;
        int height;
    };
    for (Case c : {Case{"Arial", -13}, Case{"Times New Roman", -16}, Case{"Courier New", -12},
                   Case{"MS Sans Serif", -11}, Case{"System", 16}}) {
        HGDIOBJ font = makeFont(c.face, c.height);
        HGDIOBJ old = SelectObject(b.dc, font);
        char face[80] = {};
        // The count leaves out the terminator when a buffer is given.
        EXPECT_EQ(GetTextFaceA(b.dc, sizeof(face), face), static_cast<int>(std::strlen(c.face)));
        EXPECT_STREQ(face, c.face);
        TEXTMETRICA tm;
        ASSERT_TRUE(GetTextMetricsA(b.dc, &tm));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << c.face;
        // For -13 the cell must be 13 to 19 pixels high, room for the leading on top of the
        // characters. For a cell height of 16 it must be 14 to 16.
        if (c.height < 0) {
            EXPECT_GE(tm.tmHeight, -c.height) << c.face; // character height plus leading
            EXPECT_LE(tm.tmHeight, -c.height * 3 / 2) << c.face;
        } else {
            EXPECT_LE(tm.tmHeight, c.height) << c.face; // a cell height is not exceeded
            EXPECT_GE(tm.tmHeight, c.height - 2) << c.face;
        }
        EXPECT_GT(tm.tmAveCharWidth, 2) << c.face;
        // The expression comes to the plain absolute height, so an average character must be
        // narrower than the font is high.
        EXPECT_LT(tm.tmAveCharWidth, -std::abs(c.height) + 2 * std::abs(c.height)) << c.face;
        SIZE ext{};
        ASSERT_TRUE(GetTextExtentPoint32A(b.dc, "Hello", 5, &ext));
        // The extent's height is that of the font's cell, whatever letters are measured.
        EXPECT_EQ(ext.cy, tm.tmHeight);
        EXPECT_GT(ext.cx, 5 * 2);
        // Each font leaves the context before it is deleted and before the next pass selects
        // another.
        SelectObject(b.dc, old);
        DeleteObject(font);
    }
}

TEST_F(FontInDc, ShortFaceBufferIsCutAndNullBufferAsksForTheSize) {
    use(makeFont("Times New Roman", -12));
    char face[6] = {};
    // Six bytes hold five characters and the terminator, and the result counts only the
    // characters.
    EXPECT_EQ(GetTextFaceA(b.dc, sizeof(face), face), 5);
    EXPECT_STREQ(face, "Times");
    // With a null buffer the result is the size to allocate, so the terminator is included: 15 + 1
    // = 16.
    EXPECT_EQ(GetTextFaceA(b.dc, 0, nullptr), 16);
}

TEST_F(FontInDc, BoldIsWiderAndMonospaceIsEven) {
    HGDIOBJ normal = makeFont("Arial", -14);
    HGDIOBJ bold = makeFont("Arial", -14, FW_BOLD);
    SIZE a{}, c{};
    // Only this first selection returns the object that was there before the test. The later ones
    // return the test's own fonts.
    HGDIOBJ old = SelectObject(b.dc, normal);
    GetTextExtentPoint32A(b.dc, "Formwork", 8, &a);
    SelectObject(b.dc, bold);
    GetTextExtentPoint32A(b.dc, "Formwork", 8, &c);
    EXPECT_GT(c.cx, a.cx);
    HGDIOBJ mono = makeFont("Courier New", -14);
    SelectObject(b.dc, mono);
    SIZE i{}, w{};
    GetTextExtentPoint32A(b.dc, "iiii", 4, &i);
    GetTextExtentPoint32A(b.dc, "WWWW", 4, &w);
    EXPECT_NEAR(i.cx, w.cx, 1); // a run's extent includes the last glyph's overhang
    // With the original object selected again, none of the three fonts is in use and all can be
    // deleted.
    SelectObject(b.dc, old);
    for (HGDIOBJ f : {normal, bold, mono}) {
        DeleteObject(f);
    }
}

TEST_F(FontInDc, ClippedTextStaysInsideItsRectangle) {
    use(makeFont("Arial", -20, FW_BOLD));
    // Without a background fill, the ink box measures the glyphs alone.
    SetBkMode(b.dc, TRANSPARENT);
    SetTextColor(b.dc, kRed);
    RECT clip{10, 4, 30, 14};
    // The text starts at column 2, left of the clip, and its 20-pixel font is taller than the
    // clip's ten rows, so only clipping can keep it inside.
    ASSERT_TRUE(ExtTextOutA(b.dc, 2, 0, ETO_CLIPPED, &clip, "WWWWWW", 6, nullptr));
    RECT ink = inkBox(b, kWhite);
    EXPECT_GE(ink.left, clip.left);
    EXPECT_GE(ink.top, clip.top);
    EXPECT_LE(ink.right, clip.right);
    EXPECT_LE(ink.bottom, clip.bottom);
    EXPECT_GT(ink.right - ink.left, 10); // and something was drawn
    // Fully covered pixels take the text colour itself.
    bool sawRed = false;
    for (int y = clip.top; y < clip.bottom; ++y) {
        for (int x = clip.left; x < clip.right; ++x) {
            sawRed = sawRed || b.at(x, y) == kRed;
        }
    }
    EXPECT_TRUE(sawRed);
}

TEST_F(FontInDc, OpaqueModeFillsTheTextCellTransparentLeavesIt) {
    use(makeFont("Arial", -12));
    SIZE ext{};
    GetTextExtentPoint32A(b.dc, "ab", 2, &ext);
    // The background colour is set first to show that transparent mode ignores it.
    SetBkColor(b.dc, kBlue);
    SetBkMode(b.dc, TRANSPARENT);
    TextOutA(b.dc, 1, 1, "ab", 2);
    EXPECT_EQ(b.at(1, 1), kWhite); // top-left of the cell is above the glyphs
    SetBkMode(b.dc, OPAQUE);
    b.clear(kWhite);
    TextOutA(b.dc, 1, 1, "ab", 2);
    EXPECT_EQ(b.at(1, 1), kBlue);
    // The cell starts at (1,1), so its last column is 1 + ext.cx - 1 and the next column must
    // still be white. Rows work the same way.
    EXPECT_EQ(b.at(1 + ext.cx - 1, 1 + ext.cy - 1), kBlue);
    EXPECT_EQ(b.at(1 + ext.cx, 1), kWhite);
    EXPECT_EQ(b.at(1, 1 + ext.cy), kWhite);
    // ETO_OPAQUE fills its rectangle whatever the background mode.
    SetBkMode(b.dc, TRANSPARENT);
    b.clear(kWhite);
    // The rectangle is larger than the letter, so its corners can only be blue from the fill, and
    // (59,19) is the last pixel inside.
    RECT r{40, 2, 60, 20};
    ExtTextOutA(b.dc, 42, 4, ETO_OPAQUE | ETO_CLIPPED, &r, "x", 1, nullptr);
    EXPECT_EQ(b.at(40, 2), kBlue);
    EXPECT_EQ(b.at(59, 19), kBlue);
    EXPECT_EQ(b.at(60, 19), kWhite);
}

TEST_F(FontInDc, TextAlignmentMovesTheAnchor) {
    use(makeFont("Arial", -12));
    // The opaque background makes the cell's corners visible, so they can be probed without
    // knowing the glyphs.
    SetBkMode(b.dc, OPAQUE);
    SetBkColor(b.dc, kBlue);
    SIZE ext{};
    GetTextExtentPoint32A(b.dc, "abc", 3, &ext);
    // The point (60,20) becomes the excluded lower right corner of the cell, which therefore ends
    // at (59,19) and starts at 60 - ext.cx and 20 - ext.cy.
    SetTextAlign(b.dc, TA_RIGHT | TA_BOTTOM);
    TextOutA(b.dc, 60, 20, "abc", 3);
    EXPECT_EQ(b.at(59, 19), kBlue);
    EXPECT_EQ(b.at(60 - ext.cx, 20 - ext.cy), kBlue);
    EXPECT_EQ(b.at(60, 19), kWhite);
    EXPECT_EQ(b.at(59, 20), kWhite);
}

TEST_F(FontInDc, DrawTextCalcRectMeasuresWithoutDrawing) {
    use(makeFont("Arial", -12));
    SIZE ext{};
    GetTextExtentPoint32A(b.dc, "Open", 4, &ext);
    // An empty rectangle: measuring keeps its left and top and moves only right and bottom.
    RECT r{5, 3, 5, 3};
    // The ampersand marks the O and takes no width, so the result equals the extent of "Open". The
    // return value is the text height.
    EXPECT_EQ(DrawTextA(b.dc, "&Open", -1, &r, DT_SINGLELINE | DT_CALCRECT), ext.cy);
    EXPECT_EQ(r, (RECT{5, 3, 5 + ext.cx, 3 + ext.cy}));
    EXPECT_EQ(inkBox(b, kWhite), RECT{});
    r = {0, 0, 200, 0};
    EXPECT_EQ(DrawTextA(b.dc, "one\ntwo\nthree", -1, &r, DT_CALCRECT), 3 * ext.cy);
    r = {0, 0, 10, 0}; // ellipsis flags do not shorten what is measured
    DrawTextA(b.dc, "Open", -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS);
    // The left side is 0, so right is the full width of the text and not the 10 passed in.
    EXPECT_EQ(r.right, ext.cx);
}

TEST_F(FontInDc, DrawTextAlignsSingleLines) {
    use(makeFont("Arial", -12));
    SetTextColor(b.dc, RGB(0, 0, 0));
    RECT r{10, 2, 70, 22};
    // Two centrings around the same centre match, so the ink is symmetric around it.
    DrawTextA(b.dc, "IIII", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RECT ink = inkBox(b, kWhite);
    // Equal margins on both sides within two pixels, as a glyph may sit off centre in its advance
    // width.
    EXPECT_LE(std::abs((ink.left - r.left) - (r.right - ink.right)), 2);
    // The tolerance is wider here because the whole cell is centred, and capital letters leave its
    // descent empty.
    EXPECT_LE(std::abs((ink.top - r.top) - (r.bottom - ink.bottom)), 4);
    b.clear(kWhite);
    DrawTextA(b.dc, "IIII", -1, &r, DT_SINGLELINE | DT_RIGHT);
    ink = inkBox(b, kWhite);
    // The last letter may end slightly before the edge, because its advance includes blank space
    // to the right.
    EXPECT_GE(ink.right, r.right - 2);
    EXPECT_LE(ink.right, r.right);
    // Without a vertical flag the line starts at the top of the rectangle.
    EXPECT_LE(ink.top, r.top + 4);
}

TEST_F(FontInDc, EllipsisKeepsTextInsideAndShortensIt) {
    use(makeFont("Arial", -12));
    const char* text = "A rather long caption that will not fit";
    RECT r{0, 0, 60, 20};
    b.clear(kWhite);
    // Clipping is off, so only the shortening can keep the ink left of column 60.
    DrawTextA(b.dc, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    RECT ink = inkBox(b, kWhite);
    EXPECT_LE(ink.right, 60);
    EXPECT_GT(ink.right, 40); // the dots reach close to the edge
    b.clear(kWhite);
    DrawTextA(b.dc, text, -1, &r, DT_SINGLELINE | DT_NOCLIP);
    // The bitmap is 80 wide, so this means the ink reaches its last column.
    EXPECT_EQ(inkBox(b, kWhite).right, 80); // without the ellipsis it runs past
}

TEST_F(FontInDc, MnemonicUnderlinesOneCharacterAndDoubledAmpersandDoesNot) {
    use(makeFont("Arial", -12));
    TEXTMETRICA tm;
    GetTextMetricsA(b.dc, &tm);
    // The text starts in row 0, so its baseline lies at tmAscent. The letter m has no part below
    // the baseline, which leaves this row to the underline.
    int underlineRow = tm.tmAscent + 1;
    // Draws the text afresh and returns the longest unbroken run of black pixels in the underline
    // row. A run, unlike a total, is not increased by separate dots.
    auto underlineRun = [&](const char* text, UINT extra) {
        b.clear(kWhite);
        RECT r{0, 0, 80, 24};
        DrawTextA(b.dc, text, -1, &r, DT_SINGLELINE | extra);
        int run = 0, best = 0;
        for (int x = 0; x < b.width(); ++x) {
            // Any pixel of another colour starts the run over.
            run = b.at(x, underlineRow) == RGB(0, 0, 0) ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    SIZE m{};
    GetTextExtentPoint32A(b.dc, "m", 1, &m);
    // At least about one letter wide and, in the next check, less than two: exactly one character
    // is underlined.
    EXPECT_GE(underlineRun("&mmm", 0), m.cx - 1);
    EXPECT_LT(underlineRun("&mmm", 0), 2 * m.cx);
    EXPECT_LT(underlineRun("&&mmm", 0), m.cx - 1);
    // DT_NOPREFIX shows the ampersand as an ordinary character, while DT_HIDEPREFIX still removes
    // it but draws no line.
    EXPECT_LT(underlineRun("&mmm", DT_NOPREFIX), m.cx - 1);
    EXPECT_LT(underlineRun("&mmm", DT_HIDEPREFIX), m.cx - 1);
    // "&&" shows a single ampersand: the same pixels as the literal text.
    b.clear(kWhite);
    RECT r{0, 0, 80, 24};
    DrawTextA(b.dc, "a&&b", -1, &r, DT_SINGLELINE);
    RECT doubled = inkBox(b, kWhite);
    b.clear(kWhite);
    DrawTextA(b.dc, "a&b", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(inkBox(b, kWhite), doubled);
}

TEST_F(FontInDc, UnknownFaceFallsBackAndEmptyTextIsHarmless) {
    use(makeFont("No Such Face At All", -12));
    SIZE ext{};
    ASSERT_TRUE(GetTextExtentPoint32A(b.dc, "", 0, &ext));
    // Empty text has no width but keeps the height of a line, so layouts do not collapse.
    EXPECT_EQ(ext.cx, 0);
    EXPECT_GT(ext.cy, 0);
    ASSERT_TRUE(GetTextExtentPoint32A(b.dc, "abc", 3, &ext));
    EXPECT_GT(ext.cx, 0);
    EXPECT_TRUE(TextOutA(b.dc, 0, 0, "", 0));
    // TextOutA refuses a negative length, whereas DrawTextA reads -1 as text that runs to its
    // terminator.
    EXPECT_FALSE(TextOutA(b.dc, 0, 0, "abc", -1));
    EXPECT_FALSE(GetTextExtentPoint32A(b.dc, nullptr, 3, &ext));
    RECT r{0, 0, 10, 10};
    // A null pointer is accepted when the length is 0, and the result is the height of one empty
    // line.
    EXPECT_EQ(DrawTextA(b.dc, nullptr, 0, &r, DT_SINGLELINE | DT_CALCRECT), ext.cy);
}

} // namespace

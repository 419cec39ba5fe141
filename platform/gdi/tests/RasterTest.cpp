// Pixel probes for fills, lines, boxes, blits and clipping in tiny bitmaps.

#include "kit/testkit/TinyBitmap.h"

#include <gtest/gtest.h>

namespace {

using namespace win;
using testkit::TinyBitmap;

// Draws with GDI calls into bitmaps a few pixels wide and reads back pixels, rows or colour
// counts. A TinyBitmap carries the device context the calls draw through, and starts white unless
// its constructor is given another colour. Tests pair probes just inside an edge with probes just
// outside it, because the right and bottom edges and a line's end point are excluded. Objects a
// test creates are its own to delete, so it selects a stock object before deleting one that the
// context still uses.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Counts exact matches over the whole bitmap, so a test can show that nothing was drawn beyond the
// pixels it probes one by one.
int countColour(const TinyBitmap& b, COLORREF c) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            n += b.at(x, y) == c ? 1 : 0;
        }
    }
    return n;
}

TEST(FillRect, CoversLeftTopAndExcludesRightBottom) {
    TinyBitmap b(10, 8);
    HGDIOBJ red = CreateSolidBrush(kRed);
    // Columns 2 to 5 and rows 3 to 4 are filled, since right 6 and bottom 5 are the first ones
    // outside.
    RECT r{2, 3, 6, 5};
    ASSERT_TRUE(FillRect(b.dc, &r, red));
    EXPECT_EQ(b.at(2, 3), kRed);
    EXPECT_EQ(b.at(5, 4), kRed);
    EXPECT_EQ(b.at(6, 4), kWhite);
    EXPECT_EQ(b.at(5, 5), kWhite);
    EXPECT_EQ(b.at(1, 3), kWhite);
    // Eight pixels in total: the probes above check the edges, and the count rules out strays
    // elsewhere.
    EXPECT_EQ(countColour(b, kRed), 4 * 2);
    DeleteObject(red);
}

TEST(FillRect, SystemColourIndexPlusOneStandsForABrush) {
    TinyBitmap b(4, 4);
    RECT r{0, 0, 4, 4};
    // The handle holds a colour index plus one instead of a real brush. The offset keeps index 0
    // apart from the null handle.
    ASSERT_TRUE(FillRect(b.dc, &r, HGDIOBJ{COLOR_BTNFACE + 1}));
    EXPECT_EQ(b.at(3, 3), GetSysColor(COLOR_BTNFACE));
}

TEST(FillRect, EmptyAndOffBitmapRectanglesDrawNothing) {
    TinyBitmap b(6, 6);
    HGDIOBJ red = CreateSolidBrush(kRed);
    // In turn: zero width, a right and bottom that stop at 0 just before the first pixel, a left
    // equal to the bitmap's width of 6, and reversed corners. The last one becomes (2,2)-(4,4),
    // which gives the four pixels counted below.
    for (RECT r : {RECT{3, 3, 3, 5}, RECT{-10, -10, 0, 0}, RECT{6, 0, 20, 6}, RECT{4, 4, 2, 2}}) {
        FillRect(b.dc, &r, red);
    }
    // The reversed rectangle is normalised, as the system does for FillRect.
    EXPECT_EQ(countColour(b, kRed), 4);
    DeleteObject(red);
}

// One line to draw, with the full list of pixels it must light in drawing order and the end point
// it must leave alone.
struct LineCase {
    POINT from, to;
    std::vector<POINT> lit;
    POINT excluded;
};

TEST(LineTo, ExcludesTheEndPointInEveryDirection) {
    // The last case has a slope of one third, so each y is x / 3 rounded to the nearest row: x = 1
    // gives 0.33 and stays in row 0, x = 2 gives 0.67 and moves to row 1, and x = 5 gives 1.67 and
    // lands in row 2.
    const LineCase cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {5, 1}},
        {{5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}, {1, 2}},
        {{2, 0}, {2, 4}, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}, {2, 4}},
        {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {4, 4}},
        {{4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}, {0, 4}},
        {{0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}, {6, 2}},
    };
    for (const auto& c : cases) {
        // A fresh bitmap for each case keeps one line's pixels out of the next one's count.
        TinyBitmap b(8, 6);
        HGDIOBJ pen = CreatePen(PS_SOLID, 1, kRed);
        SelectObject(b.dc, pen);
        MoveToEx(b.dc, c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(b.dc, c.to.x, c.to.y));
        for (POINT p : c.lit) {
            EXPECT_EQ(b.at(p.x, p.y), kRed) << p.x << "," << p.y;
        }
        EXPECT_EQ(b.at(c.excluded.x, c.excluded.y), kWhite);
        // An equal count means the listed pixels are the only red ones.
        EXPECT_EQ(countColour(b, kRed), static_cast<int>(c.lit.size()));
        POINT cp{};
        GetCurrentPositionEx(b.dc, &cp);
        // The current position moves onto the end point although that pixel was not drawn, so a
        // following LineTo starts there and polylines have no gap and no doubled pixel.
        EXPECT_EQ(cp, c.to);
        // The context must let go of the pen before the pen is deleted.
        SelectObject(b.dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(LineTo, ABevelOfTwoLinesMeetsWithoutOverlap) {
    // The status bar's bevel: (l,t)-(r,t) and (l,t)-(l,b) light, then (r,b)-(r,t-1) and
    // (r,b)-(l-1,b) dark.
    TinyBitmap b(6, 5);
    HGDIOBJ light = CreatePen(PS_SOLID, 1, kWhite);
    HGDIOBJ dark = CreatePen(PS_SOLID, 1, kBlack);
    // White is one of the pen colours here, so the background has to be something else for the
    // light edges to show.
    b.clear(kBlue);
    // The light lines cover (1,1) to (3,1) and (1,1) to (1,2). The dark ones start at the corner
    // (4,3) and cover column 4 up to row 1 and row 3 back to column 1.
    int l = 1, t = 1, r = 4, bo = 3;
    SelectObject(b.dc, light);
    MoveToEx(b.dc, l, t, nullptr);
    LineTo(b.dc, r, t);
    MoveToEx(b.dc, l, t, nullptr);
    LineTo(b.dc, l, bo);
    SelectObject(b.dc, dark);
    MoveToEx(b.dc, r, bo, nullptr);
    // Ending at t - 1 makes the dark line include row t, because the end point is left out. With t
    // alone the corner (4,1) would stay blue.
    LineTo(b.dc, r, t - 1);
    MoveToEx(b.dc, r, bo, nullptr);
    // Ending one column further left does the same for the lower left corner (1,3), which the
    // light vertical line left free.
    LineTo(b.dc, l - 1, bo);
    // Each letter names the colour at the same position in the list, so a row of pixels can be
    // compared as a string.
    const std::string legend = "wkb";
    const std::vector<COLORREF> colours{kWhite, kBlack, kBlue};
    EXPECT_EQ(b.row(0, legend, colours), "bbbbbb");
    EXPECT_EQ(b.row(1, legend, colours), "bwwwkb");
    EXPECT_EQ(b.row(2, legend, colours), "bwbbkb");
    EXPECT_EQ(b.row(3, legend, colours), "bkkkkb");
    SelectObject(b.dc, GetStockObject(BLACK_PEN));
    DeleteObject(light);
    DeleteObject(dark);
}

TEST(LineTo, NullPenMovesWithoutDrawingAndFarLinesEndQuickly) {
    TinyBitmap b(5, 5);
    SelectObject(b.dc, GetStockObject(NULL_PEN));
    MoveToEx(b.dc, 0, 0, nullptr);
    LineTo(b.dc, 4, 0);
    // All 5 * 5 pixels are still white.
    EXPECT_EQ(countColour(b, kWhite), 25);
    SelectObject(b.dc, GetStockObject(BLACK_PEN));
    MoveToEx(b.dc, 2, 2, nullptr);
    // Only rows 2, 3 and 4 are visible. A loop over every step to the end point would run two
    // billion times, so the line has to be cut to the bitmap first.
    LineTo(b.dc, 2, 2000000000);
    EXPECT_EQ(countColour(b, kBlack), 3);
    // Lines from far outside, across the whole 32-bit range, still draw just their visible part.
    b.clear(kWhite);
    // The distance here is 4000000000, which does not fit in a signed 32-bit integer. Differences
    // between end points need a wider type.
    MoveToEx(b.dc, -2000000000, 1, nullptr);
    LineTo(b.dc, 2000000000, 1);
    MoveToEx(b.dc, 3, 2147483647, nullptr);
    LineTo(b.dc, 3, -2147483647);
    // Both distances are equal, so the visible part must still lie exactly on the diagonal through
    // (0,0) and (2,2) after the cut.
    MoveToEx(b.dc, -2000000000, -2000000000, nullptr);
    LineTo(b.dc, 2000000000, 2000000000);
    EXPECT_EQ(b.row(1, "wk", {kWhite, kBlack}), "kkkkk");
    // Of the three lines only the vertical one passes through (3,4), and only the diagonal one
    // through (2,2), so each probe stands for one line.
    EXPECT_EQ(b.at(3, 4), kBlack);
    EXPECT_EQ(b.at(2, 2), kBlack);
}

TEST(Rectangle, OutlinesWithThePenAndFillsInsideWithTheBrush) {
    TinyBitmap b(7, 6);
    HGDIOBJ pen = CreatePen(PS_INSIDEFRAME, 1, kRed);
    HGDIOBJ brush = CreateSolidBrush(kBlue);
    SelectObject(b.dc, pen);
    SelectObject(b.dc, brush);
    // The box covers columns 1 to 5 and rows 1 to 4. The pen takes the outermost pixels of that
    // area, which leaves columns 2 to 4 in rows 2 and 3 to the brush.
    Rectangle(b.dc, 1, 1, 6, 5);
    const std::string legend = "wrb";
    const std::vector<COLORREF> colours{kWhite, kRed, kBlue};
    EXPECT_EQ(b.row(0, legend, colours), "wwwwwww");
    EXPECT_EQ(b.row(1, legend, colours), "wrrrrrw");
    EXPECT_EQ(b.row(2, legend, colours), "wrbbbrw");
    EXPECT_EQ(b.row(4, legend, colours), "wrrrrrw");
    EXPECT_EQ(b.row(5, legend, colours), "wwwwwww");
    // Without a pen the fill stops one pixel short on the right and bottom.
    b.clear(kWhite);
    SelectObject(b.dc, GetStockObject(NULL_PEN));
    Rectangle(b.dc, 1, 1, 6, 5);
    // The fill now covers columns 1 to 4 and rows 1 to 3, so column 5 and row 4 stay white.
    EXPECT_EQ(b.row(1, legend, colours), "wbbbbww");
    EXPECT_EQ(b.row(4, legend, colours), "wwwwwww");
    SelectObject(b.dc, GetStockObject(BLACK_PEN));
    SelectObject(b.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(SetPixel, WritesInsideAndRefusesOutside) {
    TinyBitmap b(3, 3);
    // On success the return value is the colour that was written.
    EXPECT_EQ(SetPixel(b.dc, 1, 1, kRed), kRed);
    EXPECT_EQ(b.at(1, 1), kRed);
    // Column 3 equals the width and is the first one outside.
    EXPECT_EQ(SetPixel(b.dc, 3, 1, kRed), CLR_INVALID);
    EXPECT_EQ(GetPixel(b.dc, -1, 0), CLR_INVALID);
}

// A raster operation and the colour it must produce from the fixed source, destination and pattern
// colours of the test.
struct RopCase {
    DWORD rop;
    COLORREF expected;
};

// Each operation works bit by bit on the three channels. SRCAND gives F0 & 3C = 30, 0F & 3C = 0C
// and 55 & FF = 55, while SRCINVERT gives F0 ^ 3C = CC, 0F ^ 3C = 33 and 55 ^ FF = AA. MERGECOPY
// ignores the destination: F0 & 11 = 10, 0F & 22 = 02 and 55 & 33 = 11.
TEST(BitBlt, RasterOperationsCombineSourcePatternAndDestination) {
    const COLORREF src = RGB(0xF0, 0x0F, 0x55);
    const COLORREF dst = RGB(0x3C, 0x3C, 0xFF);
    const COLORREF pat = RGB(0x11, 0x22, 0x33);
    const RopCase cases[] = {
        {SRCCOPY, src},
        {SRCAND, RGB(0x30, 0x0C, 0x55)},
        {SRCPAINT, RGB(0xFC, 0x3F, 0xFF)},
        {SRCINVERT, RGB(0xCC, 0x33, 0xAA)},
        {NOTSRCCOPY, RGB(0x0F, 0xF0, 0xAA)},
        {PATCOPY, pat},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
        {DSTINVERT, RGB(0xC3, 0xC3, 0x00)},
        {MERGECOPY, RGB(0x10, 0x02, 0x11)}, // source AND pattern, through the general path
    };
    TinyBitmap source(2, 2, src);
    for (const auto& c : cases) {
        // The destination is one of the operands, so each operation needs a new bitmap with the
        // original colour.
        TinyBitmap b(4, 4, dst);
        HGDIOBJ brush = CreateSolidBrush(pat);
        SelectObject(b.dc, brush);
        // The 2 by 2 block lands on (1,1) to (2,2), and the probes at (0,0) and (3,3) touch its
        // corners from outside.
        ASSERT_TRUE(BitBlt(b.dc, 1, 1, 2, 2, source.dc, 0, 0, c.rop));
        EXPECT_EQ(b.at(1, 1), c.expected) << std::hex << c.rop;
        EXPECT_EQ(b.at(2, 2), c.expected) << std::hex << c.rop;
        EXPECT_EQ(b.at(3, 3), dst);
        EXPECT_EQ(b.at(0, 0), dst);
        SelectObject(b.dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
}

TEST(BitBlt, SourceOutsideItsBitmapLeavesTheDestinationAlone) {
    TinyBitmap source(2, 2, kRed);
    TinyBitmap b(4, 1, kWhite);
    // Destination columns 0 to 3 read source columns -1 to 2. Only 0 and 1 exist, so columns 1 and
    // 2 turn red and the outer two keep their white.
    BitBlt(b.dc, 0, 0, 4, 1, source.dc, -1, 0, SRCCOPY);
    EXPECT_EQ(b.row(0, "wr", {kWhite, kRed}), "wrrw");
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapScrollsCorrectly) {
    TinyBitmap b(6, 1);
    // Six different values, so a pixel that was copied twice or overwritten too early can be told
    // from the right one.
    const COLORREF seq[] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0),
                            RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0)};
    for (int x = 0; x < 6; ++x) {
        SetPixel(b.dc, x, 0, seq[x]);
    }
    // Source columns 0 to 4 overlap destination columns 1 to 5. A plain copy from left to right
    // would read pixels it had just written and spread the first value over the whole row.
    BitBlt(b.dc, 1, 0, 5, 1, b.dc, 0, 0, SRCCOPY); // to the right by one
    for (int x = 1; x < 6; ++x) {
        EXPECT_EQ(b.at(x, 0), seq[x - 1]);
    }
    TinyBitmap v(1, 6);
    for (int y = 0; y < 6; ++y) {
        SetPixel(v.dc, 0, y, seq[y]);
    }
    // The same danger between rows: copied from the top down, row 4 would receive the already
    // replaced row 2, and the result would repeat 1, 2, 1, 2.
    BitBlt(v.dc, 0, 2, 1, 4, v.dc, 0, 0, SRCCOPY); // down by two
    for (int y = 2; y < 6; ++y) {
        EXPECT_EQ(v.at(0, y), seq[y - 2]);
    }
}

TEST(StretchBlt, EnlargesByRepeatingAndMirrorsWithNegativeExtents) {
    TinyBitmap source(2, 1);
    SetPixel(source.dc, 0, 0, kRed);
    SetPixel(source.dc, 1, 0, kBlue);
    TinyBitmap b(6, 2);
    // Six columns from two repeat each source pixel three times, and the single source row fills
    // both destination rows.
    ASSERT_TRUE(StretchBlt(b.dc, 0, 0, 6, 2, source.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(b.row(0, "rb", {kRed, kBlue}), "rrrbbb");
    EXPECT_EQ(b.row(1, "rb", {kRed, kBlue}), "rrrbbb");
    // A negative width runs from x + width to x, mirrored.
    StretchBlt(b.dc, 6, 0, -6, 1, source.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(b.row(0, "rb", {kRed, kBlue}), "bbbrrr");
}

// Shrinks a 2 by 2 source to one pixel, so the result depends only on how the stretch mode merges
// the four colours.
TEST(StretchBlt, ShrinkingCombinesByTheStretchMode) {
    // Four source pixels per destination pixel: black, white, red, white.
    TinyBitmap source(2, 2, kWhite);
    SetPixel(source.dc, 0, 0, kBlack);
    SetPixel(source.dc, 0, 1, kRed);
    struct ModeCase {
        int mode;
        COLORREF expected;
    };
    // The average is taken per channel and rounded to nearest: red is 765 / 4 = 191.25, so 191,
    // while green and blue are 510 / 4 = 127.5, so 128.
    const ModeCase cases[] = {
        {BLACKONWHITE, kBlack},         // AND keeps black
        {WHITEONBLACK, kWhite},         // OR keeps white
        {COLORONCOLOR, kWhite},         // the nearest (centre) pixel, (1, 1)
        {HALFTONE, RGB(191, 128, 128)}, // the average
    };
    for (const auto& c : cases) {
        TinyBitmap b(1, 1, kBlue);
        // The call returns the mode it replaces, which shows that a new context starts with
        // BLACKONWHITE.
        EXPECT_EQ(SetStretchBltMode(b.dc, c.mode), BLACKONWHITE);
        StretchBlt(b.dc, 0, 0, 1, 1, source.dc, 0, 0, 2, 2, SRCCOPY);
        EXPECT_EQ(b.at(0, 0), c.expected) << c.mode;
    }
}

TEST(Clipping, IntersectAndExcludeLimitDrawing) {
    TinyBitmap b(8, 1);
    HGDIOBJ red = CreateSolidBrush(kRed);
    RECT all{0, 0, 8, 1};
    // Columns 1 to 6 remain, still one rectangle.
    EXPECT_EQ(IntersectClipRect(b.dc, 1, 0, 7, 1), SIMPLEREGION);
    // Taking out columns 3 and 4 leaves two pieces, columns 1 to 2 and 5 to 6, which a single
    // rectangle cannot describe.
    EXPECT_EQ(ExcludeClipRect(b.dc, 3, 0, 5, 1), COMPLEXREGION);
    FillRect(b.dc, &all, red);
    EXPECT_EQ(GetPixel(b.dc, 0, 0), CLR_INVALID); // probes outside the clip are refused too
    RECT box{};
    EXPECT_EQ(GetClipBox(b.dc, &box), COMPLEXREGION);
    // The clip box spans both pieces and the hole between them, so a point inside the box may
    // still be clipped.
    EXPECT_EQ(box, (RECT{1, 0, 7, 1}));
    // A null region removes the clip altogether, which lets the second fill reach all eight
    // pixels.
    SelectClipRgn(b.dc, HGDIOBJ{});
    EXPECT_EQ(b.row(0, "wr", {kWhite, kRed}), "wrrwwrrw");
    b.clear(kWhite);
    FillRect(b.dc, &all, red);
    EXPECT_EQ(b.row(0, "wr", {kWhite, kRed}), "rrrrrrrr");
    DeleteObject(red);
}

TEST(Clipping, SaveAndRestoreBringBackClipOriginAndObjects) {
    TinyBitmap b(6, 1);
    HGDIOBJ red = CreateSolidBrush(kRed);
    HGDIOBJ pen = CreatePen(PS_SOLID, 1, kBlue);
    // The returned level names this saved state for RestoreDC. The pen, clip and origin changes
    // below all come after it, so one restore undoes them together.
    int level = SaveDC(b.dc);
    SelectObject(b.dc, pen);
    IntersectClipRect(b.dc, 0, 0, 2, 1);
    // Device x is logical x minus the window origin, here 0 - (-3) = 3.
    SetWindowOrgEx(b.dc, -3, 0, nullptr);
    RECT r{0, 0, 1, 1}; // at device x = 3, outside the clip, which stays in device space
    FillRect(b.dc, &r, red);
    ASSERT_TRUE(RestoreDC(b.dc, level));
    EXPECT_EQ(b.at(3, 0), kWhite);
    EXPECT_EQ(GetCurrentObject(b.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    // The origin is zero again and the clip is gone, so the same rectangle now lands on device
    // pixel (0,0).
    FillRect(b.dc, &r, red);
    EXPECT_EQ(b.at(0, 0), kRed);
    EXPECT_FALSE(RestoreDC(b.dc, level)); // already popped
    DeleteObject(red);
    DeleteObject(pen);
}

TEST(Origins, WindowAndViewportOriginsShiftDrawing) {
    TinyBitmap b(6, 6);
    HGDIOBJ red = CreateSolidBrush(kRed);
    SetViewportOrgEx(b.dc, 2, 1, nullptr);
    // Device position is logical minus window origin plus viewport origin: x = 1 - 1 + 2 = 2 and y
    // = 0 - 0 + 1 = 1.
    SetWindowOrgEx(b.dc, 1, 0, nullptr);
    RECT r{1, 0, 2, 1}; // device (2, 1)
    FillRect(b.dc, &r, red);
    // GetPixel takes logical coordinates and goes through the same shift as the fill.
    EXPECT_EQ(GetPixel(b.dc, 1, 0), kRed);
    // With both origins back at zero, logical and device coordinates agree, and (2,1) names the
    // device pixel.
    SetViewportOrgEx(b.dc, 0, 0, nullptr);
    SetWindowOrgEx(b.dc, 0, 0, nullptr);
    EXPECT_EQ(b.at(2, 1), kRed);
    EXPECT_EQ(countColour(b, kRed), 1);
    DeleteObject(red);
}

// Uses deleted and made-up handles in each role, as brush, selected object, drawing target and
// blit source. Each call must report failure through its own return value.
TEST(Handles, StaleHandlesFailWithoutCrashing) {
    HGDIOBJ brush = CreateSolidBrush(kRed);
    ASSERT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), 0u);
    TinyBitmap b(2, 2);
    RECT r{0, 0, 2, 2};
    // The context is valid here, so the stale brush alone makes the call fail.
    EXPECT_FALSE(FillRect(b.dc, &r, brush));
    EXPECT_FALSE(SelectObject(b.dc, brush));
    EXPECT_FALSE(SelectObject(b.dc, HGDIOBJ{0x12345678}));
    // A null handle is accepted and gives a memory context, unlike the deleted handle passed
    // further down.
    HDC gone = CreateCompatibleDC(HDC{});
    ASSERT_TRUE(DeleteDC(gone));
    EXPECT_FALSE(DeleteDC(gone));
    EXPECT_FALSE(FillRect(gone, &r, GetStockObject(BLACK_BRUSH)));
    EXPECT_FALSE(LineTo(gone, 1, 1));
    EXPECT_EQ(GetPixel(gone, 0, 0), CLR_INVALID);
    EXPECT_FALSE(BitBlt(b.dc, 0, 0, 1, 1, gone, 0, 0, SRCCOPY));
    EXPECT_FALSE(CreateCompatibleDC(gone));
    EXPECT_FALSE(GetDeviceCaps(gone, BITSPIXEL));
    // A handle of another table with the same bits is refused as well.
    EXPECT_FALSE(DeleteObject(HGDIOBJ{b.dc.value}));
}

TEST(Handles, StockObjectsSurviveDeleteAndSelectedObjectsStayUsable) {
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    // Deleting a stock object reports success but leaves it in place, so code that deletes
    // whatever it holds needs no special case.
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(GetObjectType(black), OBJ_BRUSH);
    TinyBitmap b(3, 3);
    HGDIOBJ pen = CreatePen(PS_SOLID, 1, kRed);
    // The replaced object comes back, which shows that a new context holds the black pen.
    EXPECT_EQ(SelectObject(b.dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen)); // still selected: the context keeps drawing with it
    MoveToEx(b.dc, 0, 0, nullptr);
    // The end point at column 3 is excluded, so the line fills columns 0 to 2 of the bitmap.
    LineTo(b.dc, 3, 0);
    EXPECT_EQ(b.at(2, 0), kRed);
    // Swapping out the deleted pen still returns a handle that is not null.
    EXPECT_FALSE(SelectObject(b.dc, GetStockObject(BLACK_PEN)) == HGDIOBJ{});
}

TEST(Bitmaps, CreateBitmapReadsBitsAndDescribesItself) {
    const uint8_t mono[] = {0xA0, 0x00, 0x40, 0x00}; // rows padded to two bytes
    HGDIOBJ bm = CreateBitmap(3, 2, 1, 1, mono);
    ASSERT_TRUE(bm);
    BITMAP info{};
    // The return value is the number of bytes written to the structure.
    ASSERT_EQ(GetObjectA(bm, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmBitsPixel, 1);
    HDC dc = CreateCompatibleDC(HDC{});
    SelectObject(dc, bm);
    // In a one-bit bitmap a set bit reads as white and a clear bit as black.
    EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(dc, 1, 0), kBlack);
    EXPECT_EQ(GetPixel(dc, 2, 0), kWhite);
    EXPECT_EQ(GetPixel(dc, 1, 1), kWhite);
    // The context reports 32 bits in one plane even while a one-bit bitmap is selected, so the
    // bitmap's own depth has to come from GetObjectA.
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    // The bitmap is still selected, so the context goes first.
    DeleteDC(dc);
    DeleteObject(bm);
    EXPECT_FALSE(CreateBitmap(0, 5, 1, 32, nullptr));
    // At four bytes per pixel this would need 40000000000 bytes, more than a 32-bit size can hold,
    // and must be refused instead of wrapping to a small allocation.
    EXPECT_FALSE(CreateBitmap(100000, 100000, 1, 32, nullptr));
    EXPECT_FALSE(CreateBitmap(4, 4, 2, 32, nullptr));
}

} // namespace

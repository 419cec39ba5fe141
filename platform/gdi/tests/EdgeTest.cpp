// DrawEdge bevel colours at exact pixels, in the classic and dark schemes.

#include "kit/testkit/TinyBitmap.h"

#include <gtest/gtest.h>

namespace {

using namespace win;
using testkit::TinyBitmap;

// Legend: L light, H highlight, S shadow, D dark shadow, F face, . untouched (blue).
const std::string kLegend = "LHSDF.";
// The order must match the letters of kLegend one for one. The colours are fetched on each call
// because they change with the active scheme.
std::vector<COLORREF> legendColours() {
    return {GetSysColor(COLOR_3DLIGHT),  GetSysColor(COLOR_3DHILIGHT),
            GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DDKSHADOW),
            GetSysColor(COLOR_3DFACE),   RGB(0, 0, 255)};
}

// Draws on a fresh blue bitmap and returns it as one string per row, so a failing case shows the
// picture. The rectangle is taken by value since DrawEdge gets a pointer to it.
std::vector<std::string> drawEdge(UINT edge, UINT flags, RECT r = {0, 0, 6, 5}) {
    TinyBitmap b(6, 5, RGB(0, 0, 255));
    EXPECT_TRUE(DrawEdge(b.dc, &r, edge, flags));
    std::vector<std::string> rows;
    for (int y = 0; y < b.height(); ++y) {
        rows.push_back(b.row(y, kLegend, legendColours()));
    }
    return rows;
}

struct EdgeCase {
    const char* name;
    UINT edge;
    UINT flags;
    std::vector<std::string> rows;
};

// Runs each test once per scheme. The scheme is shared state outside the fixture, so it is put
// back to Classic afterwards; otherwise a dark run would leak into later tests.
class DrawEdgeSchemes : public ::testing::TestWithParam<ColorScheme> {
protected:
    void SetUp() override { setColorScheme(GetParam()); }
    void TearDown() override { setColorScheme(ColorScheme::Classic); }
};

TEST_P(DrawEdgeSchemes, BevelColoursAtEachPixel) {
    // A full edge is two one-pixel rings. In "raised" the outer ring is L and D, the inner one H
    // and S, and the right and bottom sides own the shared corners, hence "LLLLLD" on top and
    // "DDDDDD" below. With only top and left drawn, those lines run the full length instead. A
    // single inner or outer border leaves the second ring untouched, and the menu bar value gives
    // the same rows as "raised inner only".
    const EdgeCase cases[] = {
        {"raised", EDGE_RAISED, BF_RECT, {"LLLLLD", "LHHHSD", "LH..SD", "LSSSSD", "DDDDDD"}},
        {"sunken", EDGE_SUNKEN, BF_RECT, {"SSSSSH", "SDDDLH", "SD..LH", "SLLLLH", "HHHHHH"}},
        {"etched", EDGE_ETCHED, BF_RECT, {"SSSSSH", "SHHHSH", "SH..SH", "SSSSSH", "HHHHHH"}},
        {"bump", EDGE_BUMP, BF_RECT, {"LLLLLD", "LDDDLD", "LD..LD", "LLLLLD", "DDDDDD"}},
        {"raised inner only",
         BDR_RAISEDINNER,
         BF_RECT,
         {"HHHHHS", "H....S", "H....S", "H....S", "SSSSSS"}},
        {"sunken outer only",
         BDR_SUNKENOUTER,
         BF_RECT,
         {"SSSSSH", "S....H", "S....H", "S....H", "HHHHHH"}},
        {"soft raised",
         EDGE_RAISED,
         BF_RECT | BF_SOFT,
         {"HHHHHD", "HLLLSD", "HL..SD", "HSSSSD", "DDDDDD"}},
        {"flat",
         EDGE_SUNKEN,
         BF_RECT | BF_FLAT,
         {"SSSSSS", "SFFFFS", "SF..FS", "SFFFFS", "SSSSSS"}},
        {"middle",
         EDGE_RAISED,
         BF_RECT | BF_MIDDLE,
         {"LLLLLD", "LHHHSD", "LHFFSD", "LSSSSD", "DDDDDD"}},
        {"top and left",
         EDGE_RAISED,
         BF_TOPLEFT,
         {"LLLLLL", "LHHHHH", "LH....", "LH....", "LH...."}},
        {"bottom only", EDGE_SUNKEN, BF_BOTTOM, {"......", "......", "......", "LLLLLL", "HHHHHH"}},
        // The high bit the owner-drawn menu bar passes along with the edge is not an edge bit.
        {"menu bar hot edge", 0x1004, BF_RECT, {"HHHHHS", "H....S", "H....S", "H....S", "SSSSSS"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawEdge(c.edge, c.flags), c.rows) << c.name;
    }
}

TEST_P(DrawEdgeSchemes, MonoDrawsFrameOutsideAndWindowInside) {
    TinyBitmap b(5, 5, RGB(0, 0, 255));
    RECT r{0, 0, 5, 5};
    // In a 5 x 5 rectangle the two rings leave just (2, 2) as the interior, so that pixel tests
    // the fill and (1, 1) and (3, 3) test the inner ring.
    DrawEdge(b.dc, &r, EDGE_RAISED, BF_RECT | BF_MONO | BF_MIDDLE);
    EXPECT_EQ(b.at(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(b.at(4, 4), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(b.at(1, 1), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(b.at(3, 3), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(b.at(2, 2), GetSysColor(COLOR_WINDOW)); // the middle of a mono edge
}

INSTANTIATE_TEST_SUITE_P(Schemes, DrawEdgeSchemes,
                         ::testing::Values(ColorScheme::Classic, ColorScheme::Dark));

TEST(DrawEdge, ClassicSchemeUsesTheExpectedRgbValues) {
    // The tests above compare against GetSysColor and would pass with any palette; this one fixes
    // the actual values. At 4 x 4 the two rings fill the whole rectangle, so the diagonal crosses
    // all four edge colours.
    setColorScheme(ColorScheme::Classic);
    TinyBitmap b(4, 4);
    RECT r{0, 0, 4, 4};
    DrawEdge(b.dc, &r, EDGE_RAISED, BF_RECT);
    EXPECT_EQ(b.at(0, 0), RGB(223, 223, 223));
    EXPECT_EQ(b.at(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(b.at(2, 2), RGB(128, 128, 128));
    EXPECT_EQ(b.at(3, 3), RGB(0, 0, 0));
    EXPECT_EQ(b.at(0, 3), RGB(0, 0, 0)); // the bottom-left corner belongs to the dark side
}

TEST(DrawEdge, AdjustShrinksTheRectangleByTheDrawnBorders) {
    TinyBitmap b(10, 10);
    RECT r{1, 1, 9, 9};
    DrawEdge(b.dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // Two rings come off every side: 1 + 2 = 3 and 9 - 2 = 7.
    EXPECT_EQ(r, (RECT{3, 3, 7, 7}));
    // Reset because the adjusting call has changed the rectangle.
    r = {1, 1, 9, 9};
    DrawEdge(b.dc, &r, BDR_RAISEDINNER, BF_LEFT | BF_BOTTOM | BF_ADJUST);
    // One ring, and only on the sides drawn: left goes from 1 to 2 and bottom from 9 to 8, while
    // top and right stay.
    EXPECT_EQ(r, (RECT{2, 1, 9, 8}));
    r = {1, 1, 9, 9};
    DrawEdge(b.dc, &r, EDGE_RAISED, BF_RECT); // without BF_ADJUST the rectangle stays
    EXPECT_EQ(r, (RECT{1, 1, 9, 9}));
    EXPECT_FALSE(DrawEdge(b.dc, nullptr, EDGE_RAISED, BF_RECT));
}

} // namespace

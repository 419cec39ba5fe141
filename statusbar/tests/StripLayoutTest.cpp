// Pixel probes of the strip: pane order and widths from the right, the margins, the message
// and flood areas, and the colours with and without the system scheme.

#include "statusbar/control/StripPainter.h"
#include "statusbar/tests/StatusbarTest.h"

#include <algorithm>

namespace {

using namespace statusbartest;

constexpr win::COLORREF kBack = win::RGB(200, 210, 220);
constexpr win::COLORREF kFore = win::RGB(200, 0, 0);
constexpr win::COLORREF kMessageBack = win::RGB(230, 230, 180);
constexpr win::COLORREF kInd5Back = win::RGB(180, 230, 180);
constexpr win::COLORREF kFlood = win::RGB(0, 0, 255);
constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kGrey = win::RGB(128, 128, 128);
constexpr int H = 23;

// Own colours for every element, so each pixel tells what drew it.
Props ownColours(Props more = {}) {
    Props p = {{"UseWindowsColors", Variant(false)},
               {"BackColor", Variant(int32_t(kBack))},
               {"ForeColor", Variant(int32_t(kFore))},
               {"MessageBackColor", Variant(int32_t(kMessageBack))},
               {"Ind5BackColor", Variant(int32_t(kInd5Back))},
               {"FloodColor", Variant(int32_t(kFlood))}};
    p.insert(p.end(), more.begin(), more.end());
    return p;
}

Props nothingShown(Props more = {}) {
    Props p = ownColours({{"ShowNum", Variant(false)},
                          {"ShowCaps", Variant(false)},
                          {"ShowInsert", Variant(false)},
                          {"ShowDate", Variant(false)},
                          {"ShowTime", Variant(false)}});
    p.insert(p.end(), more.begin(), more.end());
    return p;
}

class StripLayoutTest : public StatusbarTest {
protected:
    std::unique_ptr<testkit::TinyBitmap> paint(CTallybarCtrl& c, int width) {
        auto b = std::make_unique<testkit::TinyBitmap>(width, H, win::RGB(1, 2, 3));
        c.paint(b->dc, {0, 0, width, H});
        return b;
    }
    // L light, D dark, . the strip background, M message background, F flood, T text (ForeColor).
    static std::string row(const testkit::TinyBitmap& b, int y) {
        return b.row(y, "LD.MFT", {kWhite, kGrey, kBack, kMessageBack, kFlood, kFore});
    }
    // Row 3 (the top edge of panes and message frame, BevelWidth 3) as it must be: the strip's
    // own frame at both ends, each sunken rectangle's top edge dark with its right end light.
    static std::string frameRow(int width, const std::vector<win::RECT>& sunken) {
        std::string r(static_cast<size_t>(width), '.');
        r[0] = 'L';
        r[static_cast<size_t>(width - 1)] = 'D';
        for (const win::RECT& s : sunken) {
            for (int x = s.left; x < s.right; ++x) {
                r[static_cast<size_t>(x)] = 'D';
            }
            r[static_cast<size_t>(s.right)] = 'L';
        }
        return r;
    }
    // Panes with these texts laid out from x = right leftwards, and the message frame after.
    static std::vector<win::RECT> expected(const FontMeasures& f, int right,
                                           const std::vector<std::string>& texts,
                                           bool messageFrame = true) {
        std::vector<win::RECT> out;
        for (const std::string& t : texts) {
            const int left = right - (f.width(t) + 2 * f.charWidth);
            out.push_back({left, 3, right, 19});
            right = left - 3;
        }
        if (messageFrame) {
            out.push_back({10, 3, right - 7, 19});
        }
        return out;
    }
};

TEST_F(StripLayoutTest, PanesRunRightToLeftWithTheirMargins) {
    const std::string clock = "12/16/26 6:42:46 PM";
    struct Case {
        const char* name;
        Props props;
        int margin;
        std::vector<std::string> panes;
    };
    const std::vector<Case> cases = {
        {"defaults", ownColours(), 11, {"Num", "CAPS", "Ins", clock}},
        {"Insert alone keeps the narrow margin",
         nothingShown({{"ShowInsert", Variant(true)}}),
         4,
         {"Ins"}},
        {"the time alone takes the wide margin",
         nothingShown({{"ShowTime", Variant(true)}}),
         11,
         {"6:42:46 PM"}},
        {"nothing shown", nothingShown(), 4, {}},
        {"captions 1 to 4 after the keys, the clock, caption 5 last",
         ownColours({{"Ind1Caption", Variant("One")},
                     {"Ind2Caption", Variant("Two")},
                     {"Ind3Caption", Variant("Three")},
                     {"Ind4Caption", Variant("Four")},
                     {"Ind5Caption", Variant("Five")},
                     {"ShowDate", Variant(false)}}),
         11,
         {"Num", "CAPS", "Ins", "One", "Two", "Three", "Four", "6:42:46 PM", "Five"}},
        {"an empty caption leaves no gap",
         nothingShown({{"Ind2Caption", Variant("Two")}, {"Ind4Caption", Variant("Four")}}),
         4,
         {"Two", "Four"}},
        {"the long date",
         nothingShown({{"ShowDate", Variant(true)}, {"ShowLongDate", Variant(true)}}),
         11,
         {"Wednesday, December 16, 2026"}},
    };
    constexpr int W = 640;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto control = bar(c.props);
        const FontMeasures f(*control);
        auto b = paint(*control, W);
        EXPECT_EQ(row(*b, 3), frameRow(W, expected(f, W - c.margin, c.panes)));
    }
}

TEST_F(StripLayoutTest, TheDefaultStripReadsNumCapsInsClockAndReady) {
    // The system's colours, as a new control has them.
    constexpr int W = 500;
    auto control = bar();
    const FontMeasures f(*control);
    auto b = paint(*control, W);
    const auto panes = expected(f, W - 11, {"Num", "CAPS", "Ins", "12/16/26 6:42:46 PM"});
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    EXPECT_EQ(b->row(3, "LD.", {light, shadow, face}), frameRow(W, panes));
    // The strip's raised frame: light top and left, dark right and bottom.
    EXPECT_EQ(b->row(0, "LD.", {light, shadow, face}), std::string(W - 1, 'L') + "D");
    EXPECT_EQ(b->row(H - 1, "LD.", {light, shadow, face}), std::string(W, 'D'));
    // "Ready" starts BevelWidth inside the frame that starts 10 pixels in.
    const win::COLORREF text = win::GetSysColor(win::COLOR_BTNTEXT);
    int firstInk = W;
    for (int y = 4; y < 19; ++y) {
        for (int x = 11; x < panes.back().right; ++x) {
            if (b->at(x, y) == text) {
                firstInk = std::min(firstInk, x);
            }
        }
    }
    EXPECT_GE(firstInk, 13);
    EXPECT_LE(firstInk, 15);
    // The key panes are where a double-click finds them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(statusbar::processState().keyHitRects[static_cast<size_t>(i)],
                  panes[static_cast<size_t>(i)]);
    }
}

TEST_F(StripLayoutTest, FloodBarFillsItsShareOfTheAreaWithTheFigureCentredOnTheWholeArea) {
    // With nothing shown the area is W - 4 - 7 - 10 wide: 200 pixels from x 10 to 210.
    constexpr int W = 221;
    auto control = bar(nothingShown({{"FloodPercent", Variant(int32_t(50))}}));
    auto b = paint(*control, W);
    // Inside the frame the bar's room is 198 pixels from x 11; half of it in single precision is
    // 98.99999, so 98.
    std::string expectedMiddle(W, '.');
    expectedMiddle[0] = 'L';
    expectedMiddle[W - 1] = 'D';
    expectedMiddle[10] = 'D';
    expectedMiddle[210] = 'L';
    std::fill(expectedMiddle.begin() + 11, expectedMiddle.begin() + 109, 'F');
    EXPECT_EQ(row(*b, 10), expectedMiddle);
    EXPECT_EQ(row(*b, 3), frameRow(W, {{10, 3, 210, 19}}));

    control->let("ShowPercent", Variant(true));
    b = paint(*control, W);
    int inkLeft = W, inkRight = -1;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (b->at(x, y) == kFore) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x + 1);
            }
        }
    }
    ASSERT_GT(inkRight, inkLeft) << "no percent figure";
    const FontMeasures f(*control);
    EXPECT_NEAR((inkLeft + inkRight) / 2, 110, f.charWidth) << "centred on the area, not the bar";
}

TEST_F(StripLayoutTest, ANarrowFloodBarDrawsNothingButTheEnhancedMessage) {
    constexpr int W = 221;
    auto control =
        bar(nothingShown({{"FloodPercent", Variant(int32_t(2))}, {"ShowPercent", Variant(true)}}));
    auto b = paint(*control, W);
    const std::string plain = frameRow(W, {});
    for (int y = 1; y < H - 1; ++y) {
        EXPECT_EQ(row(*b, y), plain) << "row " << y;
    }

    control->let("Enhanced", Variant(true));
    b = paint(*control, W);
    bool text = false, flood = false, frame = false;
    for (int y = 1; y < H - 1; ++y) {
        const std::string r = row(*b, y);
        text = text || r.find('T') != std::string::npos;
        flood = flood || r.find('F') != std::string::npos;
        frame = frame || r.substr(1, W - 2).find('D') != std::string::npos;
    }
    EXPECT_TRUE(text);
    EXPECT_FALSE(flood);
    EXPECT_FALSE(frame);
}

TEST_F(StripLayoutTest, EnhancedPutsTheMessageLeftOfTheBarAndDropsTheMessageFrame) {
    constexpr int W = 400;
    auto control = bar(nothingShown({{"Enhanced", Variant(true)},
                                     {"FloodPercent", Variant(int32_t(100))},
                                     {"Message", Variant("Saving")}}));
    const FontMeasures f(*control);
    auto b = paint(*control, W);
    // The bar fills its room from just inside the frame that starts after the message.
    const int frameLeft = 10 + f.width("Saving") + 2 * f.charWidth;
    const std::string middle = row(*b, 10);
    EXPECT_EQ(middle[static_cast<size_t>(frameLeft)], 'D');
    EXPECT_EQ(middle.find('F'), static_cast<size_t>(frameLeft + 1));
    EXPECT_EQ(middle.rfind('F'), static_cast<size_t>(W - 4 - 7 - 2));
    EXPECT_NE(middle.substr(10, static_cast<size_t>(frameLeft - 10)).find('T'), std::string::npos);

    // Without a flood the message area is filled and has no frame.
    control->let("FloodPercent", Variant(int32_t(0)));
    b = paint(*control, W);
    std::string top(W, '.');
    top[0] = 'L';
    top[W - 1] = 'D';
    std::fill(top.begin() + 10, top.begin() + (W - 11), 'M');
    EXPECT_EQ(row(*b, 3), top);
}

TEST_F(StripLayoutTest, SystemColoursReplaceEveryColourPropertyButFloodColor) {
    constexpr int W = 640;
    Props props = ownColours({{"UseWindowsColors", Variant(true)},
                              {"FloodPercent", Variant(int32_t(50))},
                              {"Ind5Caption", Variant("Five")}});
    auto control = bar(props);
    auto b = paint(*control, W);
    std::vector<win::COLORREF> seen;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            seen.push_back(b->at(x, y));
        }
    }
    auto has = [&](win::COLORREF c) {
        return std::find(seen.begin(), seen.end(), c) != seen.end();
    };
    for (win::COLORREF ignored : {kBack, kFore, kMessageBack, kInd5Back}) {
        EXPECT_FALSE(has(ignored)) << std::hex << ignored;
    }
    EXPECT_TRUE(has(kFlood));
    EXPECT_TRUE(has(win::GetSysColor(win::COLOR_BTNFACE)));
    EXPECT_TRUE(has(win::GetSysColor(win::COLOR_BTNTEXT)));

    // Off, the same properties show.
    control->let("UseWindowsColors", Variant(false));
    b = paint(*control, W);
    EXPECT_EQ(b->at(5, 10), kBack);
    const win::RECT five = control->lastLayout().messageArea; // caption 5 is just right of it
    EXPECT_EQ(b->at(five.right + 3 + 2, 10), kInd5Back);
}

TEST_F(StripLayoutTest, AKeyPaneIsInTheOnColourOnlyWhileItsKeyIsToggledOn) {
    constexpr int W = 400;
    auto control = bar(ownColours());
    auto inkIn = [&](const testkit::TinyBitmap& b, const win::RECT& r, win::COLORREF c) {
        for (int y = r.top + 1; y < r.bottom; ++y) {
            for (int x = r.left + 1; x < r.right; ++x) {
                if (b.at(x, y) == c) {
                    return true;
                }
            }
        }
        return false;
    };
    auto b = paint(*control, W);
    win::RECT caps = control->lastLayout().keyPanes[1];
    EXPECT_FALSE(inkIn(*b, caps, kFore));
    EXPECT_TRUE(inkIn(*b, caps, kGrey));

    user::setKeyDown(win::VK_CAPITAL, true); // pressed: toggles on
    user::setKeyDown(win::VK_CAPITAL, false);
    b = paint(*control, W);
    caps = control->lastLayout().keyPanes[1];
    EXPECT_TRUE(inkIn(*b, caps, kFore));
    // Num Lock stays off, and grey.
    const win::RECT num = control->lastLayout().keyPanes[0];
    EXPECT_FALSE(inkIn(*b, num, kFore));
}

TEST_F(StripLayoutTest, PanesAndBevelsGrowWithTheDisplayScale) {
    ::setenv("FORMWORK_SCALE", "2", 1);
    constexpr int W = 600;
    auto control = bar(nothingShown({{"ShowInsert", Variant(true)}}));
    const FontMeasures f(*control);
    auto b = std::make_unique<testkit::TinyBitmap>(W, 2 * H, win::RGB(1, 2, 3));
    control->paint(b->dc, {0, 0, W, 2 * H});
    // Two-pixel lines: the strip's frame, then the pane's sunken edge 6 pixels down (BevelWidth
    // 3 at scale 2), its right edge 8 pixels in (the narrow margin 4).
    EXPECT_EQ(row(*b, 0), std::string(W - 2, 'L') + "DD");
    EXPECT_EQ(row(*b, 1), "L" + std::string(W - 3, 'L') + "DD");
    const int right = W - 8;
    const int left = right - (f.width("Ins") + 2 * f.charWidth);
    const std::string edge = row(*b, 6);
    EXPECT_EQ(edge.substr(static_cast<size_t>(left), 2), "DD");
    EXPECT_EQ(edge.substr(static_cast<size_t>(right - 1), 2), "LL");
    EXPECT_EQ(edge[static_cast<size_t>(right + 1)], '.');
    // The message frame starts 20 pixels in.
    EXPECT_EQ(edge.substr(18, 4), "..DD");
}

TEST_F(StripLayoutTest, APaintOfOnePaneDrawsNothingOutsideIt) {
    constexpr int W = 500;
    auto control = bar(ownColours({{"FloodPercent", Variant(int32_t(60))}}));
    auto whole = paint(*control, W);
    const win::RECT clock = control->lastLayout().clockPane;

    // The same strip drawn only where the clock is, onto a blank picture.
    const statusbar::StripLook& look = control->look();
    const statusbar::StripColours colours =
        statusbar::resolveColours(look, control->foreColor(), control->backColor());
    const statusbar::LiveState live = statusbar::readLiveState(look);
    testkit::TinyBitmap part(W, H, win::RGB(1, 2, 3));
    {
        forms::controls::ScopedFont font(part.dc, control->font());
        statusbar::paintStrip(part.dc, {look, colours, live, false, W, H, clock});
    }
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool inside =
                x >= clock.left && x < clock.right && y >= clock.top && y < clock.bottom;
            if (inside) {
                ASSERT_EQ(part.at(x, y), whole->at(x, y)) << x << "," << y;
            } else if (x > 0 && x < W - 1 && y > 0 && y < H - 1 && x != clock.right &&
                       y != clock.bottom) {
                // Untouched but for the frames' lines (the strip's, the pane's right and
                // bottom edges).
                ASSERT_EQ(part.at(x, y), win::RGB(1, 2, 3)) << x << "," << y;
            }
        }
    }
}

TEST(FloodBar, TruncatesTheSinglePrecisionShare) {
    const struct {
        int room;
        int32_t percent;
        int width;
    } cases[] = {
        {198, 50, 98},
        {198, 2, 3},
        {200, 50, 100},
        {198, 100, 198},
        {198, 0, 0},
        // 10 x 0.01f is just below 0.1, so half of 10 pixels is 4.
        {10, 50, 4},
        {5, 20, 0},
        {10, 100, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statusbar::floodBarRight(11, 11 + c.room, c.percent) - 11, c.width)
            << c.room << " at " << c.percent << "%";
    }
}

} // namespace

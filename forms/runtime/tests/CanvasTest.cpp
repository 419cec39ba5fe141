// The drawing primitives of forms and picture boxes, checked by pixel probes in the persistent
// image (AutoRedraw) and in the window.

#include "forms/runtime/Canvas.h"

#include "forms/runtime/Form.h"
#include "forms/runtime/tests/FormsTestSupport.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/Surfaces.h"
#include "platform/user/User.h"

#include <cmath>

namespace formstest {
namespace {

using container::Variant;

// A COLORREF keeps red in its low byte, so kRed is 0x0000FF; the surface probe further down has to
// swap the order.
constexpr win::COLORREF kRed = win::RGB(255, 0, 0);
constexpr win::COLORREF kBlue = win::RGB(0, 0, 255);
constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);

class CanvasTest : public HeadlessTest {
protected:
    // The fixture is rebuilt for each test, so settings and the current point never carry over.
    // ScaleMode 3 makes drawing coordinates equal pixel coordinates, which lets the probes use the
    // same numbers as the calls.
    void SetUp() override {
        HeadlessTest::SetUp();
        form = std::make_shared<forms::Form>("frmDraw");
        form->moveTwips(0, 0, 6000, 4500);
        form->let("ScaleMode", Variant(int16_t(3)));
        form->let("BackColor", Variant(int32_t(kWhite)));
        form->let("AutoRedraw", Variant(true));
        form->let("ForeColor", Variant(int32_t(kRed)));
    }
    // Reads through the canvas's device context, which is the persistent image while AutoRedraw is
    // on. Window pixels need the separate route through surfaceOf.
    win::COLORREF at(int x, int y) { return win::GetPixel(form->canvas()->hDC(), x, y); }
    // Late-bound Line: X1, Y1, X2, Y2, Color, Flags, Step1, Step2.
    void line(Variant x1, Variant y1, double x2, double y2, const char* flags = "",
              bool step1 = false, bool step2 = false) {
        // The colour is left missing, so lines take ForeColor, the red set in SetUp. The order of
        // the arguments is the call's contract.
        std::vector<Variant> args = {x1,
                                     y1,
                                     Variant(x2),
                                     Variant(y2),
                                     Variant::missing(),
                                     Variant(flags),
                                     Variant(step1),
                                     Variant(step2)};
        form->call("Line", args);
    }
    std::shared_ptr<forms::Form> form;
};

TEST_F(CanvasTest, LineBoxAndFilledBoxCoverTheirPixels) {
    struct Probe {
        int x, y;
        win::COLORREF colour;
    };
    struct Case {
        const char* what;
        const char* flags;
        std::vector<Probe> probes;
    };
    // A plain line leaves out its end pixel, so (10, 3) stays white, while both box forms include
    // their far corner (10, 8). The probe at (6, 5) tells an outline from a filled box.
    const Case cases[] = {
        {"line", "", {{2, 3, kRed}, {9, 3, kRed}, {10, 3, kWhite}, {1, 3, kWhite}}},
        {"box", "B", {{2, 3, kRed}, {10, 8, kRed}, {10, 3, kRed}, {6, 5, kWhite}, {11, 8, kWhite}}},
        {"filled box", "BF", {{2, 3, kRed}, {6, 5, kRed}, {10, 8, kRed}, {11, 9, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes the previous case's pixels, which would otherwise satisfy or spoil the next
        // probes.
        form->call("Cls");
        // The plain line is kept horizontal at y = 3, so its pixels are exactly predictable; the
        // boxes run down to 8.
        double y2 = std::string(c.flags).empty() ? 3 : 8;
        line(Variant(2.0), Variant(3.0), 10, y2, c.flags);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(at(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
        }
        // The current point becomes the given end point, even for the line that does not paint it.
        EXPECT_EQ(form->get("CurrentX").toDouble(), 10);
        EXPECT_EQ(form->get("CurrentY").toDouble(), y2);
    }
}

TEST_F(CanvasTest, StepsAreRelativeAndAMissingStartIsTheCurrentPoint) {
    form->let("CurrentX", Variant(3.0));
    form->let("CurrentY", Variant(4.0));
    // The start falls back to (3, 4), and the step is added to it: 3 + 4 = 7. Pixels 3 to 6 are
    // painted and CurrentX is 7.
    line(Variant::missing(), Variant::missing(), 4, 0, "", false, true); // -Step(4, 0)
    EXPECT_EQ(at(3, 4), kRed);
    EXPECT_EQ(at(6, 4), kRed);
    EXPECT_EQ(at(7, 4), kWhite);
    EXPECT_EQ(form->get("CurrentX").toDouble(), 7);
    // Step(2, 2)-Step(3, 3) as a filled box: from (9, 6) to (12, 9).
    line(Variant(2.0), Variant(2.0), 3, 3, "BF", true, true);
    // This box starts from the (7, 4) left by the line above, so the two calls must stay in this
    // order.
    EXPECT_EQ(at(9, 6), kRed);
    EXPECT_EQ(at(12, 9), kRed);
    EXPECT_EQ(at(8, 6), kWhite);
    EXPECT_EQ(at(13, 10), kWhite);
}

TEST_F(CanvasTest, ScaleModesMapToPixels) {
    win::RECT client;
    win::GetClientRect(form->hwnd(), &client);
    // Twips: 15 to the pixel at 96 dpi.
    form->let("ScaleMode", Variant(int16_t(1)));
    EXPECT_EQ(form->get("ScaleWidth").toDouble(), client.right * 15.0);
    // Divided by 15, the corners are (10, 10) and (20, 30), both included; the white probes lie
    // one pixel outside them.
    line(Variant(150.0), Variant(150.0), 300, 450, "BF");
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(20, 30), kRed);
    EXPECT_EQ(at(21, 31), kWhite);
    EXPECT_EQ(at(9, 9), kWhite);
    // User scale: (0, 0)-(100, 100) spans the client area.
    form->call("Cls");
    std::vector<Variant> corners = {Variant(0.0), Variant(0.0), Variant(100.0), Variant(100.0)};
    form->call("Scale", corners);
    EXPECT_EQ(form->get("ScaleMode").toInteger(), 0);
    EXPECT_EQ(form->get("ScaleHeight").toDouble(), 100);
    // A box with equal corners still paints its one point, which marks where the user coordinate
    // (50, 50) lands.
    line(Variant(50.0), Variant(50.0), 50, 50, "BF");
    // Half the client size, rounded: a width of 385 gives 192.5 and then 193. The white probe
    // stands two pixels away, leaving room for the mark's edge.
    int cx = static_cast<int>(std::lround(client.right / 2.0));
    int cy = static_cast<int>(std::lround(client.bottom / 2.0));
    EXPECT_EQ(at(cx, cy), kRed);
    EXPECT_EQ(at(cx + 2, cy + 2), kWhite);
    // Setting ScaleWidth switches to the user scale and keeps the height.
    form->let("ScaleMode", Variant(int16_t(3)));
    // Pixel mode was restored just before, so the height to be kept is client.bottom and not the
    // 100 of the earlier user scale.
    form->let("ScaleWidth", Variant(float(client.right * 2)));
    EXPECT_EQ(form->get("ScaleMode").toInteger(), 0);
    EXPECT_EQ(form->get("ScaleHeight").toDouble(), client.bottom);
}

TEST_F(CanvasTest, FilledBoxIgnoresTheInvisiblePenAndBoxesUseTheFillStyle) {
    // With this style an outline would not show, so red at both corners proves that the fill alone
    // covers the whole box.
    form->let("DrawStyle", Variant(int16_t(5)));
    line(Variant(0.0), Variant(0.0), 4, 4, "BF");
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(4, 4), kRed);
    form->let("DrawStyle", Variant(int16_t(0)));
    // Fill style 0 paints the inside with FillColor while the outline keeps ForeColor, hence red
    // at the corner and blue in the middle. In the first test, the default style left the inside
    // white.
    form->let("FillStyle", Variant(int16_t(0)));
    form->let("FillColor", Variant(int32_t(kBlue)));
    line(Variant(10.0), Variant(10.0), 16, 16, "B");
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(13, 13), kBlue);
}

TEST_F(CanvasTest, PrintDrawsAtTheCurrentPointAndMovesIt) {
    std::vector<Variant> sample = {Variant("Hg")};
    double h = form->call("TextHeight", sample).toDouble();
    // The scan below covers h rows, so a missing or tiny font stops the test here instead of
    // failing obscurely later.
    ASSERT_GT(h, 4);
    form->let("CurrentX", Variant(5.0));
    form->let("CurrentY", Variant(5.0));
    // The second argument keeps the current point on the same line: X advances by the text width
    // and Y stays at 5. The later call omits it, so X returns to 0 and Y grows by one text height.
    std::vector<Variant> args = {Variant("WWW"), Variant(true)};
    form->call("Print", args);
    std::vector<Variant> measure = {Variant("WWW")};
    double w = form->call("TextWidth", measure).toDouble();
    EXPECT_EQ(form->get("CurrentX").toDouble(), 5 + w);
    EXPECT_EQ(form->get("CurrentY").toDouble(), 5);
    // Text is smoothed: count the pixels that took the red ink.
    int inked = 0;
    for (int y = 5; y < 5 + h; ++y) {
        for (int x = 5; x < 5 + w; ++x) {
            win::COLORREF c = at(x, y);
            // Counts strong red with weak green. White paper has green 255 and is left out, while
            // a half-blended (255, 127, 127) counts.
            inked += (c & 0xFF) > 128 && ((c >> 8) & 0xFF) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 10);
    EXPECT_EQ(at(4, 4), kWhite);
    std::vector<Variant> line2 = {Variant("next")};
    form->call("Print", line2);
    EXPECT_EQ(form->get("CurrentX").toDouble(), 0);
    EXPECT_EQ(form->get("CurrentY").toDouble(), 5 + h);
}

TEST_F(CanvasTest, ThePersistentImageReachesTheWindowAndClsClearsIt) {
    // Drawn before the window is shown, so the red found there later must have come from the
    // persistent image.
    line(Variant(0.0), Variant(0.0), 5, 5, "BF");
    form->show();
    pump();
    win::RECT window;
    win::GetWindowRect(form->hwnd(), &window);
    win::POINT origin{0, 0};
    win::ClientToScreen(form->hwnd(), &origin);
    auto pixels = user::surfaceOf(form->hwnd());
    ASSERT_TRUE(pixels);
    // The surface is indexed from the window's corner, frame included, so the client origin is
    // shifted by the window's position on the screen.
    int ox = origin.x - window.left, oy = origin.y - window.top;
    uint32_t p = pixels->row(oy + 2)[ox + 2];
    // Surface pixels hold red in bits 16 to 23; 0x00FF0000 is repacked into the COLORREF 0x0000FF
    // before comparing.
    EXPECT_EQ(win::RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), kRed);
    form->call("Cls");
    EXPECT_EQ(at(2, 2), kWhite);
    EXPECT_EQ(form->get("CurrentX").toDouble(), 0);
}

TEST_F(CanvasTest, BadDrawingSettingsRaiseInvalidPropertyValue) {
    struct Case {
        const char* name;
        Variant value;
    };
    const Case cases[] = {{"DrawWidth", Variant(int16_t(0))}, {"DrawStyle", Variant(int16_t(7))},
                          {"DrawMode", Variant(int16_t(17))}, {"FillStyle", Variant(int16_t(8))},
                          {"ScaleMode", Variant(int16_t(9))}, {"ScaleWidth", Variant(0.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            form->let(c.name, c.value);
            // Reached only when the assignment is accepted. ADD_FAILURE records the failure and
            // lets the remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const win::RuntimeError& e) {
            EXPECT_EQ(e.number(), win::err::InvalidPropertyValue);
        }
    }
    try {
        // An unknown flag letter is an argument error of the call, with a different number from
        // the property errors above.
        line(Variant(0.0), Variant(0.0), 1, 1, "X");
        ADD_FAILURE() << "no error";
    } catch (const win::RuntimeError& e) {
        EXPECT_EQ(e.number(), win::err::InvalidArgument);
    }
}

} // namespace
} // namespace formstest

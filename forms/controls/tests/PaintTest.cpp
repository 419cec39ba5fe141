// Pixel probes of the classic 3-D look and of the graphic controls: button bevels (raised,
// then sunk while pressed), transparent and opaque labels, shapes with border and fill, lines
// with their end points, and the check box's tick.

#include "forms/controls/tests/ControlsTestSupport.h"
#include "platform/user/User.h"

namespace controlstest {
namespace {

constexpr win::COLORREF kRed = win::RGB(255, 0, 0);
constexpr win::COLORREF kGreen = win::RGB(0, 255, 0);
constexpr win::COLORREF kBlue = win::RGB(0, 0, 255);

const char* kPaint = R"(form frmPaint {
    Width = 6000&
    Height = 5000&
    BackColor = 16711680&
    control VB.CommandButton cmdPush {
        Left = 150&
        Top = 150&
        Width = 1500&
        Height = 450&
    }
    control VB.Label lblClear {
        Left = 150&
        Top = 900&
        Width = 600&
        Height = 300&
        BackStyle = 0%
    }
    control VB.Label lblSolid {
        Left = 900&
        Top = 900&
        Width = 600&
        Height = 300&
        BackColor = 255&
    }
    control VB.Shape shpRect {
        Left = 150&
        Top = 1500&
        Width = 600&
        Height = 600&
        FillStyle = 0%
        FillColor = 65280&
        BorderColor = 255&
    }
    control VB.Shape shpCircle {
        Left = 900&
        Top = 1500&
        Width = 600&
        Height = 600&
        Shape = 3%
        FillStyle = 0%
        FillColor = 65280&
        BorderColor = 255&
    }
    control VB.Line linRule {
        X1 = 150!
        Y1 = 2400!
        X2 = 1500!
        Y2 = 2400!
        BorderColor = 65280&
    }
    control VB.CheckBox chkTick {
        Left = 2000&
        Top = 150&
        Width = 1500&
        Height = 300&
        Value = 1%
    }
}
)";

TEST_F(ControlsTest, ButtonBevelIsRaisedAndSinksWhilePressed) {
    show(kPaint);
    win::RECT r = control("cmdPush").pixelBounds();
    int w = r.right - r.left, h = r.bottom - r.top;
    win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    win::COLORREF dark = win::GetSysColor(win::COLOR_3DDKSHADOW);
    EXPECT_EQ(pixel("cmdPush", w / 2, 4), face);
    EXPECT_EQ(pixel("cmdPush", w - 1, h - 1), dark);
    // Without the focus no dark frame; the focused (or default) button gets one.
    control("chkTick").takeFocus();
    pump();
    EXPECT_NE(pixel("cmdPush", 0, 0), dark);
    user::script::mouseDown(screenPoint("cmdPush", 5, 5));
    pump();
    EXPECT_EQ(pixel("cmdPush", 0, 0), dark); // focus frame
    EXPECT_EQ(pixel("cmdPush", 1, 1), dark); // pressed: flat dark frame, then shadow
    EXPECT_EQ(pixel("cmdPush", 2, 2), win::GetSysColor(win::COLOR_BTNSHADOW));
    user::script::mouseUp(screenPoint("cmdPush", 5, 5));
    pump();
    EXPECT_EQ(pixel("cmdPush", 0, 0), dark);
    EXPECT_NE(pixel("cmdPush", 1, 1), dark); // raised again
}

TEST_F(ControlsTest, LabelsAndGraphicControlsPaintTheirPixels) {
    show(kPaint);
    struct Probe {
        const char* control;
        int x, y;
        win::COLORREF colour;
    };
    const Probe probes[] = {
        {"lblClear", 20, 10, kBlue},                                // the form shows through
        {"lblSolid", 20, 10, kRed},    {"shpRect", 0, 0, kRed},     // border
        {"shpRect", 39, 39, kRed},     {"shpRect", 20, 20, kGreen}, // fill
        {"shpCircle", 0, 0, kBlue},                                 // outside the circle
        {"shpCircle", 20, 20, kGreen}, {"shpCircle", 20, 0, kRed},
        {"linRule", 0, 0, kGreen},     {"linRule", 90, 0, kGreen}, // the end point is drawn
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.control) + " " + std::to_string(p.x) + "," +
                     std::to_string(p.y));
        EXPECT_EQ(pixel(p.control, p.x, p.y), p.colour);
    }
}

TEST_F(ControlsTest, CheckBoxDrawsItsTickInTheBox) {
    show(kPaint);
    win::RECT r = control("chkTick").pixelBounds();
    int top = (r.bottom - r.top - 13) / 2;
    win::COLORREF ink = win::GetSysColor(win::COLOR_WINDOWTEXT);
    int ticked = 0;
    for (int y = top + 2; y < top + 11; ++y) {
        for (int x = 2; x < 11; ++x) {
            ticked += pixel("chkTick", x, y) == ink;
        }
    }
    EXPECT_GE(ticked, 15);
    control("chkTick").let("Value", container::Variant(int16_t(0)));
    pump();
    ticked = 0;
    for (int y = top + 2; y < top + 11; ++y) {
        for (int x = 2; x < 11; ++x) {
            ticked += pixel("chkTick", x, y) == ink;
        }
    }
    EXPECT_EQ(ticked, 0);
}

} // namespace
} // namespace controlstest

namespace controlstest {
namespace {

// At display scale 2 the glyphs the controls draw are twice as big each way: about four times
// the pixels in the glyph's own colour.
class GlyphScaleTest : public ControlsTest {
protected:
    void TearDown() override {
        ControlsTest::TearDown();
        win::setDisplayScale(1.0);
    }
    // Pixels of the colour in a part of a control's window (all of it by default), leaving
    // out an edge of the part's frame.
    int inkOf(const std::string& name, win::COLORREF colour, win::RECT part = {}) {
        win::RECT r = control(name).pixelBounds();
        if (part.right == 0) {
            part = {0, 0, r.right - r.left, r.bottom - r.top};
        }
        int n = 0;
        for (int y = part.top + 3; y < part.bottom - 3; ++y) {
            for (int x = part.left + 3; x < part.right - 3; ++x) {
                n += pixel(name, x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }
    std::vector<int> measure(double scale) {
        win::setDisplayScale(scale);
        show(R"(form frmGlyphs {
    control VB.CheckBox chkOn {
        Width = 1200&
        Height = 600&
        Value = 1%
    }
    control VB.OptionButton optOn {
        Top = 700&
        Width = 1200&
        Height = 600&
        Value = True
    }
    control VB.HScrollBar hsbBar {
        Top = 1400&
        Width = 3000&
        Height = 600&
    }
    control VB.ComboBox cboDrop {
        Top = 2100&
        Width = 3000&
        Height = 600&
    }
}
)");
        win::COLORREF ink = win::GetSysColor(win::COLOR_WINDOWTEXT);
        win::COLORREF arrow = win::GetSysColor(win::COLOR_BTNTEXT);
        // The scroll bar's left arrow button, and the combo's drop button.
        win::RECT bar = control("hsbBar").pixelBounds();
        int thick = bar.bottom - bar.top;
        win::RECT combo = control("cboDrop").pixelBounds();
        int w = combo.right - combo.left, bw = win::GetSystemMetrics(win::SM_CXVSCROLL);
        std::vector<int> counts{inkOf("chkOn", ink), inkOf("optOn", ink),
                                inkOf("hsbBar", arrow, {0, 0, thick, thick}),
                                inkOf("cboDrop", arrow, {w - bw, 0, w, combo.bottom - combo.top})};
        form->unload();
        form.reset();
        return counts;
    }
};

TEST_F(GlyphScaleTest, CheckOptionAndArrowGlyphsFollowTheDisplayScale) {
    if (win::displayScale() != 1.0) {
        GTEST_SKIP() << "FORMWORK_SCALE is set";
    }
    std::vector<int> one = measure(1.0);
    std::vector<int> two = measure(2.0);
    const char* names[] = {"tick", "option dot", "scroll arrows", "drop arrow"};
    for (size_t i = 0; i < one.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_GT(one[i], 0);
        EXPECT_GE(two[i], 3 * one[i]);
        EXPECT_LE(two[i], 5 * one[i]);
    }
}

} // namespace
} // namespace controlstest

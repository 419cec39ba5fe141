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

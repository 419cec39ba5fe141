#pragma once
// The 3-D panel ("Threed.SSPanel"): a rectangle with a raised or inset outer bevel, an optional
// inner bevel set in by BorderWidth, a caption placed by one of nine alignments (optionally in
// raised or inset 3-D lettering), and room for child controls, whose windows live in the
// panel's and whose events reach the form as any control's do. Clicks on the panel itself
// raise its Click.
//
// Lengths (BevelWidth, BorderWidth) are pixels of a 96 dpi screen; on a scaled display they
// grow with the scale, as window frames do.

#include "container/ComponentClass.h"
#include "kit/VisibleControl.h"

#include <cstdint>
#include <string>

namespace outside {

enum class PanelAlignment : int16_t {
    LeftTop = 0,
    LeftMiddle = 1,
    LeftBottom = 2,
    RightTop = 3,
    RightMiddle = 4,
    RightBottom = 5,
    CenterTop = 6,
    CenterMiddle = 7,
    CenterBottom = 8,
};

enum class Bevel : int16_t { None = 0, Inset = 1, Raised = 2 };

enum class Font3D : int16_t {
    None = 0,
    RaisedLight = 1,
    RaisedHeavy = 2,
    InsetLight = 3,
    InsetHeavy = 4
};

// What one paint needs, apart from the stock properties (the enumerations as saved).
struct PanelLook {
    std::string caption;
    int16_t alignment = int16_t(PanelAlignment::CenterMiddle);
    int16_t bevelOuter = int16_t(Bevel::Raised);
    int16_t bevelInner = int16_t(Bevel::None);
    int16_t bevelWidth = 1;
    int16_t borderWidth = 3;
    bool outline = false;
    int16_t shadowColor = 0; // 0 dark grey, 1 black
    int16_t font3D = int16_t(Font3D::None);
};

class ThreedPanel : public container::Component<ThreedPanel, kit::VisibleControl> {
public:
    static constexpr const char* kProgId = "Threed.SSPanel";

    static const container::ComponentClass<ThreedPanel>& declaration();

    const PanelLook& look() const { return look_; }
    // Each repaints; the numbered ones raise 380 outside their range.
    void setCaption(std::string v);
    void setAlignment(int16_t v);
    void setBevelOuter(int16_t v);
    void setBevelInner(int16_t v);
    void setBevelWidth(int16_t v);
    void setBorderWidth(int16_t v);
    void setOutline(bool v);
    void setShadowColor(int16_t v);
    void setFont3D(int16_t v);

    // A new panel shows its own name, as a new label does.
    void initProperties() override;

protected:
    void draw(win::HDC dc, const win::RECT& client) override;
    std::string accessCaption() const override { return look_.caption; }

private:
    PanelLook look_;
};

} // namespace outside

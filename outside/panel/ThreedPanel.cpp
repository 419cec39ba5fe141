/*
 * Describes the panel to its container and changes the look that draw() paints from. The
 * declaration ties each property to a getter, a setter and a rule for its saved value, all working
 * on the same look_ member. A value set at run time passes through a setter, which checks it where
 * it has a range, stores it and repaints. A saved value goes straight into look_ under the same
 * range, so a property's two checks must be kept alike.
 */
#include "outside/panel/ThreedPanel.h"

#include "kit/StockProperties.h"
#include "platform/kernel/RuntimeError.h"

#include <type_traits>
#include <vector>

namespace outside {

using container::Variant;
using container::VarType;

namespace {

// These numbers identify the properties to callers that bind by number, so changing one breaks
// them. The positive ones are the panel's own; -518 is the standard number for a caption.
enum PanelDispId : container::DispId {
    DISPID_ALIGNMENT = 1,
    DISPID_BEVELOUTER = 2,
    DISPID_BEVELINNER = 3,
    DISPID_BEVELWIDTH = 4,
    DISPID_BORDERWIDTH = 5,
    DISPID_OUTLINE = 6,
    DISPID_SHADOWCOLOR = 7,
    DISPID_FONT3D = 8,
    DISPID_CAPTION = -518,
};

// Limits both BevelWidth and BorderWidth, in the setters and for saved values. The help texts
// repeat the 30 in words and have to change with it.
constexpr int kMaxWidth = 30;

// A check that refuses values outside lo..hi with 380.
auto range(int lo, int hi) {
    // The limits are captured by value, so the check can be called at once, as the setters do, or
    // kept by the declaration for loading. Both ends are allowed: range(0, 2) takes 0, 1 and 2 and
    // refuses -1 and 3.
    return [lo, hi](int16_t v) {
        if (v < lo || v > hi) {
            throw win::RuntimeError(win::err::InvalidPropertyValue);
        }
    };
}

// Shared by the three mouse events. The list is static, so the returned reference stays valid.
const std::vector<container::ParamInfo>& mouseArgs() {
    static const std::vector<container::ParamInfo> args = {{"Button", VarType::Integer},
                                                           {"Shift", VarType::Integer},
                                                           {"X", VarType::Single},
                                                           {"Y", VarType::Single}};
    return args;
}

} // namespace

// The table is built on the first call and shared by all panels, so it must hold nothing that
// belongs to a single one; the accessors get their panel as an argument.
const container::ComponentClass<ThreedPanel>& ThreedPanel::declaration() {
    using T = ThreedPanel;
    // A persisted part of the look, restored straight into it (with the property's check).
    auto kept = [](auto PanelLook::*field, auto fallback, auto check) {
        using V = std::remove_cvref_t<decltype(fallback)>;
        // V comes from the fallback's type and must be exactly the member's type for the reference
        // to bind. Passing d.alignment gives int16_t; a plain 7 would give int and not compile.
        // The member pointer is copied into the lambda because the table outlives this call.
        return container::savedAt<T, V>([field](T& c) -> V& { return c.look_.*field; }, fallback,
                                        check);
    };
    // Fallbacks are read from PanelLook's own initialisers, such as 7 for Alignment and 3 for
    // BorderWidth, so they cannot drift from a fresh look.
    const PanelLook d;
    static const auto decl =
        kit::addStockProperties(
            container::ComponentClass<T>({.progId = kProgId,
                                          .clsid = "{5C3E9A10-6B2D-4E7F-9A41-3D8B0C2E7F01}",
                                          .typeName = "3-D Panel",
                                          .typeLibName = "Threed",
                                          .typeLibId = "{5C3E9A10-6B2D-4E7F-9A41-3D8B0C2E7F00}",
                                          .typeLibHelp = "3-D panel",
                                          .className = "SSPanel",
                                          .interfaceName = "_DSSPanel",
                                          .help = "A panel with a 3-D caption that holds controls",
                                          .settings = {.controlContainer = true, .alignable = true},
                                          .insertable = true}))
            .property(
                {"Caption", DISPID_CAPTION, VarType::String, "The text on the panel"},
                [](T& c) { return Variant(c.look_.caption); }, &T::setCaption,
                kept(&PanelLook::caption, d.caption, nullptr))
            .property(
                {"Alignment", DISPID_ALIGNMENT, VarType::Integer,
                 "Where the caption sits: 0-2 left, 3-5 right, 6-8 centred; each top, "
                 "middle, bottom"},
                [](T& c) { return Variant(c.look_.alignment); }, &T::setAlignment,
                kept(&PanelLook::alignment, d.alignment, range(0, 8)))
            .property(
                {"BevelOuter", DISPID_BEVELOUTER, VarType::Integer,
                 "The outer bevel: 0 none, 1 inset, 2 raised"},
                [](T& c) { return Variant(c.look_.bevelOuter); }, &T::setBevelOuter,
                kept(&PanelLook::bevelOuter, d.bevelOuter, range(0, 2)))
            .property(
                {"BevelInner", DISPID_BEVELINNER, VarType::Integer,
                 "The inner bevel: 0 none, 1 inset, 2 raised"},
                [](T& c) { return Variant(c.look_.bevelInner); }, &T::setBevelInner,
                kept(&PanelLook::bevelInner, d.bevelInner, range(0, 2)))
            .property(
                {"BevelWidth", DISPID_BEVELWIDTH, VarType::Integer,
                 "Width of each bevel in pixels (0 to 30)"},
                [](T& c) { return Variant(c.look_.bevelWidth); }, &T::setBevelWidth,
                kept(&PanelLook::bevelWidth, d.bevelWidth, range(0, kMaxWidth)))
            .property(
                {"BorderWidth", DISPID_BORDERWIDTH, VarType::Integer,
                 "Space between the outer and the inner bevel in pixels (0 to 30)"},
                [](T& c) { return Variant(c.look_.borderWidth); }, &T::setBorderWidth,
                kept(&PanelLook::borderWidth, d.borderWidth, range(0, kMaxWidth)))
            .property(
                {"Outline", DISPID_OUTLINE, VarType::Boolean, "A black line around the panel"},
                [](T& c) { return Variant(c.look_.outline); }, &T::setOutline,
                kept(&PanelLook::outline, d.outline, nullptr))
            .property(
                {"ShadowColor", DISPID_SHADOWCOLOR, VarType::Integer,
                 "The dark side of the bevels: 0 dark grey, 1 black"},
                [](T& c) { return Variant(c.look_.shadowColor); }, &T::setShadowColor,
                kept(&PanelLook::shadowColor, d.shadowColor, range(0, 1)))
            .property(
                {"Font3D", DISPID_FONT3D, VarType::Integer,
                 "Caption lettering: 0 flat, 1 raised, 2 raised heavy, 3 inset, "
                 "4 inset heavy"},
                [](T& c) { return Variant(c.look_.font3D); }, &T::setFont3D,
                kept(&PanelLook::font3D, d.font3D, range(0, 4)))
            .event({"Click", -600, {}, "The panel was clicked"})
            .event({"DblClick", -601, {}, "The panel was double-clicked"})
            .event({"MouseDown", -605, mouseArgs(),
                    "A mouse button went down over the panel (X, Y in twips)"})
            .event({"MouseMove", -606, mouseArgs(), "The mouse moved over the panel"})
            .event({"MouseUp", -607, mouseArgs(), "A mouse button went up"});
    return decl;
}

// Any text is accepted. With an empty caption draw() stops after the bevels.
void ThreedPanel::setCaption(std::string v) {
    look_.caption = std::move(v);
    repaint();
}

// The check comes before the store, here and in the other ranged setters, so a refused value
// leaves the look unchanged and causes no repaint. draw() splits the number into column v / 3 and
// row v % 3: 5 gives 1 and 2, right and bottom.
void ThreedPanel::setAlignment(int16_t v) {
    range(0, 8)(v);
    look_.alignment = v;
    repaint();
}

void ThreedPanel::setBevelOuter(int16_t v) {
    range(0, 2)(v);
    look_.bevelOuter = v;
    repaint();
}

// Any value but 0 also brings in the BorderWidth gap, which draw() skips when there is no inner
// bevel.
void ThreedPanel::setBevelInner(int16_t v) {
    range(0, 2)(v);
    look_.bevelInner = v;
    repaint();
}

// One width serves both bevels; 0 draws no rings even when a bevel is raised or inset.
void ThreedPanel::setBevelWidth(int16_t v) {
    range(0, kMaxWidth)(v);
    look_.bevelWidth = v;
    repaint();
}

// Shows no effect while BevelInner is 0.
void ThreedPanel::setBorderWidth(int16_t v) {
    range(0, kMaxWidth)(v);
    look_.borderWidth = v;
    repaint();
}

void ThreedPanel::setOutline(bool v) {
    look_.outline = v;
    repaint();
}

// The same colour draws the shadow of heavy 3-D lettering, so this changes the caption too.
void ThreedPanel::setShadowColor(int16_t v) {
    range(0, 1)(v);
    look_.shadowColor = v;
    repaint();
}

// 2 and 4 add a shadow copy to the light copy that 1 and 3 draw under the text. A disabled panel
// ignores the setting.
void ThreedPanel::setFont3D(int16_t v) {
    range(0, 4)(v);
    look_.font3D = v;
    repaint();
}

void ThreedPanel::initProperties() {
    Component::initProperties();
    // Without a site there is no name to ask for, and the caption stays as it was. The name is
    // stored directly, so no repaint is requested here.
    if (site() != nullptr) {
        look_.caption = site()->ambient(container::kAmbientDisplayName).toString();
    }
}

} // namespace outside

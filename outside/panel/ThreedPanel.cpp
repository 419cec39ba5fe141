#include "outside/panel/ThreedPanel.h"

#include "kit/StockMembers.h"
#include "platform/kernel/RuntimeError.h"

namespace outside {

using container::PropertyBag;
using container::Variant;
using container::VarType;

namespace {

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

int16_t inRange(int32_t v, int lo, int hi) {
    if (v < lo || v > hi) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    return static_cast<int16_t>(v);
}

// A saved value that does not convert or is out of range leaves the default.
int16_t savedInRange(const PropertyBag& bag, std::string_view name, int16_t fallback, int lo,
                     int hi) {
    try {
        return inRange(bag.read(name, Variant(fallback)).toLong(), lo, hi);
    } catch (const win::RuntimeError&) {
        return fallback;
    }
}

constexpr int kMaxWidth = 30;

} // namespace

ThreedPanel::ThreedPanel() : DispatchObject(kit::StockDefaults{}) {}

const container::DispatchTableBase& ThreedPanel::table() {
    using T = ThreedPanel;
    auto small = [](auto setter) {
        return [setter](T& c, const Variant& v) { (c.*setter)(v.toLong()); };
    };
    static const auto t =
        kit::addStockMembers(container::DispatchTable<T>("SSPanel", "_DSSPanel", "3-D panel"))
            .property(
                {"Caption", DISPID_CAPTION, VarType::String, "The text on the panel"},
                [](T& c) { return Variant(c.look_.caption); },
                [](T& c, const Variant& v) { c.setCaption(v.toString()); })
            .property(
                {"Alignment", DISPID_ALIGNMENT, VarType::Integer,
                 "Where the caption sits: 0-2 left, 3-5 right, 6-8 centred; each top, "
                 "middle, bottom"},
                [](T& c) { return Variant(int16_t(c.look_.alignment)); }, small(&T::setAlignment))
            .property(
                {"BevelOuter", DISPID_BEVELOUTER, VarType::Integer,
                 "The outer bevel: 0 none, 1 inset, 2 raised"},
                [](T& c) { return Variant(int16_t(c.look_.bevelOuter)); }, small(&T::setBevelOuter))
            .property(
                {"BevelInner", DISPID_BEVELINNER, VarType::Integer,
                 "The inner bevel: 0 none, 1 inset, 2 raised"},
                [](T& c) { return Variant(int16_t(c.look_.bevelInner)); }, small(&T::setBevelInner))
            .property(
                {"BevelWidth", DISPID_BEVELWIDTH, VarType::Integer,
                 "Width of each bevel in pixels (0 to 30)"},
                [](T& c) { return Variant(c.look_.bevelWidth); }, small(&T::setBevelWidth))
            .property(
                {"BorderWidth", DISPID_BORDERWIDTH, VarType::Integer,
                 "Space between the outer and the inner bevel in pixels (0 to 30)"},
                [](T& c) { return Variant(c.look_.borderWidth); }, small(&T::setBorderWidth))
            .property(
                {"Outline", DISPID_OUTLINE, VarType::Boolean, "A black line around the panel"},
                [](T& c) { return Variant(c.look_.outline); },
                [](T& c, const Variant& v) { c.setOutline(v.toBool()); })
            .property(
                {"ShadowColor", DISPID_SHADOWCOLOR, VarType::Integer,
                 "The dark side of the bevels: 0 dark grey, 1 black"},
                [](T& c) { return Variant(c.look_.shadowColor); }, small(&T::setShadowColor))
            .property(
                {"Font3D", DISPID_FONT3D, VarType::Integer,
                 "Caption lettering: 0 flat, 1 raised, 2 raised heavy, 3 inset, "
                 "4 inset heavy"},
                [](T& c) { return Variant(int16_t(c.look_.font3D)); }, small(&T::setFont3D))
            .event({"Click", -600, {}, "The panel was clicked"})
            .event({"DblClick", -601, {}, "The panel was double-clicked"})
            .event({"MouseDown",
                    -605,
                    {{"Button", VarType::Integer},
                     {"Shift", VarType::Integer},
                     {"X", VarType::Single},
                     {"Y", VarType::Single}},
                    "A mouse button went down over the panel (X, Y in twips)"})
            .event({"MouseMove",
                    -606,
                    {{"Button", VarType::Integer},
                     {"Shift", VarType::Integer},
                     {"X", VarType::Single},
                     {"Y", VarType::Single}},
                    "The mouse moved over the panel"})
            .event({"MouseUp",
                    -607,
                    {{"Button", VarType::Integer},
                     {"Shift", VarType::Integer},
                     {"X", VarType::Single},
                     {"Y", VarType::Single}},
                    "A mouse button went up"});
    return t;
}

container::ClassInfo ThreedPanel::classInfo() {
    container::ClassInfo info;
    info.progId = PROG_ID;
    info.clsid = "{5C3E9A10-6B2D-4E7F-9A41-3D8B0C2E7F01}";
    info.typeName = "3-D Panel";
    info.typeLibName = "Threed";
    info.typeLibId = "{5C3E9A10-6B2D-4E7F-9A41-3D8B0C2E7F00}";
    info.typeLibHelp = "3-D panel";
    info.miscStatus = container::OLEMISC_SIMPLEFRAME | container::OLEMISC_ACTIVATEWHENVISIBLE |
                      container::OLEMISC_INSIDEOUT | container::OLEMISC_SETCLIENTSITEFIRST |
                      container::OLEMISC_ALIGNABLE;
    info.insertable = true;
    info.isControl = true;
    info.create = [] { return std::make_shared<ThreedPanel>(); };
    return info;
}

void ThreedPanel::setCaption(std::string v) {
    look_.caption = std::move(v);
    changed("Caption");
}

void ThreedPanel::setAlignment(int32_t v) {
    look_.alignment = PanelAlignment(inRange(v, 0, 8));
    changed("Alignment");
}

void ThreedPanel::setBevelOuter(int32_t v) {
    look_.bevelOuter = Bevel(inRange(v, 0, 2));
    changed("BevelOuter");
}

void ThreedPanel::setBevelInner(int32_t v) {
    look_.bevelInner = Bevel(inRange(v, 0, 2));
    changed("BevelInner");
}

void ThreedPanel::setBevelWidth(int32_t v) {
    look_.bevelWidth = inRange(v, 0, kMaxWidth);
    changed("BevelWidth");
}

void ThreedPanel::setBorderWidth(int32_t v) {
    look_.borderWidth = inRange(v, 0, kMaxWidth);
    changed("BorderWidth");
}

void ThreedPanel::setOutline(bool v) {
    look_.outline = v;
    changed("Outline");
}

void ThreedPanel::setShadowColor(int32_t v) {
    look_.shadowColor = inRange(v, 0, 1);
    changed("ShadowColor");
}

void ThreedPanel::setFont3D(int32_t v) {
    look_.font3D = Font3D(inRange(v, 0, 4));
    changed("Font3D");
}

void ThreedPanel::initProperties() {
    VisibleControl::initProperties();
    look_ = PanelLook{};
    // A new panel shows its own name, as a new label does.
    if (site() != nullptr) {
        look_.caption = site()->ambient(container::AMBIENT_DISPLAYNAME).toString();
    }
}

void ThreedPanel::readProperties(const PropertyBag& bag) {
    VisibleControl::readProperties(bag);
    const PanelLook d;
    try {
        look_.caption = bag.read("Caption", Variant(d.caption)).toString();
    } catch (const win::RuntimeError&) {
        look_.caption = d.caption;
    }
    look_.alignment = PanelAlignment(savedInRange(bag, "Alignment", int16_t(d.alignment), 0, 8));
    look_.bevelOuter = Bevel(savedInRange(bag, "BevelOuter", int16_t(d.bevelOuter), 0, 2));
    look_.bevelInner = Bevel(savedInRange(bag, "BevelInner", int16_t(d.bevelInner), 0, 2));
    look_.bevelWidth = savedInRange(bag, "BevelWidth", d.bevelWidth, 0, kMaxWidth);
    look_.borderWidth = savedInRange(bag, "BorderWidth", d.borderWidth, 0, kMaxWidth);
    look_.outline = savedInRange(bag, "Outline", 0, -1, 1) != 0;
    look_.shadowColor = savedInRange(bag, "ShadowColor", d.shadowColor, 0, 1);
    look_.font3D = Font3D(savedInRange(bag, "Font3D", int16_t(d.font3D), 0, 4));
}

void ThreedPanel::writeProperties(PropertyBag& bag) const {
    VisibleControl::writeProperties(bag);
    const PanelLook d;
    auto small = [&](const char* name, int16_t v, int16_t fallback) {
        bag.write(name, Variant(v), Variant(fallback));
    };
    bag.write("Caption", Variant(look_.caption), Variant(d.caption));
    small("Alignment", int16_t(look_.alignment), int16_t(d.alignment));
    small("BevelOuter", int16_t(look_.bevelOuter), int16_t(d.bevelOuter));
    small("BevelInner", int16_t(look_.bevelInner), int16_t(d.bevelInner));
    small("BevelWidth", look_.bevelWidth, d.bevelWidth);
    small("BorderWidth", look_.borderWidth, d.borderWidth);
    bag.write("Outline", Variant(look_.outline), Variant(d.outline));
    small("ShadowColor", look_.shadowColor, d.shadowColor);
    small("Font3D", int16_t(look_.font3D), int16_t(d.font3D));
}

} // namespace outside

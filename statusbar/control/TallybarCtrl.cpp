// The status bar's surface: its identity, properties in dispatch order with their defaults and
// write rules, methods, events, and the property exchange (format version 2.0).

#include "statusbar/control/TallybarCtrl.h"

#include "container/AboutPage.h"
#include "kit/StockProperties.h"
#include "platform/gdi/Screen.h"
#include "platform/user/User.h"
#include "statusbar/control/TallybarPages.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace statusbar {

using container::Announce;
using container::ComponentClass;
using container::Member;
using container::Variant;
using container::VarType;
using C = CTallybarCtrl;

namespace {

// Negative dispatch ids belong to the range OLE keeps for standard members, so these two cannot
// collide with the control's own ids, which run from 1 to 27.
constexpr container::DispId DISPID_HWND = -515;
constexpr container::DispId DISPID_REFRESH = -550;

// Persisted in this order, after the stock properties.
constexpr std::string_view kStockNames[] = {"ForeColor",  "BackColor",     "Enabled",
                                            "FontName",   "FontSize",      "FontBold",
                                            "FontItalic", "FontUnderline", "FontStrikethru"};

// Shared by setFloodPercent and the store used by the property exchange, so both routes keep the
// same range: -5 becomes 0 and 250 becomes 100.
int32_t clampPercent(int32_t v) {
    return std::clamp<int32_t>(v, 0, 100);
}

// A property of the look, held in the field `ref` gives and seen by hosts as the type B: a
// write stores, and repaints (the declaration announces it, which marks the control modified).
template <class B, class Ref> void plain(ComponentClass<C>& d, Member m, Ref ref, B fallback) {
    using F = std::remove_cvref_t<decltype(ref(std::declval<C&>()))>;
    // B is the type hosts see and F the type of the field. They differ for colours, which are
    // uint32_t inside and Long outside: 0x80000001 reads as -2147483647, and writing that number
    // back restores the same bits.
    container::Saved<C> s;
    s.defaultValue = Variant(fallback);
    // The accessor takes a non-const control because the same lambda also serves the writers; the
    // const_cast here is followed by a read only.
    s.value = [ref](const C& c) { return Variant(static_cast<B>(ref(const_cast<C&>(c)))); };
    // Unlike the let below, the store does not repaint. A load sets many fields, and
    // readProperties repaints once when it has finished.
    s.store = [ref](C& c, const Variant& v) {
        ref(c) = static_cast<F>(container::fromVariant<B>(v));
    };
    auto get = [ref](C& c) { return Variant(static_cast<B>(ref(c))); };
    // The field is assigned before the repaint, since draw reads look_ afresh and would otherwise
    // show the old value.
    auto let = [ref](C& c, const Variant& v) {
        ref(c) = static_cast<F>(container::fromVariant<B>(v));
        c.repaintStrip();
    };
    // The returned value is dropped and the caller goes on adding members to the same d, so
    // declaration order is simply the order of these calls.
    std::move(d).property(std::move(m), get, let, std::move(s));
}

} // namespace

// Field access for the declaration's helpers (they live outside the class).
template <class V> auto CTallybarCtrl::lookField(V StripLook::*field) {
    // Captures a pointer to member and not an object, so one accessor in the shared declaration
    // serves every instance. The return type is deduced, so this definition has to stay above its
    // first use in makeDeclaration.
    return [field](C& c) -> V& { return c.look_.*field; };
}

// Builds the control's whole outside face: identity, members, events and exchange order. Helper
// lambdas cover the properties that just store and repaint, while those with rules of their own
// name a setter. Dispatch ids are what already built hosts bind to, so a new member needs an
// unused id and the present ones must keep theirs.
ComponentClass<C> CTallybarCtrl::makeDeclaration() {
    auto d = kit::addStockProperties(
        ComponentClass<C>({.progId = kProgId,
                           .clsid = "{3B6F2E41-9C0D-4A57-B8E1-6D2A4F7C9E01}",
                           .typeName = "TallyBar Control",
                           .typeLibName = "TallybarLib",
                           .typeLibId = "{3B6F2E41-9C0D-4A57-B8E1-6D2A4F7C9E00}",
                           .typeLibVersion = "2.0",
                           .typeLibHelp = "TallyBar Control module",
                           .className = "Tallybar",
                           .interfaceName = "_DTallybar",
                           .help = "A status bar with message, percent bar, key panes and clock",
                           .settings = {.alignable = true},
                           .insertable = false,
                           .about = {"About TallyBar", "TallyBar Control, Version 2.0"}}),
        {.backColor = kButtonFace});
    // A default-constructed look supplies the fallbacks, so most defaults are changed in StripLook
    // alone. The exceptions are the two background colours, given as kLightGrey, and the captions,
    // given as an empty string.
    const StripLook k;
    // Colours take their fallback as an argument instead of from k, because the backgrounds have a
    // default that initProperties and readProperties later adjust to UseWindowsColors.
    auto colour = [&](const char* name, container::DispId id, uint32_t StripLook::*f,
                      uint32_t fallback, const char* help) {
        plain<int32_t>(d, {name, id, VarType::Long, help}, lookField(f),
                       static_cast<int32_t>(fallback));
    };
    auto text = [&](const char* name, container::DispId id, std::string StripLook::*f,
                    const char* help) {
        plain<std::string>(d, {name, id, VarType::String, help}, lookField(f), k.*f);
    };
    auto flag = [&](const char* name, container::DispId id, bool StripLook::*f, const char* help) {
        plain<bool>(d, {name, id, VarType::Boolean, help}, lookField(f), k.*f);
    };
    // The index is zero-based while names and ids are not: i = 0 declares Ind1Caption with id 6,
    // and i = 4 declares Ind5Caption with id 10. The accessor captures i by value because it
    // outlives the loop that calls this.
    auto caption = [&](int i) {
        const std::string name = "Ind" + std::to_string(i + 1) + "Caption";
        plain<std::string>(
            d, {name, 6 + i, VarType::String, "Text of a caption pane; empty hides the pane"},
            [i](C& c) -> std::string& { return c.look_.captions[static_cast<size_t>(i)]; },
            std::string());
    };
    colour("Ind5BackColor", 1, &StripLook::ind5BackColor, kLightGrey,
           "Background of the fifth caption pane");
    colour("MessageBackColor", 2, &StripLook::messageBackColor, kLightGrey,
           "Background of the message area");
    text("CapsText", 3, &StripLook::capsText, "Text of the Caps Lock pane");
    flag("Enhanced", 4, &StripLook::enhanced,
         "Message area without a frame; with a percent bar the message shows left of it");
    colour("FloodColor", 5, &StripLook::floodColor, k.floodColor, "Colour of the percent bar");
    // Takes ids 6 to 10, the gap between FloodColor (5) and InsertText (11). A sixth caption would
    // run into InsertText's id.
    for (int i = 0; i < 5; ++i) {
        caption(i);
    }
    text("InsertText", 11, &StripLook::insertText, "Text of the Insert pane");
    text("NumText", 12, &StripLook::numText, "Text of the Num Lock pane");
    flag("ShowCaps", 13, &StripLook::showCaps, "Shows the Caps Lock pane");
    flag("ShowDate", 14, &StripLook::showDate, "Shows the date");
    flag("ShowInsert", 15, &StripLook::showInsert, "Shows the Insert pane");
    flag("ShowLongDate", 16, &StripLook::showLongDate, "The date in the locale's long form");
    flag("ShowNum", 17, &StripLook::showNum, "Shows the Num Lock pane");
    flag("ShowPercent", 18, &StripLook::showPercent, "The percent bar carries its figure");
    flag("ShowTime", 19, &StripLook::showTime, "Shows the time");
    std::move(d)
        .property(
            {"TimerInterval",
             20,
             VarType::Long,
             "Milliseconds between repaints and TimerTick events (1 to 1000)",
             {},
             Announce::Never},
            [](C& c) { return c.look_.timerInterval; }, &C::setTimerInterval,
            container::savedAt<C, int32_t>(lookField(&StripLook::timerInterval), k.timerInterval))
        .property(
            {"FloodPercent", 21, VarType::Long,
             "0 shows the message area; 1 to 100 the percent bar"},
            [](C& c) { return c.look_.floodPercent; }, &C::setFloodPercent,
            [&] {
                auto s = container::savedAt<C, int32_t>(lookField(&StripLook::floodPercent),
                                                        k.floodPercent);
                // Replaces the plain store so that a saved figure outside the range is clamped as
                // a written one is. It bypasses setFloodPercent and with it the repaint.
                s.store = [](C& c, const Variant& v) {
                    c.look_.floodPercent = clampPercent(v.toLong());
                };
                return s;
            }())
        .property(
            {"ControlHeight", 22, VarType::Long, "Height of the strip in pixels"},
            [](C& c) { return c.look_.controlHeight; }, &C::setControlHeight,
            container::savedAt<C, int32_t>(lookField(&StripLook::controlHeight), k.controlHeight));
    plain<int32_t>(d,
                   {"BevelWidth", 23, VarType::Long,
                    "Space between the panes and their inset from the edges, in pixels"},
                   lookField(&StripLook::bevelWidth), k.bevelWidth);
    text("Message", 24, &StripLook::message, "Text of the message area");
    flag("UseWindowsColors", 25, &StripLook::useWindowsColors,
         "Colours from the system's 3-D scheme instead of the colour properties");
    std::move(d)
        .method({"HideIndicators", 26, VarType::Empty, "Shows only the message or percent bar"},
                [](C& c, std::span<Variant>) { c.hideIndicators(); })
        .method({"RestoreIndicators", 27, VarType::Empty, "Shows the panes again"},
                [](C& c, std::span<Variant>) { c.restoreIndicators(); })
        // Message is the control's value.
        .property(
            {"_Default",
             container::DISPID_VALUE,
             VarType::String,
             "The message",
             {},
             Announce::Never,
             true},
            [](C& c) { return c.look_.message; },
            [](C& c, const Variant& v) {
                // Writes the same field as Message. This member is declared as never announced, so
                // the change is announced by hand under the name Message, which is also the name
                // it is saved under.
                c.look_.message = v.toString();
                c.repaintStrip();
                c.propertyChanged("Message");
            })
        .property(
            {"hWnd", DISPID_HWND, VarType::Long, "The control's window", container::kReadOnly},
            [](C& c) { return static_cast<int32_t>(c.window().value); })
        .method({"Refresh", DISPID_REFRESH, VarType::Empty, "Repaints the control"},
                [](C& c, std::span<Variant>) { c.repaintStrip(); })
        .method({"AboutBox", container::DISPID_ABOUTBOX, VarType::Empty, "Shows the About box"},
                [](C& c, std::span<Variant>) { c.showAboutBox(); })
        .event({"TimerTick", 1, {}, "A timer period passed; the strip shows the present state"})
        .event({"MenuSelect",
                2,
                {{"iMenu", VarType::Integer}, {"iItemId", VarType::Integer}},
                "A menu item was highlighted (iItemId -1: a title of the menu bar; -255: the "
                "menu closed)"})
        .versionStamp("_Version", kFormatVersion)
        .exchangeOrder({"ForeColor",      "BackColor",       "Enabled",       "FontName",
                        "FontSize",       "FontBold",        "FontItalic",    "FontUnderline",
                        "FontStrikethru", "ShowDate",        "ShowLongDate",  "ShowTime",
                        "TimerInterval",  "BevelWidth",      "ControlHeight", "UseWindowsColors",
                        "Enhanced",       "ShowNum",         "ShowCaps",      "ShowInsert",
                        "ShowPercent",    "FloodPercent",    "Message",       "NumText",
                        "CapsText",       "InsertText",      "Ind1Caption",   "Ind2Caption",
                        "Ind3Caption",    "Ind4Caption",     "Ind5Caption",   "FloodColor",
                        "Ind5BackColor",  "MessageBackColor"});
    return d;
}

// The declaration is built on the first call and then shared by all instances; C++ makes the
// initialisation of a local static safe against concurrent first calls. Since it is shared,
// nothing in it may hold the state of one control.
const ComponentClass<C>& CTallybarCtrl::declaration() {
    static const ComponentClass<C> d = makeDeclaration();
    return d;
}

// Setters with rules of their own.

void CTallybarCtrl::setFloodPercent(int32_t v) {
    look_.floodPercent = clampPercent(v);
    repaintStrip();
}

// The value is stored as given, and startTimer then replaces anything outside 1 to 1000 by 100, so
// writing 0 reads back as 100. The running timer is stopped first so that the new period counts
// from this call.
void CTallybarCtrl::setTimerInterval(int32_t v) {
    look_.timerInterval = v;
    stopTimer();
    startTimer();
}

// Stores the height in 96 dpi pixels and sizes the window in device pixels: 20 at a display scale
// of 1.5 asks for 30. Without a window only the value is kept and the strip repainted.
void CTallybarCtrl::setControlHeight(int32_t v) {
    look_.controlHeight = v;
    const win::HWND own = window();
    if (own) {
        // Zeroed beforehand, so the width comes out as 0 rather than as garbage should the call
        // fail to fill it.
        win::RECT parent{};
        win::GetClientRect(win::GetParent(own), &parent);
        // A negative height gives the window a height of 0, while the property keeps the number
        // written.
        const int height = std::max(0, scaled(v));
        setExtent(pixelsToTwipsX(parent.right - parent.left), pixelsToTwipsY(height));
    }
    repaintStrip();
}

// The reverse of setControlHeight: 31 device pixels at a scale of 1.5 are 20.67, which rounds to
// 21. The field is set directly, because going through the setter would request another extent
// from inside a resize.
void CTallybarCtrl::resize() {
    // The container sized the strip: ControlHeight follows, in pixels of a 96 dpi screen.
    const int height = static_cast<int>(std::lround(pixelSize().cy / win::displayScale()));
    // An unchanged height must not mark the control modified; otherwise a mere change of width
    // would do so.
    if (height != look_.controlHeight) {
        look_.controlHeight = height;
        markModified("ControlHeight");
    }
    repaintStrip();
}

void CTallybarCtrl::markModified(std::string_view name) {
    propertyChanged(name);
}

// The property exchange.

win::COLORREF CTallybarCtrl::defaultBackground() const {
    // The one rule for a background default, used when resetting, loading and saving. It reads
    // useWindowsColors, so callers must have that field settled first.
    return look_.useWindowsColors ? kButtonFace : kLightGrey;
}

// The base class resets the declared properties, so the captions and UseWindowsColors are set
// aside before the call and put back after it. UseWindowsColors has to be back before the three
// background lines, which derive their colour from it.
void CTallybarCtrl::initProperties() {
    const auto captions = look_.captions;
    const bool windowsColors = look_.useWindowsColors;
    Component::initProperties();
    look_.captions = captions;
    look_.useWindowsColors = windowsColors;
    look_.messageBackColor = defaultBackground();
    look_.ind5BackColor = defaultBackground();
    stockValues().backColor = defaultBackground();
    repaintStrip();
}

// Data without a _Version entry is taken as the present format. Data with another version goes
// through a filtered bag holding only the stock names, and the look stays as it was before the
// call.
void CTallybarCtrl::readProperties(const container::PropertyBag& bag) {
    bool ours = true;
    if (std::optional<Variant> version = bag.find("_Version")) {
        try {
            ours = version->toLong() == kFormatVersion;
        } catch (const win::RuntimeError&) {
            // A version that cannot be converted to a number counts as a foreign one instead of
            // making the load fail.
            ours = false;
        }
    }
    if (!ours) {
        // Stored by another version: its custom properties may mean something else.
        container::PropertyBag stock;
        for (const auto& [name, value] : bag.entries()) {
            if (std::any_of(std::begin(kStockNames), std::end(kStockNames),
                            [&](std::string_view s) { return container::equalsNoCase(s, name); })) {
                stock.put(name, value);
            }
        }
        // The base class reads every declared property, including those the filtered bag lacks.
        // Restoring the copy undoes whatever that does to the custom fields.
        const StripLook kept = look_;
        Component::readProperties(stock);
        look_ = kept;
        repaintStrip();
        return;
    }
    Component::readProperties(bag);
    // The default of MessageBackColor follows UseWindowsColors as just read.
    if (!bag.contains("MessageBackColor") || refusedValue("MessageBackColor") != nullptr) {
        look_.messageBackColor = defaultBackground();
    }
    repaintStrip();
}

// The declaration holds the fixed default kLightGrey for MessageBackColor, so the entry is written
// again with the default that follows UseWindowsColors. It has to match the one readProperties
// fills in for a missing entry, or a saved control would come back in another colour.
void CTallybarCtrl::writeProperties(container::PropertyBag& bag) const {
    Component::writeProperties(bag);
    // When the loaded value was refused, the second write is skipped and the bag stays as the base
    // class left it.
    if (refusedValue("MessageBackColor") == nullptr) {
        bag.write("MessageBackColor", Variant(static_cast<int32_t>(look_.messageBackColor)),
                  Variant(static_cast<int32_t>(defaultBackground())));
    }
}

// Pages.

std::vector<std::shared_ptr<container::PropertyPage>> CTallybarCtrl::propertyPages() {
    return {std::make_shared<DateTimePage>(), std::make_shared<IndicatorsPage>(),
            std::make_shared<CustomizePage>()};
}

std::vector<container::StandardPage> CTallybarCtrl::standardPages() const {
    return {container::StandardPage::Font, container::StandardPage::Color};
}

std::vector<container::ClassInfo> CTallybarCtrl::pageClassInfos() {
    // Each page needs a class id of its own; these continue the series in which the type library
    // ends in E00 and the control in E01.
    auto page = [](const char* progId, const char* clsid, const char* name) {
        container::ClassInfo info;
        info.progId = progId;
        info.clsid = clsid;
        info.typeName = name;
        info.isControl = false;
        // A page is reached through its control's propertyPages(), not by late binding.
        info.create = [] { return container::ObjectRef(); };
        return info;
    };
    return {page(DateTimePage::kProgId, "{3B6F2E41-9C0D-4A57-B8E1-6D2A4F7C9E02}",
                 "TallyBar Date/Time Page"),
            page(IndicatorsPage::kProgId, "{3B6F2E41-9C0D-4A57-B8E1-6D2A4F7C9E03}",
                 "TallyBar Indicators Page"),
            page(CustomizePage::kProgId, "{3B6F2E41-9C0D-4A57-B8E1-6D2A4F7C9E04}",
                 "TallyBar Customize Page")};
}

} // namespace statusbar

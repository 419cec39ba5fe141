/*
 * Adds the stock properties to a component class, each with a live accessor pair and, except for
 * Font, a saved form. The live pair goes through the control's getters and setters, with their
 * checks and repainting. The saved form reads and writes the control's StockValues directly, so
 * restoring runs none of the setters. The defaults passed in become the default values of the
 * saved forms; nothing here writes them into a control.
 */
#pragma once
// The stock properties of a VisibleControl in its class's declaration: ForeColor, BackColor,
// Enabled and Font with the container's standard identifiers, persisted under those names (the
// font as FontName, FontSize, FontBold, FontItalic, FontUnderline and FontStrikethru, which are
// also the members the Font object reads and writes; hidden from property lists). A component's
// own identifiers stay below kStockFontPartId.
//
//   static const auto d = kit::addStockProperties(container::ComponentClass<Gauge>({...}),
//                                                 {.backColor = 0x80000005})
//                             .property(...);

#include "container/ComponentClass.h"
#include "forms/runtime/FontObject.h"
#include "kit/VisibleControl.h"

namespace kit {

inline constexpr container::DispId DISPID_BACKCOLOR = -501;
inline constexpr container::DispId DISPID_FONT = -512;
inline constexpr container::DispId DISPID_FORECOLOR = -513;
inline constexpr container::DispId DISPID_ENABLED = -514;
// Font part n has the identifier kStockFontPartId + n, with n from 1 (FontName) to 6
// (FontStrikethru).
inline constexpr container::DispId kStockFontPartId = 0x3FFF0000;

namespace detail {

// A persisted stock value: read with `get`, restored straight into the control's values.
template <class T, class Get, class Put>
container::Saved<T> stockSaved(container::Variant defaultValue, Get get, Put put) {
    // Both callables work on StockValues and know nothing of the control's type, so the same kind
    // of lambda serves any T.
    container::Saved<T> s;
    s.defaultValue = std::move(defaultValue);
    // stockValues() is called on a non-const control, hence the cast. A get passed in here must
    // therefore only read.
    s.value = [get](const T& c) { return get(const_cast<T&>(c).stockValues()); };
    // Goes round the setters: restoring Enabled, for instance, changes the stored value without
    // calling setEnabled. A value that needs checking has to be checked in put.
    s.store = [put](T& c, const container::Variant& v) { put(c.stockValues(), v); };
    return s;
}

// One part of the font: a hidden, persisted property.
template <class T, class Get, class Put>
container::ComponentClass<T>&& fontPart(container::ComponentClass<T>&& d, const char* name, int n,
                                        container::VarType type, const char* help,
                                        container::Variant defaultValue, Get get, Put put) {
    using container::Variant;
    // The one get and put pair serves both paths: read and write use it on the live control, while
    // the saved form uses it on the stored values.
    auto read = [get](T& c) { return Variant(get(c.font())); };
    // Changes one field in a copy and hands the whole font to setFont, so the other five parts
    // keep their values.
    auto write = [put](T& c, const Variant& v) {
        forms::FontSpec f = c.font();
        put(f, v);
        c.setFont(f);
    };
    // The saved path does not pass through setFont, so the font is checked here. The check comes
    // before the assignment: a restored size of 0 raises an error and leaves the previous font in
    // place.
    auto restore = [put](StockValues& s, const Variant& v) {
        forms::FontSpec f = s.font;
        put(f, v);
        VisibleControl::checkFont(f);
        s.font = f;
    };
    return std::move(d).property(
        {name, kStockFontPartId + n, type, help, {}, {}, true}, read, write,
        stockSaved<T>(
            std::move(defaultValue), [get](StockValues& s) { return Variant(get(s.font)); },
            restore));
}

} // namespace detail

// Colours travel as signed Longs with their bits unchanged: a default backColor of 0x80000005 is
// recorded as -2147483643, and the cast back to uint32_t gives 0x80000005 again. A caller names
// only the defaults that differ, and the other fields keep those of StockValues.
template <class T>
container::ComponentClass<T>&& addStockProperties(container::ComponentClass<T>&& d,
                                                  StockValues defaults = {}) {
    using container::Variant;
    using container::VarType;
    using detail::stockSaved;
    const forms::FontSpec font = defaults.font;
    std::move(d)
        .property(
            {"ForeColor", DISPID_FORECOLOR, VarType::Long, "Colour of text and lines"},
            [](T& c) { return Variant(int32_t(c.foreColor())); },
            [](T& c, const Variant& v) { c.setForeColor(uint32_t(v.toLong())); },
            stockSaved<T>(
                Variant(int32_t(defaults.foreColor)),
                [](StockValues& s) { return Variant(int32_t(s.foreColor)); },
                [](StockValues& s, const Variant& v) { s.foreColor = uint32_t(v.toLong()); }))
        .property(
            {"BackColor", DISPID_BACKCOLOR, VarType::Long, "Background colour"},
            [](T& c) { return Variant(int32_t(c.backColor())); },
            [](T& c, const Variant& v) { c.setBackColor(uint32_t(v.toLong())); },
            stockSaved<T>(
                Variant(int32_t(defaults.backColor)),
                [](StockValues& s) { return Variant(int32_t(s.backColor)); },
                [](StockValues& s, const Variant& v) { s.backColor = uint32_t(v.toLong()); }))
        .property(
            {"Enabled", DISPID_ENABLED, VarType::Boolean, "Whether it takes the mouse and keys"},
            [](T& c) { return Variant(c.enabled()); },
            [](T& c, const Variant& v) { c.setEnabled(v.toBool()); },
            stockSaved<T>(
                Variant(defaults.enabled), [](StockValues& s) { return Variant(s.enabled); },
                [](StockValues& s, const Variant& v) { s.enabled = v.toBool(); }))
        .objectProperty(
            {"Font", DISPID_FONT, VarType::Object, "The font of the text"},
            [](T& c) { return Variant(forms::fontObjectOf(c)); },
            [](T& c, const Variant& v) {
                // An empty reference leaves the font unchanged. Font has no saved form of its own,
                // because an object is not a plain value; the six parts below persist it instead.
                if (container::ObjectRef f = v.toObject()) {
                    forms::FontObject::assign(c, *f);
                }
            });
    using F = forms::FontSpec;
    // Each call adds to d in place, as the declaration's own calls do.
    detail::fontPart(
        std::move(d), "FontName", 1, VarType::String, "Font face", Variant(font.name),
        [](const F& f) { return f.name; }, [](F& f, const Variant& v) { f.name = v.toString(); });
    // The default and the current size are narrowed to float in the same way, so an untouched size
    // still equals its default.
    detail::fontPart(
        std::move(d), "FontSize", 2, VarType::Single, "Font size in points",
        Variant(float(font.size)), [](const F& f) { return float(f.size); },
        [](F& f, const Variant& v) { f.size = v.toDouble(); });
    detail::fontPart(
        std::move(d), "FontBold", 3, VarType::Boolean, "Bold text", Variant(font.bold),
        [](const F& f) { return f.bold; }, [](F& f, const Variant& v) { f.bold = v.toBool(); });
    detail::fontPart(
        std::move(d), "FontItalic", 4, VarType::Boolean, "Italic text", Variant(font.italic),
        [](const F& f) { return f.italic; }, [](F& f, const Variant& v) { f.italic = v.toBool(); });
    detail::fontPart(
        std::move(d), "FontUnderline", 5, VarType::Boolean, "Underlined text",
        Variant(font.underline), [](const F& f) { return f.underline; },
        [](F& f, const Variant& v) { f.underline = v.toBool(); });
    detail::fontPart(
        std::move(d), "FontStrikethru", 6, VarType::Boolean, "Struck-through text",
        Variant(font.strikethrough), [](const F& f) { return f.strikethrough; },
        [](F& f, const Variant& v) { f.strikethrough = v.toBool(); });
    // The earlier std::move(d) calls were only casts, so d still holds all that was added. As a
    // named reference it needs the cast once more to be returned as an rvalue.
    return std::move(d);
}

} // namespace kit

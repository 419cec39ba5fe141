/*
 * Adds the stock properties to a component's dispatch table, so that a container can read and
 * write them by identifier. Reads and writes go through the control's own getters and setters, and
 * whatever those check or repaint applies here too. The font is reachable both as one object and
 * as six separate parts. Each part is written by changing one field in a copy of the font and
 * setting the whole font again.
 */
#pragma once
// Dispatch members of the stock properties of a VisibleControl: ForeColor, BackColor, Enabled
// and Font with the container's standard identifiers, and the font's parts (FontName, FontSize,
// FontBold, FontItalic, FontUnderline, FontStrikethru; hidden from property lists) that the Font
// object reads and writes. A component's own identifiers stay below kStockFontPartId.

#include "container/DispatchTable.h"
#include "forms/runtime/FontObject.h"
#include "kit/VisibleControl.h"

namespace kit {

inline constexpr container::DispId DISPID_BACKCOLOR = -501;
inline constexpr container::DispId DISPID_FONT = -512;
inline constexpr container::DispId DISPID_FORECOLOR = -513;
inline constexpr container::DispId DISPID_ENABLED = -514;
// The font parts take this number plus 1 to 6, from FontName at 0x3FFF0001 to FontStrikethru at
// 0x3FFF0006.
inline constexpr container::DispId kStockFontPartId = 0x3FFF0000;

template <class T> container::DispatchTable<T>&& addStockMembers(container::DispatchTable<T>&& t) {
    using container::Variant;
    using container::VarType;
    // Changes one field of the font and keeps the rest. The change is made on a copy, so a font
    // that setFont refuses never replaces the current one. The setters below capture edit by value
    // because the table keeps them after this function has returned.
    auto edit = [](T& c, auto change) {
        forms::FontSpec f = c.font();
        change(f);
        c.setFont(f);
    };
    std::move(t)
        .property(
            {"ForeColor", DISPID_FORECOLOR, VarType::Long, "Colour of text and lines"},
            [](T& c) { return Variant(int32_t(c.foreColor())); },
            [](T& c, const Variant& v) { c.setForeColor(uint32_t(v.toLong())); })
        .property(
            {"BackColor", DISPID_BACKCOLOR, VarType::Long, "Background colour"},
            [](T& c) { return Variant(int32_t(c.backColor())); },
            [](T& c, const Variant& v) { c.setBackColor(uint32_t(v.toLong())); })
        .property(
            {"Enabled", DISPID_ENABLED, VarType::Boolean, "Whether it takes the mouse and keys"},
            [](T& c) { return Variant(c.enabled()); },
            [](T& c, const Variant& v) { c.setEnabled(v.toBool()); })
        .objectProperty(
            {"Font", DISPID_FONT, VarType::Object, "The font of the text"},
            [](T& c) { return Variant(forms::fontObjectOf(c)); },
            [](T& c, const Variant& v) {
                // An empty reference leaves the font as it is.
                if (container::ObjectRef f = v.toObject()) {
                    forms::FontObject::assign(c, *f);
                }
            });
    // The first chain's result is dropped and this one starts again from t, which relies on
    // property and objectProperty adding to the table in place. The caller gets its own table
    // back, not a copy.
    return std::move(t)
        .property(
            {"FontName", kStockFontPartId + 1, VarType::String, "Font face", {}, true},
            [](T& c) { return Variant(c.font().name); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](forms::FontSpec& f) { f.name = v.toString(); });
            })
        .property(
            {"FontSize", kStockFontPartId + 2, VarType::Single, "Font size in points", {}, true},
            [](T& c) { return Variant(float(c.font().size)); },
            [edit](T& c, const Variant& v) {
                // Taken as a double but read back as a Single, so a size such as 8.1 returns
                // rounded to single precision.
                edit(c, [&](forms::FontSpec& f) { f.size = v.toDouble(); });
            })
        .property(
            {"FontBold", kStockFontPartId + 3, VarType::Boolean, "Bold text", {}, true},
            [](T& c) { return Variant(c.font().bold); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](forms::FontSpec& f) { f.bold = v.toBool(); });
            })
        .property(
            {"FontItalic", kStockFontPartId + 4, VarType::Boolean, "Italic text", {}, true},
            [](T& c) { return Variant(c.font().italic); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](forms::FontSpec& f) { f.italic = v.toBool(); });
            })
        .property(
            {"FontUnderline", kStockFontPartId + 5, VarType::Boolean, "Underlined text", {}, true},
            [](T& c) { return Variant(c.font().underline); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](forms::FontSpec& f) { f.underline = v.toBool(); });
            })
        .property(
            {"FontStrikethru",
             kStockFontPartId + 6,
             VarType::Boolean,
             "Struck-through text",
             {},
             true},
            [](T& c) { return Variant(c.font().strikethrough); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](forms::FontSpec& f) { f.strikethrough = v.toBool(); });
            });
}

} // namespace kit

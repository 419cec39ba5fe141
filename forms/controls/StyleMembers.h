/*
 * Adds the properties that drawn controls share to a dispatch table while it is being built.
 * addStyleMembers enters the colours, then sends the table through addControlMembers and
 * addFontMembers, and a control chains its own members onto the result. Setters go through the
 * control's own set functions, and checkedRange guards small numeric properties before they are
 * narrowed.
 */
#pragma once
// Dispatch members of the drawn controls' colours and font (ids 1001-1008), and the id base of
// each class's own members. T derives from ControlBase.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"
#include "forms/runtime/Members.h"
#include "platform/kernel/RuntimeError.h"

namespace forms::controls {

inline constexpr container::DispId kStyleId = kFirstOwnMemberId;
// A control numbers its own members from here; the gap of 100 keeps them clear of the style ids
// above.
inline constexpr container::DispId kOwnId = kFirstOwnMemberId + 100;

// Fills the table in place and hands the same object back, so a caller must move from the result
// or finish with it before a temporary argument dies.
template <class T> container::DispatchTable<T>&& addFontMembers(container::DispatchTable<T>&& t) {
    using container::Variant;
    using container::VarType;
    // Changes one field on a copy and gives the whole font to setFont, so the other fields keep
    // their values and the control learns of the change.
    auto edit = [](T& c, auto change) {
        FontSpec f = c.font();
        change(f);
        c.setFont(f);
    };
    std::move(t)
        .property(
            {"FontName", kStyleId + 3, VarType::String, "Font face"},
            [](T& c) { return Variant(c.font().name); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](FontSpec& f) { f.name = v.toString(); });
            })
        .property(
            {"FontSize", kStyleId + 4, VarType::Single, "Font size in points"},
            [](T& c) { return Variant(float(c.font().size)); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](FontSpec& f) { f.size = v.toDouble(); });
            })
        .property(
            {"FontBold", kStyleId + 5, VarType::Boolean, "Bold text"},
            [](T& c) { return Variant(c.font().bold); },
            [edit](T& c, const Variant& v) { edit(c, [&](FontSpec& f) { f.bold = v.toBool(); }); })
        .property(
            {"FontItalic", kStyleId + 6, VarType::Boolean, "Italic text"},
            [](T& c) { return Variant(c.font().italic); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](FontSpec& f) { f.italic = v.toBool(); });
            })
        .property(
            {"FontUnderline", kStyleId + 7, VarType::Boolean, "Underlined text"},
            [](T& c) { return Variant(c.font().underline); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](FontSpec& f) { f.underline = v.toBool(); });
            })
        .property(
            {"FontStrikethru", kStyleId + 8, VarType::Boolean, "Struck-through text"},
            [](T& c) { return Variant(c.font().strikethrough); },
            [edit](T& c, const Variant& v) {
                edit(c, [&](FontSpec& f) { f.strikethrough = v.toBool(); });
            })
        .objectProperty(
            {"Font", kStyleId + 9, VarType::Object, "The font as an object"},
            [](T& c) { return Variant(fontObjectOf(c)); },
            [](T& c, const Variant& v) {
                // A null object leaves the font as it is.
                if (container::ObjectRef f = v.toObject()) {
                    FontObject::assign(c, *f);
                }
            });
    return std::move(t);
}

// Colours cross the dispatch boundary as signed 32-bit numbers, so one with the top bit set reads
// as negative: 0x80000008 comes out as -2147483640, and casting it back restores the same bits.
template <class T> container::DispatchTable<T>&& addStyleMembers(container::DispatchTable<T>&& t) {
    using container::Variant;
    using container::VarType;
    std::move(t)
        .property(
            {"ForeColor", kStyleId + 1, VarType::Long, "Colour of text"},
            [](T& c) { return Variant(int32_t(c.foreColor())); },
            [](T& c, const Variant& v) { c.setForeColor(uint32_t(v.toLong())); })
        .property(
            {"BackColor", kStyleId + 2, VarType::Long, "Background colour"},
            [](T& c) { return Variant(int32_t(c.backColor())); },
            [](T& c, const Variant& v) { c.setBackColor(uint32_t(v.toLong())); });
    return addFontMembers(addControlMembers(std::move(t)));
}

// Throws 380 unless lo <= v <= hi.
inline int16_t checkedRange(const container::Variant& v, int lo, int hi) {
    // The test is made on 32 bits, before narrowing: 65537 would otherwise become 1 and pass a 0
    // to 1 check. The bounds themselves must fit int16_t.
    int32_t n = v.toLong();
    if (n < lo || n > hi) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    return static_cast<int16_t>(n);
}

} // namespace forms::controls

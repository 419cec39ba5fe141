/*
 * Implements a font object that holds no values of its own. Its dispatch table maps font members
 * to the owner's Font... members, and read and write pass through to the owner by late binding.
 * The owner is held weakly, so a font object kept by a program does not keep its form or control
 * alive.
 */
#include "forms/runtime/FontObject.h"

#include "platform/kernel/RuntimeError.h"

namespace forms {

using container::Variant;
using container::VarType;

FontObject::FontObject(std::weak_ptr<container::Dispatch> owner) : owner_(std::move(owner)) {}

// Locks the owner for the length of one access. Once the owner is destroyed, reads and writes
// through the font object raise ObjectNotSet.
std::shared_ptr<container::Dispatch> FontObject::owner() const {
    std::shared_ptr<container::Dispatch> o = owner_.lock();
    if (!o) {
        throw win::RuntimeError(win::err::ObjectNotSet, "Object variable not set");
    }
    return o;
}

Variant FontObject::read(const char* ownerMember) const {
    return owner()->get(ownerMember);
}

void FontObject::write(const char* ownerMember, const Variant& value) const {
    owner()->let(ownerMember, value);
}

const container::DispatchTableBase& FontObject::table() {
    using T = FontObject;
    static const auto t =
        container::DispatchTable<T>("Font", "Font", "A font of a form or control")
            .property(
                {"Name", 0, VarType::String, "The face"}, [](T& f) { return f.read("FontName"); },
                [](T& f, const Variant& v) { f.write("FontName", v); })
            .property(
                {"Size", 2, VarType::Single, "The size in points"},
                [](T& f) { return f.read("FontSize"); },
                [](T& f, const Variant& v) { f.write("FontSize", v); })
            .property(
                {"Bold", 3, VarType::Boolean, "Bold"}, [](T& f) { return f.read("FontBold"); },
                [](T& f, const Variant& v) { f.write("FontBold", v); })
            .property(
                {"Italic", 4, VarType::Boolean, "Italic"},
                [](T& f) { return f.read("FontItalic"); },
                [](T& f, const Variant& v) { f.write("FontItalic", v); })
            .property(
                {"Underline", 5, VarType::Boolean, "Underlined"},
                [](T& f) { return f.read("FontUnderline"); },
                [](T& f, const Variant& v) { f.write("FontUnderline", v); })
            .property(
                {"Strikethrough", 6, VarType::Boolean, "Struck through"},
                [](T& f) { return f.read("FontStrikethru"); },
                [](T& f, const Variant& v) { f.write("FontStrikethru", v); })
            .property(
                {"Weight", 7, VarType::Integer, "400 normal, 700 bold"},
                [](T& f) {
                    // Weight is derived from FontBold, so it reads as 700 or 400 and nothing
                    // between. Writing 650 turns bold on and reads back 700; writing 500 turns it
                    // off and reads back 400.
                    return Variant(static_cast<int16_t>(f.read("FontBold").toBool() ? 700 : 400));
                },
                [](T& f, const Variant& v) { f.write("FontBold", Variant(v.toInteger() >= 600)); });
    return t;
}

// Copies value by value, without keeping a link to the source font. Weight is not in the list
// because Bold already carries it. If one let raises, the values before it stay changed.
void FontObject::assign(container::Dispatch& owner, container::Dispatch& font) {
    static const char* const kPairs[][2] = {
        {"FontName", "Name"},           {"FontSize", "Size"},
        {"FontBold", "Bold"},           {"FontItalic", "Italic"},
        {"FontUnderline", "Underline"}, {"FontStrikethru", "Strikethrough"}};
    for (const auto& pair : kPairs) {
        owner.let(pair[0], font.get(pair[1]));
    }
}

// The owner must be held by a shared_ptr; otherwise the weak pointer is empty and member access
// raises ObjectNotSet.
container::ObjectRef fontObjectOf(container::Dispatch& owner) {
    return std::make_shared<FontObject>(owner.weak_from_this());
}

} // namespace forms

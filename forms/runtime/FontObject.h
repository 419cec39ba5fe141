#pragma once
// The Font object of forms and controls: Name, Size, Bold, Italic, Underline, Strikethrough and
// Weight, read from and written to its owner's font members (FontName, FontSize, ...) by late
// binding, so a change through the object shows on the owner at once. Assigning another font
// object to an owner's Font copies that font's values.

#include "container/DispatchTable.h"

#include <memory>

namespace forms {

class FontObject : public container::DispatchObject<FontObject> {
public:
    explicit FontObject(std::weak_ptr<container::Dispatch> owner);
    static const container::DispatchTableBase& table();

    // The owner's member behind a font member ("Name" -> "FontName").
    container::Variant read(const char* ownerMember) const;
    void write(const char* ownerMember, const container::Variant& value) const;

    // Copies every value of a font object (any object with the Font members) to an owner.
    static void assign(container::Dispatch& owner, container::Dispatch& font);

private:
    std::shared_ptr<container::Dispatch> owner() const;
    std::weak_ptr<container::Dispatch> owner_;
};

// The owner's Font property value: a font object bound to it.
container::ObjectRef fontObjectOf(container::Dispatch& owner);

} // namespace forms

/*
 * Keeps the properties in a vector searched from the front, which preserves the order of writing.
 * New names enter only through put, which looks for an existing entry first, so a name is held
 * once whatever its case.
 */
#include "container/PropertyBag.h"

#include "container/TypeInfo.h"

namespace container {

std::optional<Variant> PropertyBag::find(std::string_view name) const {
    for (const auto& [n, v] : entries_) {
        if (equalsNoCase(n, name)) {
            return v;
        }
    }
    return std::nullopt;
}

Variant PropertyBag::read(std::string_view name, const Variant& defaultValue) const {
    if (auto v = find(name)) {
        return *v;
    }
    return defaultValue;
}

void PropertyBag::put(std::string_view name, Variant value) {
    for (auto& [n, v] : entries_) {
        if (equalsNoCase(n, name)) {
            // The entry keeps its place and the spelling it was first stored under.
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(name), std::move(value));
}

void PropertyBag::write(std::string_view name, const Variant& value, const Variant& defaultValue) {
    // Numbers compare by value, so an Integer 5 equals a Long default of 5.
    if (value == defaultValue) {
        std::erase_if(entries_, [name](const auto& e) { return equalsNoCase(e.first, name); });
        return;
    }
    put(name, value);
}

} // namespace container

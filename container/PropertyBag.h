#pragma once
// The container's store of a control's saved properties: values by name without regard to case,
// in the order they were written. A value equal to its default is not stored; reading an absent
// name gives the default.

#include "container/Variant.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace container {

class PropertyBag {
public:
    // Reads a property, or its default when the bag does not hold it.
    Variant read(std::string_view name, const Variant& defaultValue = {}) const;
    // Stores a property unless it equals its default (an earlier stored value is then removed).
    void write(std::string_view name, const Variant& value, const Variant& defaultValue = {});

    std::optional<Variant> find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name).has_value(); }
    void clear() { entries_.clear(); }
    const std::vector<std::pair<std::string, Variant>>& entries() const { return entries_; }
    // Stores a value as it is (form files loading a bag).
    void put(std::string_view name, Variant value);

private:
    std::vector<std::pair<std::string, Variant>> entries_;
};

} // namespace container

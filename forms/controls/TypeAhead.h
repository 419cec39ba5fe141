#pragma once
// Finding an item by typing its first letters, as lists and drop-down lists do: letters typed
// within a second of each other make a prefix to look for; the same letter again steps to the
// next item that starts with it. Case does not matter (ASCII letters).

#include "forms/controls/ItemList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace forms::controls {

class TypeAhead {
public:
    static constexpr uint32_t kPauseMs = 1000;
    // The item to make current after the character, or -1 when none matches.
    int32_t find(const ItemList& items, int32_t current, std::string_view ch);

private:
    std::string typed_;
    uint32_t last_ = 0;
};

} // namespace forms::controls

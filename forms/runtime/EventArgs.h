#pragma once
// What a program's event handler receives: which control (by name and index) raised which
// event, and the event's arguments by reference (a handler may change Cancel, KeyAscii, ...;
// the raiser sees the change when the handler returns).

#include "container/Variant.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace forms {

struct EventArgs {
    std::string control; // the control's name, or the form's for the form's own events
    int32_t index = -1;  // element of a control array, -1 otherwise
    std::string event;
    std::span<container::Variant> args;
    container::ObjectRef source;

    size_t size() const { return args.size(); }
    // Raises 9 (subscript out of range) for an argument the event does not have.
    container::Variant& operator[](size_t i) const;
};

using EventHandler = std::function<void(EventArgs&)>;

} // namespace forms

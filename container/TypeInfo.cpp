/*
 * Finds members and events by linear search, giving the first match or nullptr. The returned
 * pointers lead into the vectors, so they hold only while those vectors are not changed.
 */
#include "container/TypeInfo.h"

namespace container {

const MemberInfo* TypeInfo::member(std::string_view name) const {
    for (const auto& m : members) {
        if (equalsNoCase(m.name, name)) {
            return &m;
        }
    }
    return nullptr;
}

const MemberInfo* TypeInfo::member(DispId id) const {
    for (const auto& m : members) {
        if (m.id == id) {
            return &m;
        }
    }
    return nullptr;
}

const EventInfo* TypeInfo::event(std::string_view name) const {
    for (const auto& e : events) {
        if (equalsNoCase(e.name, name)) {
            return &e;
        }
    }
    return nullptr;
}

} // namespace container

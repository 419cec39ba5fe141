#include "container/TypeInfo.h"

namespace container {

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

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

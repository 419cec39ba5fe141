#pragma once
// Type information of a class: its members with dispatch identifiers, declared types, parameters
// and help texts, and its events. Names are matched without regard to case.

#include "container/Variant.h"
#include "platform/kernel/CaseFold.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace container {

using DispId = int32_t;
inline constexpr DispId DISPID_VALUE = 0;
inline constexpr DispId DISPID_UNKNOWN = -1;
inline constexpr DispId DISPID_ABOUTBOX = -552;

enum class MemberKind : uint8_t { Property, Method };

struct ParamInfo {
    std::string name;
    VarType type = VarType::Variant;
    bool optional = false;
    bool byRef = false;
    Variant defaultValue; // used for an optional argument the caller left out, when not Empty
};

struct MemberInfo {
    std::string name;
    DispId id = DISPID_UNKNOWN;
    MemberKind kind = MemberKind::Property;
    VarType type = VarType::Variant; // property type or method result (Empty: no result)
    std::vector<ParamInfo> params;   // index parameters of a property, arguments of a method
    std::string help;
    bool hidden = false; // not shown by property browsers
    bool canGet = true;  // properties: readable
    bool canLet = false; // properties: assignable by value
    bool canSet = false; // properties: assignable by reference (objects)
};

struct EventInfo {
    std::string name;
    DispId id = DISPID_UNKNOWN;
    std::vector<ParamInfo> params;
    std::string help;
};

struct TypeInfo {
    std::string className;     // e.g. "TresselPro"
    std::string interfaceName; // e.g. "_DTresselPro"
    std::string help;
    std::vector<MemberInfo> members;
    std::vector<EventInfo> events;

    const MemberInfo* member(std::string_view name) const;
    const MemberInfo* member(DispId id) const;
    const EventInfo* event(std::string_view name) const;
};

// Member and event names compare without regard to the case of ASCII letters.
inline bool equalsNoCase(std::string_view a, std::string_view b) {
    return win::kernel::equalsAsciiNoCase(a, b);
}

} // namespace container

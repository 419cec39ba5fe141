#pragma once
// One key of the registry in memory: its values and subkeys, both found by case-folded name and
// both remembering the spelling they were created with.

#include "platform/kernel/Handles.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win::kernel {

struct RegistryValue {
    std::string name; // "" for the key's default value
    DWORD type = 0;   // REG_SZ or REG_DWORD
    std::string text;
    DWORD number = 0;
};

// The platform's own limits; they also keep a damaged file from building a tree so deep that
// walking it would exhaust the stack.
inline constexpr size_t kMaxKeyNameLength = 255;
inline constexpr size_t kMaxKeyDepth = 512;

// A usable key name: not empty, no "\", no control characters, not too long.
bool isValidKeyName(std::string_view name);
// The names of a "\"-separated key path, empty parts dropped; false when one is invalid.
bool splitKeyPath(std::string_view path, std::vector<std::string>& names);

class RegistryKey {
public:
    explicit RegistryKey(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    RegistryKey* child(std::string_view name);
    const RegistryKey* child(std::string_view name) const;
    RegistryKey& childOrNew(std::string_view name);
    bool removeChild(std::string_view name);
    // Subkeys in the order the platform enumerates them: by name, without regard to case.
    std::vector<const RegistryKey*> children() const;
    size_t childCount() const { return children_.size(); }

    const RegistryValue* value(std::string_view name) const;
    void setValue(RegistryValue value); // keeps the spelling of an existing name
    bool removeValue(std::string_view name);
    std::vector<const RegistryValue*> values() const;

    // The key at the end of the path, or null when one of its keys is missing.
    RegistryKey* find(const std::vector<std::string>& path);

private:
    std::string name_;
    std::map<std::string, std::unique_ptr<RegistryKey>> children_; // by folded name
    std::map<std::string, RegistryValue> values_;                  // by folded name
};

} // namespace win::kernel

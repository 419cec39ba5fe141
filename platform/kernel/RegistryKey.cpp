/*
 * Keeps a registry key as a tree node that owns its subkeys and values. Both maps are keyed by the
 * case-folded name while each entry keeps its own spelling, so lookups ignore case and the lists
 * come out in folded order. The pointers handed out do not own anything: removing an entry, or a
 * key above it, ends them.
 */
#include "platform/kernel/RegistryKey.h"

#include "platform/kernel/CaseFold.h"

#include <algorithm>

namespace win::kernel {

bool isValidKeyName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxKeyNameLength &&
           std::none_of(name.begin(), name.end(), [](char c) {
               return c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
           });
}

// Appends to names without clearing it, and on an invalid part leaves the earlier parts there. For
// "\A\\B" the empty parts are skipped and A and B remain; an empty path succeeds with no names.
bool splitKeyPath(std::string_view path, std::vector<std::string>& names) {
    while (!path.empty()) {
        const auto cut = path.find('\\');
        const auto name = path.substr(0, cut);
        if (!name.empty()) {
            if (!isValidKeyName(name)) {
                return false;
            }
            names.emplace_back(name);
        }
        path.remove_prefix(cut == std::string_view::npos ? path.size() : cut + 1);
    }
    return names.size() <= kMaxKeyDepth;
}

RegistryKey* RegistryKey::child(std::string_view name) {
    const auto it = children_.find(foldCase(name));
    return it == children_.end() ? nullptr : it->second.get();
}

const RegistryKey* RegistryKey::child(std::string_view name) const {
    const auto it = children_.find(foldCase(name));
    return it == children_.end() ? nullptr : it->second.get();
}

RegistryKey& RegistryKey::childOrNew(std::string_view name) {
    // The index operator inserts an empty pointer for an unknown name, which is how a new key is
    // told from an existing one.
    auto& slot = children_[foldCase(name)];
    if (!slot) {
        slot = std::make_unique<RegistryKey>(std::string(name));
    }
    return *slot;
}

bool RegistryKey::removeChild(std::string_view name) {
    return children_.erase(foldCase(name)) > 0;
}

std::vector<const RegistryKey*> RegistryKey::children() const {
    std::vector<const RegistryKey*> out;
    out.reserve(children_.size());
    for (const auto& [folded, key] : children_) {
        out.push_back(key.get());
    }
    return out;
}

const RegistryValue* RegistryKey::value(std::string_view name) const {
    const auto it = values_.find(foldCase(name));
    return it == values_.end() ? nullptr : &it->second;
}

void RegistryKey::setValue(RegistryValue value) {
    auto folded = foldCase(value.name);
    if (const auto it = values_.find(folded); it != values_.end()) {
        // Type and data are replaced, but the first spelling wins: setting "PATH" over "Path"
        // leaves the name "Path".
        value.name = it->second.name;
    }
    values_[std::move(folded)] = std::move(value);
}

bool RegistryKey::removeValue(std::string_view name) {
    return values_.erase(foldCase(name)) > 0;
}

std::vector<const RegistryValue*> RegistryKey::values() const {
    std::vector<const RegistryValue*> out;
    out.reserve(values_.size());
    for (const auto& [folded, value] : values_) {
        out.push_back(&value);
    }
    return out;
}

RegistryKey* RegistryKey::find(const std::vector<std::string>& path) {
    // An empty path returns this key itself, which is how a root key is found.
    RegistryKey* key = this;
    for (const auto& name : path) {
        key = key->child(name);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

} // namespace win::kernel

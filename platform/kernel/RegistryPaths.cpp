/*
 * Wraps the handle-based registry calls into one-step reads and writes by path. Each helper opens
 * the key, makes its calls and lets OpenKey close the handle on return. Reading never creates a
 * key, whereas writing creates the missing ones. Failures are reduced to an empty optional, false
 * or an empty list, without the status code.
 */
#include "platform/kernel/Registry.h"

#include <array>

namespace win {

namespace {

// Closes a key on every path out of the helpers below.
class OpenKey {
public:
    OpenKey(HKEY root, const std::string& subKey, bool create) {
        status_ =
            create ? RegCreateKeyExA(root, subKey, &key_) : RegOpenKeyExA(root, subKey, &key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        // The open calls fill key_ only on success, so after a failure there is no handle to
        // close.
        if (status_ == ERROR_SUCCESS) {
            RegCloseKey(key_);
        }
    }
    bool ok() const { return status_ == ERROR_SUCCESS; }
    HKEY get() const { return key_; }

private:
    HKEY key_;
    LONG status_;
};

} // namespace

std::optional<std::string> registryText(HKEY root, const std::string& subKey,
                                        const std::string& name) {
    const OpenKey key(root, subKey, false);
    DWORD type = 0;
    DWORD size = 0;
    // With null data this call only asks for the type and the size, which the buffer below is made
    // from.
    if (!key.ok() || RegQueryValueExA(key.get(), name, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size == 0) {
        return std::nullopt;
    }
    std::string text(size, '\0');
    if (RegQueryValueExA(key.get(), name, &type, text.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The second call set size to the bytes it copied, null included: for "abc" size is 4 and 3
    // characters remain.
    text.resize(size - 1);
    return text;
}

bool setRegistryText(HKEY root, const std::string& subKey, const std::string& name,
                     const std::string& value) {
    const OpenKey key(root, subKey, true);
    return key.ok() && RegSetValueExA(key.get(), name, REG_SZ, value.c_str(),
                                      static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

std::optional<DWORD> registryNumber(HKEY root, const std::string& subKey, const std::string& name) {
    const OpenKey key(root, subKey, false);
    DWORD type = 0;
    DWORD number = 0;
    DWORD size = sizeof number;
    // The type must be checked even on success, since a text of up to 3 characters also fits into
    // the 4 bytes of number.
    if (!key.ok() || RegQueryValueExA(key.get(), name, &type, &number, &size) != ERROR_SUCCESS ||
        type != REG_DWORD) {
        return std::nullopt;
    }
    return number;
}

bool setRegistryNumber(HKEY root, const std::string& subKey, const std::string& name, DWORD value) {
    const OpenKey key(root, subKey, true);
    return key.ok() &&
           RegSetValueExA(key.get(), name, REG_DWORD, &value, sizeof value) == ERROR_SUCCESS;
}

std::vector<std::string> registrySubKeys(HKEY root, const std::string& subKey) {
    std::vector<std::string> names;
    const OpenKey key(root, subKey, false);
    // Holds the longest valid key name, 255 characters, and its null.
    std::array<char, 256> name{};
    // Stops at the first status other than success, normally ERROR_NO_MORE_ITEMS; a key that did
    // not open gives an empty list.
    for (DWORD i = 0;
         key.ok() && RegEnumKeyA(key.get(), i, name.data(), name.size()) == ERROR_SUCCESS; ++i) {
        names.emplace_back(name.data());
    }
    return names;
}

} // namespace win

/*
 * Implements the registry calls on top of the store that holds the trees and the handle table.
 * Pointer arguments are checked first, then the body runs under the store's lock; calls that
 * change keys or values also hold the registry folder's lock until their save is done. The body
 * turns the handle into a path and walks the tree from its root key, so no tree pointer is kept
 * from one call to the next. Failures come back as status codes.
 */
#include "platform/kernel/Registry.h"

#include "platform/kernel/RegistryStore.h"
#include "platform/kernel/RuntimeError.h"

#include <cstring>

namespace win {

namespace {

using kernel::KeyRef;
using kernel::RegistryKey;
using kernel::RegistryStore;

// Runs one registry call under the store's lock. A root folder that cannot be created is the
// only failure below that raises; the platform reports it as a refused access.
template <class Body> LONG locked(Body&& body) {
    auto& store = RegistryStore::instance();
    const auto held = store.lock();
    try {
        return body(store);
    } catch (const RuntimeError&) {
        return ERROR_ACCESS_DENIED;
    }
}

// Runs one call that changes the registry. Under the registry folder's lock as well, it reads
// what another program wrote before it, and its own save cannot undo that program's change.
template <class Body> LONG changing(Body&& body) {
    // The store's lock is taken before the folder's, and both last until body returns, so body
    // must do its own saving before it ends.
    return locked([&](RegistryStore& store) {
        const kernel::FolderLock held = store.beginChange();
        return body(store);
    });
}

// The key named by handle and subKey: fills target and returns ERROR_SUCCESS, or the error.
LONG lookUp(RegistryStore& store, HKEY handle, const std::string& subKey, KeyRef& target,
            RegistryKey*& key) {
    const auto ref = store.resolve(handle);
    if (!ref) {
        return ERROR_INVALID_HANDLE;
    }
    key = store.find(*ref);
    if (key == nullptr) {
        return ERROR_KEY_DELETED;
    }
    std::vector<std::string> names;
    if (!kernel::splitKeyPath(subKey, names)) {
        return ERROR_FILE_NOT_FOUND;
    }
    target = *ref;
    for (const auto& name : names) {
        key = key->child(name);
        if (key == nullptr) {
            return ERROR_FILE_NOT_FOUND;
        }
        // Takes the stored spelling, not the caller's: looking up "software" when the key is
        // "Software" records "Software".
        target.path.push_back(key->name());
    }
    return ERROR_SUCCESS;
}

LONG saved(RegistryStore& store, size_t hive) {
    return store.save(hive) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG storeValue(HKEY handle, kernel::RegistryValue value) {
    return changing([&](RegistryStore& store) {
        KeyRef ref;
        RegistryKey* key = nullptr;
        if (const LONG status = lookUp(store, handle, {}, ref, key); status != ERROR_SUCCESS) {
            return status;
        }
        key->setValue(std::move(value));
        return saved(store, ref.hive);
    });
}

} // namespace

LONG RegCreateKeyExA(HKEY parent, const std::string& subKey, HKEY* result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return changing([&](RegistryStore& store) {
        KeyRef ref;
        RegistryKey* key = nullptr;
        if (const LONG status = lookUp(store, parent, {}, ref, key); status != ERROR_SUCCESS) {
            return status;
        }
        std::vector<std::string> names;
        // splitKeyPath limits only the new names, so the sum is checked too: a handle 500 keys
        // deep plus 20 names makes 520, over the limit of 512. Nothing has been created yet, so a
        // refusal leaves the tree as it was.
        if (!kernel::splitKeyPath(subKey, names) ||
            ref.path.size() + names.size() > kernel::kMaxKeyDepth) {
            return ERROR_INVALID_PARAMETER;
        }
        bool created = false;
        for (const auto& name : names) {
            // Must be asked before childOrNew, which would make the key exist. Once one name is
            // new, created stays true.
            created = created || key->child(name) == nullptr;
            key = &key->childOrNew(name);
            ref.path.push_back(key->name());
        }
        // When all the keys exist already, no file is written. When the save fails, no handle is
        // given out, though the new keys stay in memory.
        if (const LONG status = created ? saved(store, ref.hive) : ERROR_SUCCESS;
            status != ERROR_SUCCESS) {
            return status;
        }
        *result = store.addHandle(std::move(ref));
        return ERROR_SUCCESS;
    });
}

LONG RegOpenKeyExA(HKEY parent, const std::string& subKey, HKEY* result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return locked([&](RegistryStore& store) {
        KeyRef ref;
        RegistryKey* key = nullptr;
        const LONG status = lookUp(store, parent, subKey, ref, key);
        if (status == ERROR_SUCCESS) {
            *result = store.addHandle(std::move(ref));
        }
        return status;
    });
}

LONG RegOpenKeyA(HKEY parent, const std::string& subKey, HKEY* result) {
    return RegOpenKeyExA(parent, subKey, result);
}

LONG RegCloseKey(HKEY key) {
    return locked([&](RegistryStore& store) {
        // Root keys resolve too, so closing one succeeds, while a second close of an opened key
        // fails here.
        if (!store.resolve(key)) {
            return ERROR_INVALID_HANDLE;
        }
        store.removeHandle(key); // the root keys are always open and ignore closing
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteKeyA(HKEY parent, const std::string& subKey) {
    return changing([&](RegistryStore& store) {
        KeyRef ref;
        RegistryKey* key = nullptr;
        if (const LONG status = lookUp(store, parent, subKey, ref, key); status != ERROR_SUCCESS) {
            return status;
        }
        // An empty subKey, or one of separators only, ends at the parent itself and is refused.
        // Past this check the path has at least one name, which back and pop_back need.
        if (ref.path.size() <= store.resolve(parent)->path.size()) {
            return ERROR_INVALID_PARAMETER; // a key is deleted through its parent
        }
        // Copied because pop_back destroys the string. The shortened ref names the direct parent,
        // which may lie below the handle's key: for "A\B", B is removed from A.
        const std::string name = ref.path.back();
        ref.path.pop_back();
        store.find(ref)->removeChild(name);
        return saved(store, ref.hive);
    });
}

LONG RegSetValueExA(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size) {
    if (data == nullptr && size != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    kernel::RegistryValue value{name, type, {}, 0};
    if (type == REG_SZ) {
        const auto* text = static_cast<const char*>(data);
        // The text ends at the first null byte or at size, whichever comes first, so "ab" is
        // stored the same with size 2 or 3. Null data gets here only with size 0 and stores an
        // empty text.
        value.text.assign(text, text == nullptr ? 0 : ::strnlen(text, size));
    } else if (type == REG_DWORD && size == sizeof(DWORD)) {
        std::memcpy(&value.number, data, sizeof(DWORD));
    } else {
        return ERROR_INVALID_PARAMETER;
    }
    return storeValue(key, std::move(value));
}

LONG RegQueryValueExA(HKEY key, const std::string& name, DWORD* type, void* data, DWORD* size) {
    if (data != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return locked([&](RegistryStore& store) {
        KeyRef ref;
        RegistryKey* found = nullptr;
        if (const LONG status = lookUp(store, key, {}, ref, found); status != ERROR_SUCCESS) {
            return status;
        }
        const auto* value = found->value(name);
        if (value == nullptr) {
            return ERROR_FILE_NOT_FOUND;
        }
        std::string bytes(sizeof(DWORD), '\0');
        if (value->type == REG_DWORD) {
            std::memcpy(bytes.data(), &value->number, sizeof(DWORD));
        } else {
            bytes.assign(value->text.c_str(), value->text.size() + 1);
        }
        if (type != nullptr) {
            *type = value->type;
        }
        if (size == nullptr) {
            return ERROR_SUCCESS;
        }
        // The caller's room is read before the needed size replaces it. The text "abc" needs 4
        // bytes with its null, so a room of 2 gives ERROR_MORE_DATA with size set to 4, and the
        // caller can retry.
        const DWORD room = *size;
        *size = static_cast<DWORD>(bytes.size());
        if (data == nullptr) {
            return ERROR_SUCCESS;
        }
        if (room < bytes.size()) {
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, bytes.data(), bytes.size());
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY key, const std::string& name) {
    return changing([&](RegistryStore& store) {
        KeyRef ref;
        RegistryKey* found = nullptr;
        if (const LONG status = lookUp(store, key, {}, ref, found); status != ERROR_SUCCESS) {
            return status;
        }
        return found->removeValue(name) ? saved(store, ref.hive) : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD size) {
    if (name == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return locked([&](RegistryStore& store) {
        KeyRef ref;
        RegistryKey* found = nullptr;
        if (const LONG status = lookUp(store, key, {}, ref, found); status != ERROR_SUCCESS) {
            return status;
        }
        // The index counts in case-folded name order and the list is built anew for each call, so
        // adding or deleting a subkey shifts the indexes after it.
        const auto children = found->children();
        if (index >= children.size()) {
            return ERROR_NO_MORE_ITEMS;
        }
        const std::string& child = children[index]->name();
        // Room for the null is required: a 3-letter name needs a size of 4.
        if (size <= child.size()) {
            return ERROR_MORE_DATA;
        }
        std::memcpy(name, child.c_str(), child.size() + 1);
        return ERROR_SUCCESS;
    });
}

} // namespace win

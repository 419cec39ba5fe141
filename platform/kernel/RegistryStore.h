#pragma once
// The registry's state in this process: the four root keys' trees, each loaded from its file on
// first use and written back after every change, and the table of open key handles. A change is
// a read-modify-write under the registry folder's lock (see beginChange), so programs that
// change the registry at the same time never lose each other's values.
//
// A handle names a key by root and path rather than pointing into the tree, so a handle whose
// key was deleted fails cleanly, and a tree reloaded because another process rewrote the file
// leaves every handle valid. The store also reloads a file that changed on disk since it was
// last read or written, so a registration made by another program is seen.

#include "platform/kernel/Handles.h"
#include "platform/kernel/HostFiles.h"
#include "platform/kernel/RegistryKey.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace win::kernel {

// Drops every loaded tree and open handle; the next use reads the files again.
void resetRegistryState();

struct KeyRef {
    size_t hive = 0; // index into the root keys
    std::vector<std::string> path;
};

class RegistryStore {
public:
    static RegistryStore& instance();

    // Every other member expects the caller to hold this lock.
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

    void reset();
    // The key a handle stands for: a root key or an open handle. Nothing for a stale handle.
    std::optional<KeyRef> resolve(HKEY key) const;
    HKEY addHandle(KeyRef ref);
    bool removeHandle(HKEY key);

    RegistryKey& root(size_t hive);
    // The key a reference names, or null when it no longer exists.
    RegistryKey* find(const KeyRef& ref) { return root(ref.hive).find(ref.path); }
    // Takes the registry folder's lock for a change that the caller makes while holding it:
    // the trees are then checked against their files (another program may have changed them
    // since they were read, faster than the file stamps tell), then changed and saved.
    [[nodiscard]] FolderLock beginChange();
    // Writes one root key's file. The change stays in memory when that fails.
    bool save(size_t hive);

private:
    static constexpr size_t kHives = 4;
    struct Hive {
        bool loaded = false;
        bool recheck = false; // read the file again whatever its stamp says
        HostFileStamp stamp;
        std::string text; // what the tree was read from or last written as
        RegistryKey tree;
    };

    std::mutex mutex_;
    std::array<Hive, kHives> hives_;
    std::unordered_map<uint32_t, KeyRef> handles_;
    uint32_t nextHandle_ = 1;
};

} // namespace win::kernel

/*
 * Keeps one registry store per process and moves its trees between memory and the files. Each
 * access to a tree goes through root, which decides by stamp and text whether the file must be
 * read again. A change calls beginChange first, edits the tree it then gets, and calls save before
 * letting the folder lock go.
 */
#include "platform/kernel/RegistryStore.h"

#include "platform/kernel/Registry.h"
#include "platform/kernel/RegistryText.h"
#include "platform/kernel/Root.h"

#include <system_error>

namespace win::kernel {

namespace {

constexpr std::array<const char*, 4> kHiveNames{
    "HKEY_CLASSES_ROOT",
    "HKEY_CURRENT_USER",
    "HKEY_LOCAL_MACHINE",
    "HKEY_USERS",
};

// Handles of open keys stay below the root keys' fixed values.
constexpr uint32_t kFirstRootHandle = 0x80000000u;

std::filesystem::path hiveFile(size_t hive) {
    return suiteRoot() / "registry" / (std::string(kHiveNames[hive]) + ".reg");
}

} // namespace

void resetRegistryState() {
    auto& store = RegistryStore::instance();
    const auto held = store.lock();
    store.reset();
}

RegistryStore& RegistryStore::instance() {
    static RegistryStore store;
    return store;
}

void RegistryStore::reset() {
    for (auto& hive : hives_) {
        hive = Hive();
    }
    // Handle numbers keep counting, so a handle from before the reset never names a new key.
    handles_.clear();
}

std::optional<KeyRef> RegistryStore::resolve(HKEY key) const {
    // Root handles need no table entry: 0x80000002 gives index 2 and an empty path. Other numbers
    // are looked up in the table.
    if (key.value >= kFirstRootHandle && key.value - kFirstRootHandle < kHives) {
        return KeyRef{key.value - kFirstRootHandle, {}};
    }
    const auto it = handles_.find(key.value);
    if (it == handles_.end()) {
        return std::nullopt;
    }
    return it->second;
}

HKEY RegistryStore::addHandle(KeyRef ref) {
    // Skips 0, numbers still in use and the root keys' range: after 0x7FFFFFFF the count starts
    // again at 1.
    while (nextHandle_ == 0 || nextHandle_ >= kFirstRootHandle || handles_.contains(nextHandle_)) {
        nextHandle_ = nextHandle_ >= kFirstRootHandle ? 1 : nextHandle_ + 1;
    }
    const HKEY handle{nextHandle_++};
    handles_.emplace(handle.value, std::move(ref));
    return handle;
}

bool RegistryStore::removeHandle(HKEY key) {
    return handles_.erase(key.value) > 0;
}

RegistryKey& RegistryStore::root(size_t hive) {
    auto& h = hives_.at(hive);
    const auto file = hiveFile(hive);
    // Taken before the file is read, so a write that lands in between leaves an older stamp here
    // and can be noticed on the next access.
    auto stamp = HostFileStamp::of(file);
    if (!h.loaded || h.recheck || !(stamp == h.stamp)) {
        std::string text = readHostFile(file).value_or(std::string());
        // Unchanged text keeps the tree, and with it any change whose save failed. A file that
        // cannot be read counts as empty text.
        if (!h.loaded || text != h.text) {
            h.tree = parseRegistryText(kHiveNames[hive], text);
            h.text = std::move(text);
        }
        h.stamp = stamp;
        h.loaded = true;
        h.recheck = false;
    }
    return h.tree;
}

FolderLock RegistryStore::beginChange() {
    const auto folder = hiveFile(0).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    FolderLock held(folder);
    // All root keys are marked, as the one about to change is not known here; each is read again
    // on its next use.
    for (auto& h : hives_) {
        h.recheck = true;
    }
    return held;
}

bool RegistryStore::save(size_t hive) {
    auto& h = hives_.at(hive);
    const auto file = hiveFile(hive);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string text = formatRegistryText(kHiveNames[hive], h.tree);
    if (!replaceHostFile(file, text)) {
        return false;
    }
    // Remembers our own write, so the next access need not parse it again. After a failed write
    // both fields keep describing the old file.
    h.text = std::move(text);
    h.stamp = HostFileStamp::of(file);
    return true;
}

} // namespace win::kernel

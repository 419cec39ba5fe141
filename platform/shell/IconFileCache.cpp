/*
 * Keeps up to eight parsed icon files in a list ordered by last use, guarded by one mutex. A
 * lookup takes the file's size and write time, searches the list for a match, and otherwise reads
 * the file and puts it at the front.
 */
#include "platform/shell/IconFileCache.h"

#include <list>
#include <mutex>
#include <sys/stat.h>

namespace win::shell {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCachedFiles = 8;

struct Cached {
    fs::path path;
    uintmax_t size = 0;
    timespec written{};
    std::shared_ptr<const IconFile> file;
};

std::mutex& cacheLock() {
    static std::mutex lock;
    return lock;
}

std::list<Cached>& cache() {
    static std::list<Cached> entries; // most recently used first
    return entries;
}

} // namespace

std::shared_ptr<const IconFile> cachedIconFile(const fs::path& hostPath) {
    // One stat for both fields: painting asks for many icons of the same file.
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return nullptr;
    }
    // Taken before the file is read: if it changes in between, the entry carries the old stamp and
    // the next call reads the file again.
    const auto size = static_cast<uintmax_t>(st.st_size);
    const auto written = st.st_mtim;
    std::lock_guard guard(cacheLock());
    auto& entries = cache();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->path == hostPath && it->size == size && it->written.tv_sec == written.tv_sec &&
            it->written.tv_nsec == written.tv_nsec) {
            entries.splice(entries.begin(), entries, it);
            return it->file;
        }
    }
    // A failure is not stored, so a later call tries again; openIconFile relies on this after it
    // installs a library.
    auto opened = IconFile::open(hostPath);
    if (!opened) {
        return nullptr;
    }
    auto file = std::make_shared<const IconFile>(std::move(*opened));
    // Drops the entry with an outdated stamp, so a path is listed once.
    entries.remove_if([&](const Cached& c) { return c.path == hostPath; });
    entries.push_front({hostPath, size, written, file});
    if (entries.size() > kCachedFiles) {
        entries.pop_back();
    }
    return file;
}

} // namespace win::shell

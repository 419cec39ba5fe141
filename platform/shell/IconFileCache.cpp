#include "platform/shell/IconFileCache.h"

#include <list>
#include <mutex>

namespace win::shell {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCachedFiles = 8;

struct Cached {
    fs::path path;
    uintmax_t size = 0;
    fs::file_time_type written;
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
    std::error_code ec;
    const uintmax_t size = fs::file_size(hostPath, ec);
    if (ec) {
        return nullptr;
    }
    const fs::file_time_type written = fs::last_write_time(hostPath, ec);
    std::lock_guard guard(cacheLock());
    auto& entries = cache();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->path == hostPath && it->size == size && it->written == written) {
            entries.splice(entries.begin(), entries, it);
            return it->file;
        }
    }
    auto opened = IconFile::open(hostPath);
    if (!opened) {
        return nullptr;
    }
    auto file = std::make_shared<const IconFile>(std::move(*opened));
    entries.remove_if([&](const Cached& c) { return c.path == hostPath; });
    entries.push_front({hostPath, size, written, file});
    if (entries.size() > kCachedFiles) {
        entries.pop_back();
    }
    return file;
}

} // namespace win::shell

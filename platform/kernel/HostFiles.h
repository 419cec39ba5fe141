#pragma once
// Whole-file reads and crash-safe whole-file writes on host paths, for the platform's own text
// stores (registry files, profile files, the drive table), and the lock that makes a change to
// such a file a read-modify-write no other process can interleave with.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <time.h>

namespace win::kernel {

// The file's bytes, or nothing when it cannot be read (missing, a folder, no permission).
std::optional<std::string> readHostFile(const std::filesystem::path& path);

// Writes the bytes to a fresh file beside the target, flushes it to the disk and renames it over
// the target, so a reader sees either the old content or the new, never half of it, even after
// a crash. The new file keeps the target's permissions, or gets those of any new file. False
// when any step fails; the target is then unchanged.
bool replaceHostFile(const std::filesystem::path& path, std::string_view bytes);

// The permissions a new file gets: 0666 without the process's umask.
mode_t newFileMode();

// An exclusive lock on a folder for the life of the object, waiting while another process (or
// another lock in this one) holds it. The writers of the platform's files take the lock of the
// folder a file lives in around each read-modify-write: each then reads what the one before it
// wrote, and no change is lost. Readers need none, as every write renames a whole new file into
// place. Where the file system has no locks, the writer goes on without one.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// What tells one version of a file on disk from another, so a store notices when some other
// writer (another process, a hand edit) replaced the file it loaded.
struct HostFileStamp {
    bool exists = false;
    timespec modified{};
    off_t size = 0;
    ino_t inode = 0;

    static HostFileStamp of(const std::filesystem::path& path);
    bool operator==(const HostFileStamp& other) const;
};

} // namespace win::kernel

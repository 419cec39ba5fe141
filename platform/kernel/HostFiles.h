#pragma once
// Whole-file reads and crash-safe whole-file writes on host paths, for the platform's own text
// stores (registry files, profile files, the drive table).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <time.h>

namespace win::kernel {

// The file's bytes, or nothing when it cannot be read (missing, a folder, no permission).
std::optional<std::string> readHostFile(const std::filesystem::path& path);

// Writes the bytes to a fresh file beside the target and renames it over the target, so a reader
// sees either the old content or the new, never half of it. False when any step fails; the
// target is then unchanged.
bool replaceHostFile(const std::filesystem::path& path, std::string_view bytes);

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

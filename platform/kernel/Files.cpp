/*
 * Answers questions about files named by platform paths and deletes files or creates folders. Two
 * styles of failure live side by side: the attribute, delete, create and exists functions go
 * through tryHostPath and report failure in their return value, while fileLength and fileLastWrite
 * call hostPath directly and let a RuntimeError reach the caller.
 */
#include "platform/kernel/Files.h"

#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

namespace fs = std::filesystem;

// The host path of a platform path, or nothing when the path cannot name a file at all
// (empty, an unknown drive): the callers below report that as a missing file.
std::optional<fs::path> tryHostPath(const std::string& path) {
    try {
        return hostPath(path);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

struct stat statOrRaise(const std::string& path) {
    const auto host = hostPath(path);
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) {
        const int number =
            errno == ENOENT || errno == ENOTDIR ? err::FileNotFound : err::PathFileAccess;
        throw RuntimeError(number);
    }
    return st;
}

// Follows the host's dot-file custom: ".profile" is hidden, while "." and ".." are not.
bool isHiddenName(const fs::path& host) {
    const auto name = host.filename().string();
    return name.size() > 1 && name[0] == '.' && name != "..";
}

} // namespace

DWORD GetFileAttributesA(const std::string& path) {
    const auto host = tryHostPath(path);
    struct stat st {};
    // stat follows links, so a link is described by its target and a dangling one counts as
    // missing.
    if (!host || ::stat(host->c_str(), &st) != 0) {
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Looks at the owner's write bit, not at whether this process may write.
    if ((st.st_mode & S_IWUSR) == 0) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    if (isHiddenName(*host)) {
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    }
    return attributes;
}

BOOL DeleteFileA(const std::string& path) {
    const auto host = tryHostPath(path);
    struct stat st {};
    // lstat looks at the link itself: a link to a folder is not a folder here, so the link is
    // removed and its target stays.
    if (!host || ::lstat(host->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        return 0;
    }
    return ::unlink(host->c_str()) == 0 ? 1 : 0;
}

BOOL CreateDirectoryA(const std::string& path) {
    const auto host = tryHostPath(path);
    // Creates one level, so a missing parent fails, as does a name that already exists. The
    // process's umask narrows the mode.
    return host && ::mkdir(host->c_str(), 0777) == 0 ? 1 : 0;
}

int64_t fileLength(const std::string& path) {
    const auto st = statOrRaise(path);
    // stat reports a size for folders too, but it is no file length.
    if (S_ISDIR(st.st_mode)) {
        throw RuntimeError(err::PathFileAccess);
    }
    return static_cast<int64_t>(st.st_size);
}

// Works for folders as well. Once the path is translated, a failed lookup of whatever cause
// becomes FileNotFound, unlike in statOrRaise.
fs::file_time_type fileLastWrite(const std::string& path) {
    const auto host = hostPath(path);
    std::error_code ec;
    const auto when = fs::last_write_time(host, ec);
    if (ec) {
        throw RuntimeError(err::FileNotFound);
    }
    return when;
}

bool fileExists(const std::string& path) {
    const auto host = tryHostPath(path);
    struct stat st {};
    // Whatever exists and is not a folder counts, including a link that leads to a file.
    return host && ::stat(host->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace win

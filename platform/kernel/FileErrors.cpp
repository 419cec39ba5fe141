/*
 * Maps host errno values to the platform's error numbers and throws them. The error arrives as an
 * argument, so the folder lookup made for ENOENT cannot disturb it.
 */
#include "platform/kernel/FileErrors.h"

#include "platform/kernel/RuntimeError.h"

#include <cerrno>
#include <system_error>

namespace win::kernel {

namespace {

// A bare name such as "a.txt" has no parent part and counts as lying in an existing folder. With
// the error code, a failed lookup gives false instead of throwing.
bool folderExists(const std::filesystem::path& path) {
    std::error_code ec;
    const auto parent = path.parent_path();
    return parent.empty() || std::filesystem::is_directory(parent, ec);
}

} // namespace

int fileErrorNumber(int errnum, const std::filesystem::path& path) {
    switch (errnum) {
    case ENOENT:
        // For "x/a.txt" this gives FileNotFound if x is a folder, else PathNotFound.
        return folderExists(path) ? err::FileNotFound : err::PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return err::PermissionDenied;
    case EEXIST:
        return err::FileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return err::DiskFull;
    case EIO:
        return err::DeviceIO;
    default:
        return err::PathFileAccess;
    }
}

void raiseFileError(int errnum, const std::filesystem::path& path) {
    // Hosts compare descriptions with the standard texts, so the path stays out of them.
    throw RuntimeError(fileErrorNumber(errnum, path));
}

} // namespace win::kernel

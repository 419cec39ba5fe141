#include "platform/kernel/FileErrors.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace win {

namespace {

constexpr std::string_view kSuffix = ".tmp";

std::filesystem::path folderFor(const std::string& platformFolder) {
    if (platformFolder.empty()) {
        std::error_code ec;
        auto folder = std::filesystem::temp_directory_path(ec);
        return ec ? std::filesystem::path("/tmp") : folder;
    }
    return hostPath(platformFolder);
}

} // namespace

TempFile::TempFile(const std::string& platformFolder, const std::string& prefix) {
    if (prefix.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
        throw RuntimeError(err::BadFileName);
    }
    const auto folder = folderFor(platformFolder);
    std::string name = (folder / (prefix + "XXXXXX")).string();
    name += kSuffix;
    // mkstemps creates the file with O_EXCL under a name no one else holds, so two instances
    // (or two processes) never share a temporary file.
    const int fd = ::mkstemps(name.data(), static_cast<int>(kSuffix.size()));
    if (fd < 0) {
        kernel::raiseFileError(errno, name);
    }
    ::close(fd);
    path_ = std::move(name);
}

TempFile::~TempFile() {
    if (!path_.empty()) {
        ::unlink(path_.c_str());
    }
}

std::filesystem::path TempFile::release() {
    return std::exchange(path_, {});
}

} // namespace win

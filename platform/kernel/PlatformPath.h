#pragma once
// The parts of a platform path, before any host folder is involved. Both "\" and "/" separate
// components. A drive path ("C:\x", "c:/x", "C:x", or "\x" for drive C:) is made absolute on its
// drive: "." is dropped and ".." stops at the drive's root, as on the platform. A path that
// starts with "/" is a host path and a path without a drive or leading separator is relative to
// the process's current folder; their "." and ".." are left to the host.

#include <string>
#include <string_view>
#include <vector>

namespace win::kernel {

struct PlatformPath {
    enum class Kind { Drive, Relative, Host };
    Kind kind = Kind::Relative;
    char drive = 0; // upper case, for Kind::Drive
    std::vector<std::string> components;
};

// Raises RuntimeError 52 (bad file name) for an empty path or one holding a NUL.
PlatformPath parsePlatformPath(std::string_view path);

} // namespace win::kernel

#pragma once
// Turns a failed host call on a file into the platform's run-time error with its standard number.

#include <filesystem>

namespace win::kernel {

// The platform's number for a host errno met while opening or using the file at path. A missing
// entry is "file not found" when its folder exists and "path not found" otherwise.
int fileErrorNumber(int errnum, const std::filesystem::path& path);

[[noreturn]] void raiseFileError(int errnum, const std::filesystem::path& path);

} // namespace win::kernel

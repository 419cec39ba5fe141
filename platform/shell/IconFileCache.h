#pragma once
// Recently read icon files, so that painting a menu does not read and parse its icon library
// once per entry. An entry is reused only while the file's size and write time are unchanged.

#include "platform/shell/IconFile.h"

#include <filesystem>
#include <memory>

namespace win::shell {

// The parsed file, or null when it is missing, unreadable or damaged. Thread-safe.
std::shared_ptr<const IconFile> cachedIconFile(const std::filesystem::path& hostPath);

} // namespace win::shell

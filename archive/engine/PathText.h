#pragma once
// Name parts of platform paths, which may use "\" or "/" as separators.

#include <string>
#include <string_view>

namespace archive {

// What follows the last "\", "/" or ":" of the path; empty when it holds none of them.
std::string fileNamePart(std::string_view path);

// True when the name, in any letter case, is one of the system files that Web protects.
bool isProtectedSystemFile(std::string_view name);

} // namespace archive

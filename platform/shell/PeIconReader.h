#pragma once
// The icon groups of a file in the system's executable format: DOS header, PE header, section
// table and the resource directory tree (type, name, language). Groups come back in directory
// order, which is the order icon numbers count in.

#include "platform/shell/IconGroup.h"

#include <vector>

namespace win::shell {

inline constexpr uint32_t RT_ICON = 3;
inline constexpr uint32_t RT_GROUP_ICON = 14;

bool looksLikePe(const ByteView& file);

// Every RT_GROUP_ICON resource with the RT_ICON pictures it references. A file without
// resources or without icons gives an empty list; a damaged one raises IconFormatError.
std::vector<IconGroup> readPeIconGroups(const ByteView& file);

} // namespace win::shell

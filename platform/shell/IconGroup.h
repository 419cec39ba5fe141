#pragma once
// The icons a file holds, before any picture is decoded: each icon is a group of pictures of
// different sizes and depths, as an .ico file's directory or an RT_GROUP_ICON resource lists them.

#include "platform/shell/ByteView.h"

#include <cstdint>
#include <vector>

namespace win::shell {

struct IconEntry {
    int width = 0; // as the directory states it; 256 for a stored 0
    int height = 0;
    int bits = 0;
    ByteView data; // the picture: a bitmap or a PNG stream
};

struct IconGroup {
    uint32_t id = 0; // resource id; 0 for the single icon of an .ico file
    std::vector<IconEntry> entries;
};

// Reads the directory of an .ico file (every entry, each one's range checked).
std::vector<IconGroup> readIcoDirectory(const ByteView& file);

// True when the data starts like an .ico file (reserved 0, type 1).
bool looksLikeIco(const ByteView& file);

} // namespace win::shell

#pragma once
// Writes icon libraries in the system's executable format: a DLL image whose only section,
// .rsrc, holds one RT_ICON resource per picture and one RT_GROUP_ICON resource per icon. Group
// ids count from 1 in the order given, so icon number i is the i-th icon passed in.

#include "platform/shell/IconImage.h"

#include <cstdint>
#include <vector>

namespace win::shell {

struct LibraryPicture {
    int width = 0;
    int height = 0;
    int bits = 32;
    std::vector<uint8_t> data; // a PNG stream or a bitmap as decodeIconDib reads it
};

struct LibraryIcon {
    std::vector<LibraryPicture> pictures;
};

// A 32-bit bitmap with alpha and an AND mask that marks the fully transparent pixels.
LibraryPicture encodeIconDib(const IconImage& image);

std::vector<uint8_t> writeIconLibrary(const std::vector<LibraryIcon>& icons);

} // namespace win::shell

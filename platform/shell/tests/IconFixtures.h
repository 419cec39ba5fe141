#pragma once
// Small icon files made by the tests themselves: pictures encoded at a chosen depth, .ico files
// assembled from them, and pictures to compare against.

#include "platform/shell/IconImage.h"

#include <cstdint>
#include <vector>

namespace win::shell::test {

// A side x side picture of a few flat colours with a transparent corner, so that every depth
// can hold it exactly (two colours plus transparency fit even 1 bit).
IconImage patternIcon(int side, uint32_t ink, uint32_t paper);

// The picture as a bitmap of the given depth (1, 4, 8, 24, 32) with its AND mask; pixels of
// alpha 0 go to the mask. For depths up to 8 the colours must fit the palette.
std::vector<uint8_t> dibPicture(const IconImage& image, int bits);
// The picture as a PNG stream.
std::vector<uint8_t> pngPicture(const IconImage& image);

struct IcoEntry {
    int side = 0;
    int bits = 0;
    std::vector<uint8_t> data;
};
std::vector<uint8_t> icoFile(const std::vector<IcoEntry>& entries);

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
uint32_t get32(const std::vector<uint8_t>& bytes, size_t at);

} // namespace win::shell::test

/*
 * Reads the directory of a .ico file into a single IconGroup, leaving the pictures undecoded. The
 * first bad field ends the read with IconFormatError, so no partial group is returned.
 */
#include "platform/shell/IconGroup.h"

namespace win::shell {

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kEntrySize = 16;

int sideFromByte(uint8_t stored) {
    // A byte cannot hold 256, so the format stores that side as 0.
    return stored == 0 ? 256 : stored;
}

} // namespace

bool looksLikeIco(const ByteView& file) {
    // The size is tested first so that a short file gives false instead of raising an error.
    return file.size() >= kHeaderSize && file.u16(0, "icon header") == 0 &&
           file.u16(2, "icon header") == 1;
}

std::vector<IconGroup> readIcoDirectory(const ByteView& file) {
    if (!looksLikeIco(file)) {
        fail("icon file header", 0);
    }
    const uint16_t count = file.u16(4, "icon entry count");
    if (count == 0) {
        fail("icon entry count", 4);
    }
    // Checks the whole directory at once: 3 entries need 6 + 3 * 16 = 54 bytes.
    file.require(kHeaderSize, count * kEntrySize, "icon directory");
    IconGroup group;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeaderSize + i * kEntrySize;
        IconEntry entry;
        entry.width = sideFromByte(file.u8(at, "icon entry width"));
        entry.height = sideFromByte(file.u8(at + 1, "icon entry height"));
        entry.bits = file.u16(at + 6, "icon entry bit count");
        const uint32_t size = file.u32(at + 8, "icon entry size");
        const uint32_t offset = file.u32(at + 12, "icon entry offset");
        // A picture may not start inside the directory; with 2 entries the lowest offset allowed
        // is 38.
        if (offset < kHeaderSize + count * kEntrySize) {
            fail("icon entry offset", at + 12);
        }
        file.require(offset, size, "icon entry data range");
        entry.data = file.slice(offset, size, "icon entry data range");
        group.entries.push_back(entry);
    }
    return {group};
}

} // namespace win::shell

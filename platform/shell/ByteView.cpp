/*
 * Each read goes through require() before it touches data_, so the range rule lives in one place.
 * Offsets in errors count from the start of the view that was asked, which for a slice is not the
 * start of the file.
 */
#include "platform/shell/ByteView.h"

namespace win::shell {

IconFormatError::IconFormatError(const std::string& where, size_t offset)
    : std::runtime_error("bad " + where + " at offset " + std::to_string(offset)), offset_(offset) {
}

void fail(const std::string& where, size_t offset) {
    throw IconFormatError(where, offset);
}

void ByteView::require(size_t offset, size_t length, const char* what) const {
    // The length is compared with the room left because offset + length could wrap round. In 10
    // bytes, offset 8 with length 4 fails, as only 2 are left.
    if (offset > data_.size() || length > data_.size() - offset) {
        fail(what, offset);
    }
}

ByteView ByteView::slice(size_t offset, size_t length, const char* what) const {
    require(offset, length, what);
    return ByteView(data_.subspan(offset, length));
}

uint8_t ByteView::u8(size_t offset, const char* what) const {
    require(offset, 1, what);
    return data_[offset];
}

uint16_t ByteView::u16(size_t offset, const char* what) const {
    require(offset, 2, what);
    return static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
}

uint32_t ByteView::u32(size_t offset, const char* what) const {
    require(offset, 4, what);
    return static_cast<uint32_t>(data_[offset]) | (static_cast<uint32_t>(data_[offset + 1]) << 8) |
           (static_cast<uint32_t>(data_[offset + 2]) << 16) |
           (static_cast<uint32_t>(data_[offset + 3]) << 24);
}

} // namespace win::shell

#pragma once
// Bounded little-endian access to a block of outside data. Every read checks its range first and
// fails through one exception, IconFormatError, which names the structure that was bad and the
// offset it sat at, so a reader never touches memory past the data it was given.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace win::shell {

class IconFormatError : public std::runtime_error {
public:
    IconFormatError(const std::string& where, size_t offset);
    size_t offset() const noexcept { return offset_; }

private:
    size_t offset_;
};

class ByteView {
public:
    ByteView() = default;
    explicit ByteView(std::span<const uint8_t> data) : data_(data) {}

    size_t size() const { return data_.size(); }
    std::span<const uint8_t> bytes() const { return data_; }

    // Raises IconFormatError(what, offset) unless [offset, offset + length) lies inside.
    void require(size_t offset, size_t length, const char* what) const;
    // A sub-range, checked as by require().
    ByteView slice(size_t offset, size_t length, const char* what) const;

    uint8_t u8(size_t offset, const char* what) const;
    uint16_t u16(size_t offset, const char* what) const;
    uint32_t u32(size_t offset, const char* what) const;
    int32_t i32(size_t offset, const char* what) const {
        return static_cast<int32_t>(u32(offset, what));
    }

private:
    std::span<const uint8_t> data_;
};

[[noreturn]] void fail(const std::string& where, size_t offset);

} // namespace win::shell

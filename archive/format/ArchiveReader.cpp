/*
 * Reads an archive laid out as a 2-byte count followed by entries, each a 2-byte header length,
 * the header, a 4-byte data length and the data. There is no directory, so an entry is reached by
 * skipping those before it. The methods share the input's position: readHeader leaves it at the
 * data length, readDataLength at the data, and copyData continues from there, so they must be
 * called in that order.
 */
#include "archive/format/ArchiveReader.h"

#include "archive/engine/FileStreams.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <cstring>

namespace archive {

size_t MemoryInput::read(std::span<uint8_t> out) {
    // The position may have been set beyond the end; that reads as 0 bytes left, not as a negative
    // count.
    const int64_t left = std::max<int64_t>(0, length() - position_);
    const size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(out.size())));
    if (n > 0) {
        std::memcpy(out.data(), data_.data() + position_, n);
    }
    position_ += static_cast<int64_t>(n);
    return n;
}

int16_t ArchiveReader::count() {
    input_.seek(0);
    return static_cast<int16_t>(readLength(2));
}

std::string ArchiveReader::readHeader(int entry) {
    input_.seek(2);
    for (int k = 1; k < entry; ++k) {
        skipEntry();
    }
    const int64_t length = readLength(2);
    requireAvailable(length);
    std::string header(static_cast<size_t>(length), '\0');
    readExact(input_, std::span(reinterpret_cast<uint8_t*>(header.data()), header.size()));
    return header;
}

int64_t ArchiveReader::readDataLength() {
    const int64_t length = readLength(4);
    requireAvailable(length);
    return length;
}

void ArchiveReader::copyData(ByteSink& sink, int64_t length) {
    copyBytes(input_, sink, length);
}

void ArchiveReader::skipEntry() {
    const int64_t header = readLength(2);
    requireAvailable(header);
    input_.seek(input_.tell() + header);
    const int64_t data = readLength(4);
    requireAvailable(data);
    input_.seek(input_.tell() + data);
}

// A signed little-endian length of 2 or 4 bytes.
int64_t ArchiveReader::readLength(int width) {
    uint8_t bytes[4] = {};
    readExact(input_, std::span(bytes, static_cast<size_t>(width)));
    if (width == 2) {
        // The cast restores the sign: bytes FF FF give -1, which requireAvailable rejects.
        return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
    }
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (uint32_t{bytes[1]} << 8) |
                                (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24));
}

void ArchiveReader::requireAvailable(int64_t length) const {
    if (length < 0) {
        throw win::RuntimeError(win::err::InvalidArgument);
    }
    // The rest is counted from the position after the length field: at position 10 of 50 bytes, 40
    // passes and 41 fails.
    if (length > input_.length() - input_.tell()) {
        throw win::RuntimeError(win::err::InputPastEnd);
    }
}

std::optional<int16_t> walkArchive(SeekableInput& input) {
    try {
        ArchiveReader reader(input);
        const int16_t n = reader.count();
        if (n < 0) {
            return std::nullopt;
        }
        // With a count of 0 the position is still 2, so only an input of exactly two bytes passes.
        if (n > 0) {
            // Reaching the last entry checks the lengths of all earlier ones on the way.
            reader.readHeader(n);
            const int64_t data = reader.readDataLength();
            input.seek(input.tell() + data);
        }
        if (input.tell() != input.length()) {
            return std::nullopt;
        }
        return n;
    } catch (const win::RuntimeError& e) {
        // A length out of range means "not an archive"; a failing device is reported as such.
        if (e.number() == win::err::InvalidArgument || e.number() == win::err::InputPastEnd) {
            return std::nullopt;
        }
        throw;
    }
}

} // namespace archive

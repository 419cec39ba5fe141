#pragma once
// Reading an archive: the entry count, and one entry's header and data reached by walking the
// entries before it. Every length is checked against the end of the input before it is used:
// a negative length fails with the platform's invalid-argument error (5), one that reaches past
// the end with "input past end of file" (62), and nothing is allocated from a length that was
// not checked.

#include "archive/engine/ByteStreams.h"
#include "archive/format/SeekableInput.h"

#include <cstdint>
#include <optional>
#include <string>

namespace archive {

class ArchiveReader {
public:
    explicit ArchiveReader(SeekableInput& input) : input_(input) {}

    // The entry count at offset 0 (62 when the input is shorter than 2 bytes).
    int16_t count();
    // Walks to `entry` (numbers below 1 select the first) and reads its header text.
    std::string readHeader(int entry);
    // After readHeader: the entry's data length, checked against the input.
    int64_t readDataLength();
    // After readDataLength: copies that many data bytes to the sink in fixed blocks.
    void copyData(ByteSink& sink, int64_t length);

private:
    void skipEntry();
    int64_t readLength(int width);
    void requireAvailable(int64_t length) const;

    SeekableInput& input_;
};

// The entry count when the whole input walks as an archive: a count of 0 or more, each header
// and data length within the input, and the last entry ending exactly at its end.
std::optional<int16_t> walkArchive(SeekableInput& input);

} // namespace archive

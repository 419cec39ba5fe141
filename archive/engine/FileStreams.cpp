/*
 * Moves an exact number of bytes between two streams through one reused 64 KiB block, so memory
 * use does not grow with the length.
 */
#include "archive/engine/FileStreams.h"

#include <algorithm>
#include <vector>

namespace archive {

void copyBytes(ByteSource& from, ByteSink& to, int64_t length) {
    std::vector<uint8_t> block(size_t{64} << 10);
    while (length > 0) {
        // The last block is cut to what remains: 150000 bytes go as 65536, 65536 and 18928.
        const size_t n = static_cast<size_t>(std::min<int64_t>(length, block.size()));
        readExact(from, std::span(block.data(), n));
        to.write(std::span(block.data(), n));
        length -= static_cast<int64_t>(n);
    }
}

} // namespace archive

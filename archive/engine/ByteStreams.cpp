/*
 * Fills a span from a source that may deliver it in pieces, and implements the in-memory source
 * and sink.
 */
#include "archive/engine/ByteStreams.h"

#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <cstring>

namespace archive {

void readExact(ByteSource& source, std::span<uint8_t> out) {
    size_t done = 0;
    while (done < out.size()) {
        const size_t got = source.read(out.subspan(done));
        // Without this check an exhausted source would loop forever, as done stops growing.
        if (got == 0) {
            throw win::RuntimeError(win::err::InputPastEnd);
        }
        done += got;
    }
}

size_t MemorySource::read(std::span<uint8_t> out) {
    const size_t n = std::min(out.size(), data_.size() - position_);
    // Skips memcpy when n is 0, since either pointer may then be null.
    if (n > 0) {
        std::memcpy(out.data(), data_.data() + position_, n);
    }
    position_ += n;
    return n;
}

void MemorySink::write(std::span<const uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
}

} // namespace archive

// Compresses the input at a Level it chooses and expands it again: the bytes must come back,
// and on short inputs the fast compressor must give exactly the plain scan's stream.

#include "archive/engine/Expander.h"
#include "archive/engine/FastCompressor.h"
#include "archive/engine/PlainCompressor.h"
#include "archive/fuzz/FuzzHost.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::vector<uint8_t> compressFast(std::span<const uint8_t> input, int level) {
    archive::fuzz::FuzzHost host(level);
    archive::MemorySource source(input);
    archive::MemorySink sink;
    archive::FastCompressor(host, source, static_cast<int64_t>(input.size()), sink).run();
    return sink.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace archive;
    if (size < 2) {
        return 0;
    }
    const int level = fuzz::levelFrom(data);
    const std::span<const uint8_t> input(data + 2, size - 2);
    const std::vector<uint8_t> stream = compressFast(input, level);

    if (input.size() <= 2048) {
        fuzz::FuzzHost host(level);
        MemorySource source(input);
        MemorySink plain;
        PlainCompressor(host, source, static_cast<int64_t>(input.size()), plain).run();
        if (plain.bytes() != stream) {
            __builtin_trap();
        }
    }

    fuzz::FuzzHost host(level);
    MemorySource source(stream);
    MemorySink back;
    Expander(host, source, static_cast<int64_t>(stream.size()), back).run();
    if (back.bytes().size() != input.size() ||
        !std::equal(input.begin(), input.end(), back.bytes().begin())) {
        __builtin_trap();
    }
    return 0;
}

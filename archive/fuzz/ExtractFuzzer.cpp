// Expands arbitrary streams at a Level chosen by the input.

#include "archive/engine/Expander.h"
#include "archive/fuzz/FuzzHost.h"
#include "platform/kernel/RuntimeError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace archive;
    // Two bytes choose the Level and the rest is the stream, which may be empty.
    if (size < 2) {
        return 0;
    }
    fuzz::FuzzHost host(fuzz::levelFrom(data));
    MemorySource source(std::span(data + 2, size - 2));
    CountingSink sink;
    try {
        Expander(host, source, static_cast<int64_t>(size - 2), sink).run();
    } catch (const win::RuntimeError& e) {
        // InvalidArgument is the accepted answer to a damaged stream. Another error number traps,
        // so that the fuzzer records the input.
        if (e.number() != win::err::InvalidArgument) {
            __builtin_trap();
        }
    }
    return 0;
}

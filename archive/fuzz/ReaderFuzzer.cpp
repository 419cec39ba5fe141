// Reads arbitrary bytes as an archive: the walk that guards appending, then every entry's
// header fields and data as Files and Decompress take them apart.

#include "archive/format/ArchiveReader.h"
#include "archive/format/EntryHeader.h"
#include "archive/format/ScrambleKey.h"
#include "archive/format/Scrambler.h"
#include "platform/kernel/RuntimeError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace archive;
    static const std::string key = defaultScrambleKey();
    MemoryInput input(std::span(data, size));
    walkArchive(input);
    try {
        ArchiveReader reader(input);
        const int count = reader.count();
        for (int entry = 1; entry <= count && entry <= 64; ++entry) {
            const std::string header = reader.readHeader(entry);
            for (std::string_view field : splitHeaderFields(header)) {
                unscrambleText(field, key);
            }
            CountingSink sink;
            reader.copyData(sink, reader.readDataLength());
        }
    } catch (const win::RuntimeError&) {
        // Damaged input ends in a platform error; anything else is a finding.
    }
    return 0;
}

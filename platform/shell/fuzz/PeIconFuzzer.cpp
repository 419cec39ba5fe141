// Feeds arbitrary bytes to the executable-format icon reader and decodes every picture of every
// group it accepts.
#include "platform/shell/IconDecode.h"
#include "platform/shell/PeIconReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace win::shell;
    const ByteView view({data, size});
    try {
        for (const IconGroup& group : readPeIconGroups(view)) {
            for (const IconEntry& entry : group.entries) {
                try {
                    decodeIconPicture(entry.data);
                } catch (const IconFormatError&) {
                }
            }
        }
    } catch (const IconFormatError&) {
    }
    return 0;
}

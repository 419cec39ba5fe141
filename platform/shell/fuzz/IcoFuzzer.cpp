// Feeds arbitrary bytes to the .ico reader and decodes every picture it accepts.
#include "platform/shell/IconDecode.h"
#include "platform/shell/IconGroup.h"

#include <cstddef>
#include <cstdint>

// The inner catch lets the remaining pictures run after one fails to decode; the outer one ends
// the input when the directory is rejected. Only IconFormatError is expected, so any other
// exception escapes to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace win::shell;
    const ByteView view({data, size});
    try {
        for (const IconGroup& group : readIcoDirectory(view)) {
            for (const IconEntry& entry : group.entries) {
                try {
                    const IconImage image = decodeIconPicture(entry.data);
                    scaleIcon(image, 16, 16);
                } catch (const IconFormatError&) {
                }
            }
        }
    } catch (const IconFormatError&) {
    }
    return 0;
}

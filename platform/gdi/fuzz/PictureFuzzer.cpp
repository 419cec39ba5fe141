// Pictures from arbitrary bytes: either a picture or run-time error 481, never a crash.

#include "platform/gdi/Picture.h"
#include "platform/kernel/RuntimeError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        gdi::Picture p = gdi::Picture::fromMemory(data, size);
        if (p.width() <= 0 || p.height() <= 0) {
            __builtin_trap(); // a picture always has a size
        }
    } catch (const win::RuntimeError&) {
    }
    return 0;
}

// Feeds arbitrary bytes to the registry file reader. Whatever it accepts must write out as a file
// that reads back to the same tree: formatting what was parsed is a fixed point.
#include "platform/kernel/RegistryText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace win::kernel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto once =
        formatRegistryText("HKEY_CLASSES_ROOT", parseRegistryText("HKEY_CLASSES_ROOT", text));
    const auto twice =
        formatRegistryText("HKEY_CLASSES_ROOT", parseRegistryText("HKEY_CLASSES_ROOT", once));
    if (once != twice) {
        std::abort();
    }
    return 0;
}

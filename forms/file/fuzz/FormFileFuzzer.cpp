// Any text either parses or is refused with FormFileError; what parses writes back to a text
// that parses to the same form.
#include "forms/file/FormFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    forms::FormFile file;
    try {
        file = forms::parseFormFile(text);
    } catch (const forms::FormFileError&) {
        return 0;
    }
    std::string once = forms::writeFormFile(file);
    std::string twice = forms::writeFormFile(forms::parseFormFile(once));
    if (once != twice) {
        std::abort();
    }
    return 0;
}

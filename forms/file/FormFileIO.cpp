#include "forms/file/FormFile.h"
#include "platform/kernel/Files.h"

#include <span>
#include <vector>

namespace forms {

FormFile loadFormFile(const std::string& path) {
    win::File file(path, win::File::Mode::Read);
    int64_t length = file.length();
    // Form files are small; a huge one is not a form file.
    if (length > 64 * 1024 * 1024) {
        throw FormFileError(0, "file too large for a form: " + path);
    }
    std::string text(static_cast<size_t>(length), '\0');
    file.readExact(std::span<uint8_t>(reinterpret_cast<uint8_t*>(text.data()), text.size()));
    return parseFormFile(text);
}

void saveFormFile(const FormFile& form, const std::string& path) {
    // Build the whole text first, so a value the format cannot hold leaves the old file intact.
    std::string text = writeFormFile(form);
    win::File file(path, win::File::Mode::Create);
    file.write(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace forms

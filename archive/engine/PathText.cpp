/*
 * Cuts the name off a platform path and compares such names, ignoring case, with a fixed list.
 */
#include "archive/engine/PathText.h"

#include "platform/kernel/CaseFold.h"

#include <array>

namespace archive {

std::string fileNamePart(std::string_view path) {
    const size_t cut = path.find_last_of("\\/:");
    if (cut == std::string_view::npos) {
        return {};
    }
    // "C:WIN.INI" gives "WIN.INI"; a path that ends in a separator gives an empty name.
    return std::string(path.substr(cut + 1));
}

bool isProtectedSystemFile(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kNames = {
        "CONFIG.SYS", "AUTOEXEC.BAT", "SYSTEM.INI", "SYSTEM.DAT", "WIN.INI"};
    for (std::string_view n : kNames) {
        if (win::kernel::equalsNoCase(name, n)) {
            return true;
        }
    }
    return false;
}

} // namespace archive

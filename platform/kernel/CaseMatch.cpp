/*
 * Builds a host path component by component, correcting the case of names that exist under another
 * spelling. An exact entry wins without a folder scan; otherwise uniqueMatch reads the folder, and
 * its first failure ends the matching for the rest of the path.
 */
#include "platform/kernel/CaseMatch.h"

#include "platform/kernel/CaseFold.h"

#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace win::kernel {

namespace {

namespace fs = std::filesystem;

// lstat does not follow links, so a link whose target is gone still counts as an entry.
bool entryExists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The one entry of folder whose name matches name without regard to case.
std::optional<std::string> uniqueMatch(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    for (const auto end = fs::directory_iterator(); it != end; it.increment(ec)) {
        if (ec) {
            return std::nullopt;
        }
        const std::string entry = it->path().filename().string();
        if (equalsNoCase(entry, name)) {
            // With both "Readme" and "README" present, "readme" has no single answer.
            if (found) {
                return std::nullopt;
            }
            found = entry;
        }
    }
    return found;
}

} // namespace

fs::path appendMatching(fs::path base, const std::vector<std::string>& components) {
    bool matching = true;
    for (const auto& component : components) {
        if (matching && component != "." && component != ".." && !entryExists(base / component)) {
            if (const auto match = uniqueMatch(base, component)) {
                base /= *match;
                continue;
            }
            // From here on the rest is appended without looking at the disk.
            matching = false;
        }
        base /= component;
    }
    return base;
}

} // namespace win::kernel

/*
 * Sorts a path into drive, host or relative and cuts it into components. Drive paths have their
 * dots resolved here; in the other two kinds the dots pass through unchanged. The kind is the only
 * record of a leading "/", because splitting drops the separators.
 */
#include "platform/kernel/PlatformPath.h"

#include "platform/kernel/RuntimeError.h"

namespace win::kernel {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::vector<std::string> splitComponents(std::string_view rest) {
    std::vector<std::string> parts;
    size_t start = 0;
    // A trailing separator leaves start equal to the size for one more, empty round; empty pieces
    // are dropped, so "a//b/" gives a and b.
    while (start <= rest.size()) {
        size_t end = start;
        while (end < rest.size() && !isSeparator(rest[end])) {
            ++end;
        }
        if (end > start) {
            parts.emplace_back(rest.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> resolveDots(const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            // At the root there is nothing to pop: "C:/../x" yields just x.
            if (!out.empty()) {
                out.pop_back();
            }
            continue;
        }
        out.push_back(part);
    }
    return out;
}

} // namespace

PlatformPath parsePlatformPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        throw RuntimeError(err::BadFileName);
    }
    PlatformPath out;
    if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') {
        out.kind = PlatformPath::Kind::Drive;
        // Clearing bit 0x20 makes an ASCII letter upper case, 'c' (0x63) to 'C' (0x43); isLetter
        // has already ruled out other characters.
        out.drive = static_cast<char>(path[0] & ~0x20);
        out.components = resolveDots(splitComponents(path.substr(2)));
    } else if (path[0] == '\\') {
        out.kind = PlatformPath::Kind::Drive;
        out.drive = 'C';
        out.components = resolveDots(splitComponents(path));
    } else {
        out.kind = path[0] == '/' ? PlatformPath::Kind::Host : PlatformPath::Kind::Relative;
        out.components = splitComponents(path);
    }
    return out;
}

} // namespace win::kernel

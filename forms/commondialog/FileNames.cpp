/*
 * Splits and rebuilds filter strings and paths purely as text. Nothing here touches the disk, so a
 * path that names nothing is treated like one that exists, and callers must check existence
 * themselves. parseFilter() and defaultExtension() read settings, while the path functions take a
 * path apart at its separators or drive prefix.
 */
#include "forms/commondialog/FileNames.h"

namespace forms::commondialog {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string trimmed(std::string_view s) {
    size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

} // namespace

std::vector<FilterEntry> parseFilter(std::string_view filter) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= because a trailing bar leaves start at filter.size(), which must still yield
    // an empty last part: "All|" gives "All" and "", and so the entry {All, *.*}. An empty filter
    // gives one empty part and no entries.
    while (start <= filter.size()) {
        size_t bar = filter.find('|', start);
        if (bar == std::string_view::npos) {
            parts.emplace_back(filter.substr(start));
            break;
        }
        parts.emplace_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<FilterEntry> entries;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        // Only the patterns are trimmed; the description keeps its spaces.
        std::string patterns = trimmed(parts[i + 1]);
        entries.push_back({parts[i], patterns.empty() ? "*.*" : patterns});
    }
    return entries;
}

std::string defaultExtension(std::string_view setting) {
    std::string ext = trimmed(setting);
    // Skips the whole run of leading "*" and "." characters, so "*.*" leaves nothing and means no
    // extension, while "*.tar.gz" keeps its inner dot as "tar.gz".
    size_t keep = ext.find_first_not_of("*.");
    return keep == std::string::npos ? std::string() : ext.substr(keep);
}

std::string namePart(std::string_view path) {
    size_t cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos) {
        // "C:x.txt" names x.txt on drive C:.
        return std::string(path.size() >= 2 && path[1] == ':' ? path.substr(2) : path);
    }
    return std::string(path.substr(cut + 1));
}

std::string folderPart(std::string_view path) {
    size_t cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos) {
        return path.size() >= 2 && path[1] == ':' ? std::string(path.substr(0, 2)) : std::string();
    }
    // A root keeps its separator because dropping it changes the meaning: "C:\x.txt" has its cut
    // at 2 and gives "C:\", whereas "C:" alone is relative to that drive.
    bool root = cut == 0 || (cut == 2 && path[1] == ':');
    return std::string(path.substr(0, root ? cut + 1 : cut));
}

bool hasExtension(std::string_view name) {
    size_t dot = name.find_last_of('.');
    // The dot needs a character on both sides, so ".profile" and "x." have no extension.
    return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

bool isRooted(std::string_view path) {
    return (!path.empty() && isSeparator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

bool hasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

std::string collapsedPath(std::string_view path) {
    size_t firstSep = path.find_first_of("\\/");
    // The first separator found is used for all joins: "C:/DATA\Sub" comes out as "C:/DATA/Sub".
    char sep = firstSep != std::string_view::npos ? path[firstSep] : '\\';
    std::string root;
    if (path.size() >= 2 && path[1] == ':') {
        root = std::string(path.substr(0, 2));
        if (path.size() >= 3 && isSeparator(path[2])) {
            root += path[2];
        }
    } else if (!path.empty() && isSeparator(path[0])) {
        root = std::string(1, path[0]);
    }
    // Without a root, or on a drive without one ("C:x"), the path is relative: ".." stays.
    bool keepsLeadingUp = root.empty() || root.back() == ':';
    std::vector<std::string> steps;
    size_t start = root.size();
    while (start <= path.size()) {
        size_t end = path.find_first_of("\\/", start);
        std::string step(path.substr(start, end == std::string_view::npos ? end : end - start));
        if (step == "..") {
            // "C:\A\..\..\B" pushes A, pops it, drops the second ".." at the root and ends as
            // "C:\B". Without a root, "A\..\..\B" keeps that second ".." and gives "..\B".
            if (!steps.empty() && steps.back() != "..") {
                steps.pop_back();
            } else if (keepsLeadingUp) {
                steps.push_back(step);
            }
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::string out = root;
    for (size_t i = 0; i < steps.size(); ++i) {
        // The first step gets no separator: the root brings its own, and one after "C:" would turn
        // a relative path into a rooted one.
        out += (i == 0 ? "" : std::string(1, sep)) + steps[i];
    }
    // A relative path whose steps cancel out, such as "A\..", becomes "." and not an empty string.
    return out.empty() ? "." : out;
}

} // namespace forms::commondialog

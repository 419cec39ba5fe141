/*
 * Turns the text that names icons into labels with ordered lists of picture paths. parseItem
 * handles one item and takes the first "=" as the sign of the labelled form; without one the item
 * has to be a theme name. readList passes it the lines of a file one by one, with that file's
 * folder as the base for relative paths. Pictures are not opened here, and bad input ends in a
 * std::runtime_error.
 */
#include "tools/iconlib/IconList.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace iconlib {

namespace fs = std::filesystem;

namespace {

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    const size_t last = text.find_last_not_of(" \t\r");
    // Text made of blanks alone has no first character to keep and gives an empty string.
    // Otherwise both ends are inclusive, hence the + 1: in "  a b " first is 2 and last is 4,
    // which keeps 3 characters.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<fs::path> splitPictures(const std::string& list, const fs::path& base) {
    std::vector<fs::path> pictures;
    size_t start = 0;
    while (start <= list.size()) {
        // After the last comma find returns npos, which min turns into the end of the list. For
        // "a.png,b.png" the cuts fall at 5 and 11; start then becomes 12, past the size of 11, and
        // the loop ends.
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string name = trimmed(list.substr(start, comma - start));
        // Empty names are dropped, so "a.png,,b.png" gives two pictures.
        if (!name.empty()) {
            const fs::path path(name);
            pictures.push_back(path.is_absolute() ? path : base / path);
        }
        start = comma + 1;
    }
    return pictures;
}

} // namespace

IconSource parseItem(const std::string& item, const fs::path& base, const fs::path& theme) {
    const size_t equals = item.find('=');
    if (equals != std::string::npos) {
        IconSource source{trimmed(item.substr(0, equals)),
                          splitPictures(item.substr(equals + 1), base)};
        if (source.label.empty() || source.pictures.empty()) {
            throw std::runtime_error("expected LABEL=16.png,32.png, got \"" + item + "\"");
        }
        return source;
    }
    if (theme.empty() || item.find('/') == std::string::npos) {
        throw std::runtime_error("\"" + item +
                                 "\" is neither LABEL=FILES nor a theme icon name"
                                 " (a theme icon needs --theme)");
    }
    // The 24-pixel picture, where the theme has one, serves menus on screens scaled to 150 %.
    IconSource source{item, {theme / "16x16" / (item + ".png")}};
    if (const fs::path middle = theme / "24x24" / (item + ".png"); fs::exists(middle)) {
        source.pictures.push_back(middle);
    }
    // The 16 and 32 pixel paths are added without a look at the disk, so a missing file shows up
    // only when it is read. The order runs from small to large with the drawing last.
    source.pictures.push_back(theme / "32x32" / (item + ".png"));
    if (const fs::path drawn = theme / "scalable" / (item + ".svg"); fs::exists(drawn)) {
        source.pictures.push_back(drawn);
    }
    return source;
}

std::vector<IconSource> readList(const fs::path& listFile, const fs::path& theme) {
    std::ifstream in(listFile);
    if (!in) {
        throw std::runtime_error("cannot read list file " + listFile.string());
    }
    std::vector<IconSource> sources;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in an error message is the line's real place in
        // the file.
        ++number;
        const std::string item = trimmed(line);
        if (item.empty() || item[0] == '#') {
            continue;
        }
        try {
            sources.push_back(parseItem(item, listFile.parent_path(), theme));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(listFile.string() + ":" + std::to_string(number) + ": " +
                                     e.what());
        }
    }
    return sources;
}

} // namespace iconlib

#pragma once
// What goes into an icon library: for each icon, in order, a label and its picture files.
// Icons are named on the command line as LABEL=16.png,32.png or in a list file, one per line,
// either in that form or as an icon theme name such as "places/folder", which stands for
// THEME/16x16/places/folder.png, THEME/24x24/places/folder.png (when present),
// THEME/32x32/places/folder.png and THEME/scalable/places/folder.svg (when present), the drawing
// that gives the 48- and 64-pixel pictures of scaled screens.

#include <filesystem>
#include <string>
#include <vector>

namespace iconlib {

// The sizes an SVG picture of an icon is drawn at: the large icons of screens scaled to 150 and
// 200 %, which would otherwise be stretched from 32 pixels.
inline constexpr int kDrawnSides[] = {48, 64};

struct IconSource {
    std::string label;
    std::vector<std::filesystem::path> pictures;
};

// One command-line or list-file item; relative picture paths are taken from base. Raises
// std::runtime_error for an item that is neither form.
IconSource parseItem(const std::string& item, const std::filesystem::path& base,
                     const std::filesystem::path& theme);

// Every item of a list file (blank lines and lines starting with # skipped).
std::vector<IconSource> readList(const std::filesystem::path& listFile,
                                 const std::filesystem::path& theme);

} // namespace iconlib

/*
 * Supplies a shell icon by number, from the system library or else drawn here. systemIcon asks the
 * library first and turns to fallbackIcon when the library does not open, the index is negative or
 * no picture comes back. Both ways end in one IconImage, from which the handle is made.
 */
#include "platform/shell/ShellIconSource.h"

#include "platform/gdi/Icon.h"
#include "platform/shell/IconPaths.h"

#include <algorithm>

namespace win::shell {

namespace {

constexpr uint32_t kOutline = 0xFF404040;
constexpr uint32_t kPage = 0xFFFFFFFF;
constexpr uint32_t kFolder = 0xFFE8C050;

// Right and bottom are exclusive. Nothing is clipped, so the rectangle must lie inside the image.
void fill(IconImage& image, int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            image.argb[static_cast<size_t>(y) * image.width + x] = colour;
        }
    }
}

// A filled box with a one-pixel outline, in fractions of the side so it suits any size.
void box(IconImage& image, int left, int top, int right, int bottom, uint32_t colour) {
    fill(image, left, top, right, bottom, kOutline);
    fill(image, left + 1, top + 1, right - 1, bottom - 1, colour);
}

} // namespace

IconImage fallbackIcon(int index, int side) {
    IconImage image{side, side, std::vector<uint32_t>(static_cast<size_t>(side) * side)};
    // At side 32 the unit is 4; below 8 the division gives 0, and the minimum of 1 keeps the
    // shapes from collapsing.
    const int unit = std::max(1, side / 8);
    if (index == kIconFolder || index == kIconFolderOpen) {
        box(image, 0, unit, side / 2, 3 * unit, kFolder); // the tab
        // Drawn second so that it covers the tab's lower part: at side 32 the tab spans rows 4 to
        // 11 and the body rows 8 to 27.
        box(image, 0, 2 * unit, side, side - unit, kFolder);
    } else {
        box(image, unit, 0, side - unit, side, kPage);
    }
    return image;
}

HICON systemIcon(int index, int side) {
    const auto library = openIconFile(kSystemIconLibrary);
    std::optional<IconImage> picture;
    if (library && index >= 0) {
        picture = library->picture(static_cast<size_t>(index), side);
    }
    if (!picture) {
        picture = fallbackIcon(index, side);
    }
    return CreateIconFromRGBA(picture->width, picture->height, picture->argb.data());
}

} // namespace win::shell

/*
 * Extracts icons from a file as handles. ExtractIconExA does the work, and the other two calls are
 * built on it: they ask for one large icon and turn its count into a handle or a fallback. Handles
 * that are returned belong to the caller.
 */
#include "platform/shell/ShellIcons.h"

#include "platform/gdi/Icon.h"
#include "platform/gdi/Screen.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/IconPaths.h"
#include "platform/shell/ShellIconSource.h"

namespace win {

namespace {

HICON makeIcon(const shell::IconFile& file, size_t index, int side) {
    const auto picture = file.picture(index, side);
    return picture ? CreateIconFromRGBA(picture->width, picture->height, picture->argb.data())
                   : HICON{};
}

// The position icon number `index` stands at: a plain number counts groups in directory order,
// a negative one names a group by resource id.
std::optional<size_t> startOf(const shell::IconFile& file, int index) {
    if (index >= 0) {
        return static_cast<size_t>(index);
    }
    // Widening to 64 bits first matters for the smallest int, whose negation does not fit an int;
    // -5 becomes id 5.
    return file.indexOfId(static_cast<uint32_t>(-static_cast<int64_t>(index)));
}

} // namespace

UINT ExtractIconExA(const std::string& file, int index, HICON* large, HICON* small, UINT count) {
    const auto icons = shell::openIconFile(file);
    if (!icons) {
        return 0;
    }
    // With either array given, -1 falls through and names resource id 1.
    if (index == -1 && !large && !small) {
        return static_cast<UINT>(icons->count());
    }
    const auto start = startOf(*icons, index);
    if (!start) {
        return 0;
    }
    UINT extracted = 0;
    for (UINT i = 0; i < count && *start + i < icons->count(); ++i) {
        const HICON big = large ? makeIcon(*icons, *start + i, largeIconSize()) : HICON{};
        const HICON little = small ? makeIcon(*icons, *start + i, smallIconSize()) : HICON{};
        // A slot counts only when every requested size was made. Otherwise the half that succeeded
        // is destroyed, the slot stays unwritten and extraction stops there.
        if ((large && !big) || (small && !little)) {
            DestroyIcon(big);
            DestroyIcon(little);
            break;
        }
        if (large) {
            large[i] = big;
        }
        if (small) {
            small[i] = little;
        }
        ++extracted;
    }
    return extracted;
}

HICON ExtractIconA(HMODULE, const std::string& file, UINT index) {
    if (index == 0xFFFFFFFFu) {
        return HICON{ExtractIconExA(file, -1, nullptr, nullptr, 0)};
    }
    // A larger value would turn negative in the cast below and be read as a resource id.
    if (index > 0x7FFFFFFFu) {
        return HICON{};
    }
    HICON icon;
    return ExtractIconExA(file, static_cast<int>(index), &icon, nullptr, 1) == 1 ? icon : HICON{};
}

HICON ExtractAssociatedIconA(HMODULE, const std::string& path, WORD* index) {
    // A WORD is never negative, so this always counts by position, from 0 to 65535.
    const int wanted = index ? *index : 0;
    HICON icon;
    if (ExtractIconExA(path, wanted, &icon, nullptr, 1) == 1) {
        return icon;
    }
    const int typeIcon = shell::fileTypeOf(path).icon;
    if (index) {
        *index = static_cast<WORD>(typeIcon);
    }
    return shell::systemIcon(typeIcon, largeIconSize());
}

} // namespace win

/*
 * Answers a shell query in two steps: describe() turns the path into an Item, and SHGetFileInfoA
 * copies from it the fields that the flags name. describe() asks for the file's real attributes
 * only without SHGFI_USEFILEATTRIBUTES, and only then may an item show an icon of its own.
 * itemIcon() tries that icon first and falls back to the system icon for the type.
 */
#include "platform/shell/FileInfo.h"

#include "platform/gdi/Icon.h"
#include "platform/gdi/Screen.h"
#include "platform/kernel/Files.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/IconFileCache.h"
#include "platform/shell/ShellIconSource.h"
#include "platform/shell/ShellIcons.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace win {

namespace {

struct Item {
    std::string displayName;
    shell::FileType type;
    DWORD fileAttributes = 0;
    std::string ownIconFile; // set when the file's own first icon stands for it
};

// Accepts "C:", "C:\" and "C:/" but nothing longer. The cast is needed because isalpha is
// undefined for negative char values.
bool isDriveRoot(const std::string& path) {
    return (path.size() == 2 || (path.size() == 3 && (path[2] == '\\' || path[2] == '/'))) &&
           std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string namePart(std::string path) {
    // Trailing separators go first, so "C:\DATA\" gives "DATA" and not an empty name.
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) {
        path.pop_back();
    }
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Icon files and programs show their own first icon; libraries, though they may hold icons,
// show the library icon like any other file of their type.
bool showsOwnIcon(const std::string& name) {
    // Goes by the type names in the table of FileTypes.cpp, so the two must change together; "com"
    // files count as "Application" too.
    const std::string type = shell::fileTypeOf(name).name;
    return type == "Icon" || type == "Application";
}

std::optional<Item> describe(const std::string& path, DWORD attributes, UINT flags) {
    const bool fromFile = (flags & SHGFI_USEFILEATTRIBUTES) == 0;
    if (fromFile) {
        // Replaces whatever attributes the caller passed.
        attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return std::nullopt;
        }
    }
    Item item;
    item.fileAttributes = attributes;
    // Must come before the directory test, or a drive would be shown as a folder named "C:".
    if (isDriveRoot(path)) {
        const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        item.displayName = std::string("Local Disk (") + drive + ":)";
        item.type = shell::driveType();
        return item;
    }
    item.displayName = namePart(path);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        item.type = shell::folderType();
        return item;
    }
    item.type = shell::fileTypeOf(item.displayName);
    if (fromFile && showsOwnIcon(item.displayName)) {
        item.ownIconFile = path;
    }
    return item;
}

DWORD shellAttributes(const Item& item) {
    DWORD a = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
    if (item.fileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
    } else {
        a |= SFGAO_STREAM;
    }
    if (item.fileAttributes & FILE_ATTRIBUTE_READONLY) {
        a |= SFGAO_READONLY;
    }
    if (item.fileAttributes & FILE_ATTRIBUTE_HIDDEN) {
        a |= SFGAO_HIDDEN;
    }
    return a;
}

template <size_t N> void copyText(char (&field)[N], const std::string& text) {
    // One byte is kept for the NUL, so the 80-byte type name takes at most 79 characters and
    // longer text is cut.
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

int iconSide(UINT flags) {
    return (flags & SHGFI_SMALLICON) ? smallIconSize() : largeIconSize();
}

HICON itemIcon(const Item& item, int index, UINT flags) {
    if (!item.ownIconFile.empty()) {
        HICON own;
        HICON* large = (flags & SHGFI_SMALLICON) ? nullptr : &own;
        HICON* small = (flags & SHGFI_SMALLICON) ? &own : nullptr;
        // own has no value until an icon is extracted, so it is read only when one is reported;
        // otherwise the type's icon is used.
        if (ExtractIconExA(item.ownIconFile, 0, large, small, 1) == 1) {
            return own;
        }
    }
    return shell::systemIcon(index, iconSide(flags));
}

} // namespace

DWORD_PTR SHGetFileInfoA(const std::string& path, DWORD fileAttributes, SHFILEINFOA* info,
                         UINT size, UINT flags) {
    if (path.empty() || (info && size < sizeof(SHFILEINFOA))) {
        return 0;
    }
    std::optional<Item> item;
    try {
        item = describe(path, fileAttributes, flags);
    } catch (const std::exception&) {
        return 0; // a path the platform cannot map names nothing
    }
    // A null info makes the call a plain test for existence. With SHGFI_USEFILEATTRIBUTES
    // describe() has an item for each path, so the answer is then 1.
    if (!item || !info) {
        return item ? 1 : 0;
    }
    int index = item->type.icon;
    // Done before the icon fields are filled so that iIcon and hIcon both follow it; types other
    // than the folder ignore the flag.
    if ((flags & SHGFI_OPENICON) && index == shell::kIconFolder) {
        index = shell::kIconFolderOpen;
    }
    // Asking for the icon fills its number as well. For a program drawn with its own icon, iIcon
    // still holds the number of the type's icon.
    if (flags & (SHGFI_SYSICONINDEX | SHGFI_ICON)) {
        info->iIcon = index;
    }
    if (flags & SHGFI_ICON) {
        info->hIcon = itemIcon(*item, index, flags);
    }
    if (flags & SHGFI_DISPLAYNAME) {
        copyText(info->szDisplayName, item->displayName);
    }
    if (flags & SHGFI_TYPENAME) {
        copyText(info->szTypeName, item->type.name);
    }
    if (flags & SHGFI_ATTRIBUTES) {
        info->dwAttributes = shellAttributes(*item);
    }
    return 1;
}

} // namespace win

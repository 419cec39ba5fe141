#pragma once
// File types as the shell shows them: a type name and an icon number in the system icon library
// (Shell32.dll, built from tools/iconlib/Shell32.list, whose order these numbers follow).

#include <string>
#include <string_view>

namespace win::shell {

enum SystemIcon : int {
    kIconDocument = 0,
    kIconText = 1,
    kIconProgram = 2,
    kIconFolder = 3,
    kIconFolderOpen = 4,
    kIconFloppy = 5,
    kIconRemovable = 6,
    kIconHardDisk = 7,
    kIconNetworkDrive = 8,
    kIconOpticalDrive = 9,
    kIconComputer = 10,
    kIconImage = 17,
    kIconAudio = 18,
    kIconVideo = 19,
    kIconArchive = 20,
    kIconWebPage = 21,
    kIconWordDocument = 22,
    kIconSpreadsheet = 23,
    kIconPresentation = 24,
    kIconFont = 25,
    kIconScript = 26,
    kIconHelp = 27,
    kIconSettings = 29,
    kIconLibrary = 38,
};

struct FileType {
    std::string name; // "Text Document"
    int icon = kIconDocument;
};

// The type of a file by the extension of its name ("notes.TXT" -> Text Document); a name
// without a known extension is "XYZ File", one without an extension just "File".
FileType fileTypeOf(std::string_view fileName);

inline FileType folderType() {
    return {"File Folder", kIconFolder};
}
inline FileType driveType() {
    return {"Local Disk", kIconHardDisk};
}

} // namespace win::shell

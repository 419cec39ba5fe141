/*
 * Finds a file's type from the last extension of its name, without regard to case and without
 * opening the file. fileTypeOf() cuts off the folders, lowers the extension and takes the first
 * match in a constant table; an extension the table lacks gives its own name to the type, with the
 * plain document icon.
 */
#include "platform/shell/FileTypes.h"

#include <array>
#include <cctype>

namespace win::shell {

namespace {

struct Known {
    std::string_view extension;
    std::string_view name;
    SystemIcon icon;
};

// Extensions must be written in lower case and without the dot, since they are compared with
// lowered text. The names "Icon" and "Application" are also tested in FileInfo.cpp to pick the
// files that show their own icon.
constexpr std::array kKnown{
    Known{"txt", "Text Document", kIconText},
    Known{"log", "Text Document", kIconText},
    Known{"csv", "Comma Separated Values", kIconSpreadsheet},
    Known{"ini", "Configuration Settings", kIconSettings},
    Known{"inf", "Setup Information", kIconSettings},
    Known{"exe", "Application", kIconProgram},
    Known{"com", "Application", kIconProgram},
    Known{"dll", "Application Extension", kIconLibrary},
    Known{"ocx", "Control Library", kIconLibrary},
    Known{"bat", "Batch File", kIconScript},
    Known{"cmd", "Command Script", kIconScript},
    Known{"sh", "Shell Script", kIconScript},
    Known{"bmp", "Bitmap Image", kIconImage},
    Known{"gif", "GIF Image", kIconImage},
    Known{"jpg", "JPEG Image", kIconImage},
    Known{"jpeg", "JPEG Image", kIconImage},
    Known{"png", "PNG Image", kIconImage},
    Known{"ico", "Icon", kIconImage},
    Known{"wav", "Wave Sound", kIconAudio},
    Known{"mid", "MIDI Sequence", kIconAudio},
    Known{"midi", "MIDI Sequence", kIconAudio},
    Known{"mp3", "MP3 Audio", kIconAudio},
    Known{"ogg", "Ogg Audio", kIconAudio},
    Known{"avi", "Video Clip", kIconVideo},
    Known{"mpg", "Movie Clip", kIconVideo},
    Known{"mp4", "MP4 Video", kIconVideo},
    Known{"zip", "Compressed Archive", kIconArchive},
    Known{"gz", "Compressed Archive", kIconArchive},
    Known{"tar", "Tape Archive", kIconArchive},
    Known{"htm", "HTML Document", kIconWebPage},
    Known{"html", "HTML Document", kIconWebPage},
    Known{"doc", "Document", kIconWordDocument},
    Known{"rtf", "Rich Text Document", kIconWordDocument},
    Known{"odt", "Text Document (OpenDocument)", kIconWordDocument},
    Known{"xls", "Spreadsheet", kIconSpreadsheet},
    Known{"ods", "Spreadsheet (OpenDocument)", kIconSpreadsheet},
    Known{"ppt", "Presentation", kIconPresentation},
    Known{"odp", "Presentation (OpenDocument)", kIconPresentation},
    Known{"ttf", "Outline Font", kIconFont},
    Known{"fon", "Font File", kIconFont},
    Known{"hlp", "Help File", kIconHelp},
    Known{"chm", "Compiled Help File", kIconHelp},
};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // tolower is undefined for negative values, which bytes above 0x7F would give where char
        // is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

FileType fileTypeOf(std::string_view fileName) {
    const size_t separator = fileName.find_last_of("\\/");
    // Folders are cut off first so that a dot in one, as in "v1.2\readme", is not taken for the
    // start of an extension.
    const std::string_view name =
        separator == std::string_view::npos ? fileName : fileName.substr(separator + 1);
    // The last dot counts, so "a.tar.gz" is looked up as "gz", and ".txt" is a text document
    // although nothing precedes its dot.
    const size_t dot = name.find_last_of('.');
    // "readme" and "readme." both end here.
    if (dot == std::string_view::npos || dot + 1 == name.size()) {
        return {"File", kIconDocument};
    }
    const std::string extension = lower(name.substr(dot + 1));
    for (const Known& k : kKnown) {
        if (k.extension == extension) {
            return {std::string(k.name), k.icon};
        }
    }
    // Starts again from the name because extension is already lowered.
    std::string upper(name.substr(dot + 1));
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return {upper + " File", kIconDocument};
}

} // namespace win::shell

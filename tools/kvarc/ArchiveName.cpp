/*
 * Splits an archive path by string search alone, without touching the disk. splitArchivePath
 * builds on folderPart and namePart, which cut behind the same last separator, so neither loses or
 * repeats a character.
 */
#include "tools/kvarc/ArchiveName.h"

namespace kvarc {

std::string folderPart(const std::string& path) {
    const size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? std::string("./") : path.substr(0, cut + 1);
}

std::string namePart(const std::string& path) {
    const size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

ArchiveName splitArchivePath(const std::string& path) {
    ArchiveName name;
    name.destination = folderPart(path);
    const std::string file = namePart(path);
    // The last dot counts: "x.tar.gz" gives the name "x.tar" and the extension ".gz".
    const size_t dot = file.find_last_of('.');
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : file.substr(dot);
    if (extension == ".kv") {
        name.outputFile = file.substr(0, dot);
        return name;
    }
    // Any other extension, or none, is given to the control as it stands.
    name.outputFile = file.substr(0, file.size() - extension.size());
    name.useExtension = true;
    name.extension = extension;
    return name;
}

} // namespace kvarc

#pragma once
// An archive path as the control names archives: folder (Destination), name without extension
// (OutPutFile), and the extension when it is not the built-in ".kv".

#include <string>

namespace kvarc {

struct ArchiveName {
    std::string destination;
    std::string outputFile;
    bool useExtension = false;
    std::string extension;
};

ArchiveName splitArchivePath(const std::string& path);

// The folder part of a path with its separator ("./" for a bare name), and the name part.
std::string folderPart(const std::string& path);
std::string namePart(const std::string& path);

} // namespace kvarc

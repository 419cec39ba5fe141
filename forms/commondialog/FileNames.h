#pragma once
// The text work of the file dialogs: the filter's "Description|patterns" pairs, the default
// extension as programs write it ("wav", ".wav", "*.Wav"), and the parts of a platform path
// ("C:\DATA\x.txt", "/home/ann/x.txt"; both separators count).

#include <string>
#include <string_view>
#include <vector>

namespace forms::commondialog {

struct FilterEntry {
    std::string description;
    std::string patterns; // "*.jpg;*.jpeg"
};

// "Text|*.txt|All|*.*" -> {Text, *.txt}, {All, *.*}. A description whose patterns are empty gets
// "*.*"; a last description without a "|" after it is dropped, as there is nothing to list.
std::vector<FilterEntry> parseFilter(std::string_view filter);

// The extension a default-extension setting names, without "*" or "." in front: "*.Wav" -> "Wav".
std::string defaultExtension(std::string_view setting);

// The part after the last separator ("x.txt"), and the part before it ("C:\DATA"; a root keeps
// its separator: "C:\", "/"). No separator: the whole text is the name, the folder is empty.
std::string namePart(std::string_view path);
std::string folderPart(std::string_view path);
// Whether a name has an extension ("x.txt", not "x" or ".profile").
bool hasExtension(std::string_view name);
// "\x", "/x" and "C:..." stand on their own; anything else is taken in the current folder.
bool isRooted(std::string_view path);
bool hasWildcards(std::string_view text);
// Drops "." steps and resolves ".." against the step before: "C:\DATA\Sub\.." -> "C:\DATA".
// ".." never climbs above a root; a path without one keeps its leading "..".
std::string collapsedPath(std::string_view path);

} // namespace forms::commondialog

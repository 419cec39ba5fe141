#pragma once
// From a face name as the components write it ("Arial", "MS Sans Serif") to a font file, through
// a substitution table for the classic faces (see FONTS.md) and then fontconfig.

#include <string>
#include <string_view>

namespace gdi {

struct FaceFile {
    std::string path;         // empty when nothing usable was found
    std::string family;       // the family fontconfig chose
    bool needsBold = false;   // the file is lighter than asked: embolden when rendering
    bool needsItalic = false; // the file is upright although italic was asked
};

// The family asked of fontconfig for a face name: the substitute of a classic face, else the
// name itself.
std::string substituteFamily(std::string_view face);

// The file for a face at a weight (100..900, 0 = normal) and slant. Results are remembered.
FaceFile resolveFace(std::string_view face, int weight, bool italic);

} // namespace gdi

/*
 * Finds a font file for a face name in two stages: a fixed table swaps classic names for free
 * families, then fontconfig picks the closest installed file. Lookups are remembered, failures
 * included, and a search without a path is repeated with the fallback family. The result also
 * tells the renderer which styles it has to synthesise.
 */
#include "platform/gdi/FontResolver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <map>
#include <tuple>

namespace gdi {

namespace {

// The search compares with a lowercased name, so a capital letter in face would never match.
struct Substitute {
    std::string_view face; // lower case
    std::string_view family;
};

// Metric-compatible faces where they exist, DejaVu Sans for the old bitmap dialog faces.
constexpr std::array kSubstitutes{
    Substitute{"arial", "Liberation Sans"},
    Substitute{"helvetica", "Liberation Sans"},
    Substitute{"times new roman", "Liberation Serif"},
    Substitute{"times", "Liberation Serif"},
    Substitute{"courier new", "Liberation Mono"},
    Substitute{"courier", "Liberation Mono"},
    Substitute{"ms sans serif", "DejaVu Sans"},
    Substitute{"microsoft sans serif", "DejaVu Sans"},
    Substitute{"ms shell dlg", "DejaVu Sans"},
    Substitute{"ms shell dlg 2", "DejaVu Sans"},
    Substitute{"system", "DejaVu Sans"},
    Substitute{"tahoma", "DejaVu Sans"},
    Substitute{"verdana", "DejaVu Sans"},
    Substitute{"ms serif", "DejaVu Serif"},
    Substitute{"fixedsys", "DejaVu Sans Mono"},
    Substitute{"terminal", "DejaVu Sans Mono"},
    Substitute{"lucida console", "DejaVu Sans Mono"},
};

constexpr std::string_view kFallbackFamily = "DejaVu Sans";

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string patternString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) {
        return {};
    }
    // The text belongs to the pattern, so it is copied before match destroys that pattern.
    return reinterpret_cast<const char*>(value);
}

FaceFile match(const std::string& family, int weight, bool italic) {
    FaceFile result;
    if (!FcInit()) {
        return result;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig has its own weight scale, on which 400 becomes 80 and 700 becomes 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &status);
    FcPatternDestroy(pattern);
    if (!found) {
        return result;
    }
    result.path = patternString(found, FC_FILE);
    result.family = patternString(found, FC_FAMILY);
    int foundWeight = FC_WEIGHT_REGULAR;
    int foundSlant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found, FC_WEIGHT, 0, &foundWeight);
    FcPatternGetInteger(found, FC_SLANT, 0, &foundSlant);
    // The match is the nearest font, not an exact one. Asking 700 and finding a regular file sets
    // needsBold; finding a demibold one does not, nor does asking 500.
    result.needsBold = weight >= 600 && foundWeight < FC_WEIGHT_DEMIBOLD;
    // An oblique file counts as slanted, so it is not slanted again.
    result.needsItalic = italic && foundSlant == FC_SLANT_ROMAN;
    FcPatternDestroy(found);
    return result;
}

} // namespace

std::string substituteFamily(std::string_view face) {
    std::string key = lower(face);
    for (const auto& s : kSubstitutes) {
        if (s.face == key) {
            return std::string(s.family);
        }
    }
    // An unlisted name passes through with its own spelling.
    return face.empty() ? std::string(kFallbackFamily) : std::string(face);
}

FaceFile resolveFace(std::string_view face, int weight, bool italic) {
    // Done before the key is built, so 0 and 400 share one entry.
    if (weight <= 0) {
        weight = 400;
    }
    static std::map<std::tuple<std::string, int, bool>, FaceFile> cache;
    auto key = std::make_tuple(lower(face), weight, italic);
    auto it = cache.find(key);
    if (it != cache.end()) {
        return it->second;
    }
    FaceFile file = match(substituteFamily(face), weight, italic);
    if (file.path.empty()) {
        file = match(std::string(kFallbackFamily), weight, italic);
    }
    cache.emplace(key, file);
    return file;
}

} // namespace gdi

#pragma once
// Open TrueType faces by (file, pixel size, synthetic style), kept for the life of the process.

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace gdi {

// The face, or null when the file cannot be opened. style is a TTF_STYLE_* mask.
TTF_Font* openFace(const std::string& path, int pixelSize, int style);

} // namespace gdi

#pragma once
// Image files through SDL_image: BMP/DIB, GIF, JPEG, PNG and ICO in; PNG and JPEG out.

#include "platform/gdi/Pixmap.h"

#include <cstddef>
#include <memory>
#include <string>

namespace gdi {

struct DecodedImage {
    std::shared_ptr<Pixmap> pixels; // null when the data is not a picture this can read
    bool icon = false;              // the data was an icon file
    bool hasAlpha = false;          // some pixel is not fully opaque
};

DecodedImage decodeImageFile(const std::string& path);
DecodedImage decodeImage(const void* data, size_t size);

bool savePng(const Pixmap& pixmap, const std::string& path);
bool saveJpeg(const Pixmap& pixmap, const std::string& path, int quality);

} // namespace gdi

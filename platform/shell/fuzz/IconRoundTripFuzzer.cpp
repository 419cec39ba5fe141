// Writes the input's bytes as the pictures of an icon library and reads the library back: every
// picture must come back pixel for pixel (fully transparent pixels compare equal whatever their
// colour bits, since a mask-only picture keeps none).
#include "platform/shell/IconFile.h"
#include "platform/shell/IconLibraryWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace win::shell;

bool samePixel(uint32_t a, uint32_t b) {
    return a == b || ((a >> 24) == 0 && (b >> 24) == 0);
}

// Takes pictures from the front of the data: a side byte (1..64), then side * side pixels.
std::vector<IconImage> picturesFrom(const uint8_t* data, size_t size) {
    std::vector<IconImage> pictures;
    size_t at = 0;
    while (at < size && pictures.size() < 8) {
        const int side = data[at++] % 64 + 1;
        IconImage image{side, side, std::vector<uint32_t>(static_cast<size_t>(side) * side)};
        for (uint32_t& p : image.argb) {
            for (int i = 0; i < 4 && at < size; ++i) {
                p = p << 8 | data[at++];
            }
        }
        pictures.push_back(std::move(image));
    }
    return pictures;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<IconImage> pictures = picturesFrom(data, size);
    std::vector<LibraryIcon> icons;
    for (const IconImage& image : pictures) {
        icons.push_back({{encodeIconDib(image)}});
    }
    const IconFile file(writeIconLibrary(icons));
    if (file.count() != pictures.size()) {
        std::abort();
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto back = file.picture(i, pictures[i].width);
        if (!back || back->width != pictures[i].width) {
            std::abort();
        }
        for (size_t p = 0; p < back->argb.size(); ++p) {
            if (!samePixel(back->argb[p], pictures[i].argb[p])) {
                std::abort();
            }
        }
    }
    return 0;
}

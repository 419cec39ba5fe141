// The control's picture: a small archive box, the only thing it draws. The icon is made for one
// paint and destroyed before the paint returns.

#include "archive/control/TresselPro.h"
#include "platform/gdi/Icon.h"

#include <array>

namespace archive {

namespace {

constexpr int kIconSize = 16;
constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kEdge = 0xFF5A3A1E;  // dark brown outline
constexpr uint32_t kBox = 0xFFB0793E;   // cardboard
constexpr uint32_t kBand = 0xFF7A4F26;  // the strap across the lid
constexpr uint32_t kLabel = 0xFFF4EED8; // the label on the front

uint32_t pixelAt(int x, int y) {
    if (x < 1 || x > 14 || y < 3 || y > 14) {
        return kClear;
    }
    if (x == 1 || x == 14 || y == 3 || y == 14) {
        return kEdge;
    }
    if (y == 6) {
        return kBand;
    }
    if (x >= 5 && x <= 10 && y >= 9 && y <= 11) {
        return kLabel;
    }
    return kBox;
}

} // namespace

void TresselPro::paint(win::HDC dc, const win::RECT& bounds) {
    std::array<uint32_t, kIconSize * kIconSize> pixels{};
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            pixels[static_cast<size_t>(y * kIconSize + x)] = pixelAt(x, y);
        }
    }
    const win::HICON icon = win::CreateIconFromRGBA(kIconSize, kIconSize, pixels.data());
    if (!icon) {
        return;
    }
    win::DrawIconEx(dc, bounds.left, bounds.top, icon, kIconSize, kIconSize, 0, {}, win::DI_NORMAL);
    win::DestroyIcon(icon);
}

} // namespace archive

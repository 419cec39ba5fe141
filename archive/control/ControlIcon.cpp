// The control's picture: a small archive box, the only thing it draws. The icon is made for one
// paint and destroyed before the paint returns.
//
// The module does not load the drawing library itself: a host that paints controls has it
// loaded already, and a command-line host, which never paints, starts much faster without it
// (the drawing library brings the whole windowing stack). So the three calls are weak
// references, bound to the host's copy when there is one.

#include "archive/control/TresselPro.h"
#include "platform/gdi/Icon.h"

#include <array>

namespace win {
HICON CreateIconFromRGBA(int width, int height, const uint32_t* argb) __attribute__((weak));
BOOL DestroyIcon(HICON icon) __attribute__((weak));
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HGDIOBJ brush,
                UINT flags) __attribute__((weak));
} // namespace win

namespace archive {

namespace {

constexpr int kIconSize = 16;
constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kEdge = 0xFF5A3A1E;  // dark brown outline
constexpr uint32_t kBox = 0xFFB0793E;   // cardboard
constexpr uint32_t kBand = 0xFF7A4F26;  // the strap across the lid
constexpr uint32_t kLabel = 0xFFF4EED8; // the label on the front

// Whether a weak reference found its function.
template <class Function> bool bound(Function* function) {
    return function != nullptr;
}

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
    if (!bound(&win::CreateIconFromRGBA) || !bound(&win::DrawIconEx) || !bound(&win::DestroyIcon)) {
        return;
    }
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

// The module does not load the drawing library itself: a host that shows controls at design time
// has it loaded already, and a command-line host, which never paints, starts several times faster
// without it (the drawing library brings the whole windowing stack). So the drawing calls are
// weak references, bound to the host's copy when there is one; without one there is no picture.

#include "parser/control/DesignPicture.h"

#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace win {
HGDIOBJ CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    __attribute__((weak));
BOOL DeleteObject(HGDIOBJ object) __attribute__((weak));
HDC CreateCompatibleDC(HDC hdc) __attribute__((weak));
BOOL DeleteDC(HDC hdc) __attribute__((weak));
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) __attribute__((weak));
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
    __attribute__((weak));
} // namespace win

namespace parser {

namespace {

// Whether the weak references found the drawing library.
bool drawingLoaded() {
    return &win::CreateBitmap != nullptr && &win::DeleteObject != nullptr &&
           &win::CreateCompatibleDC != nullptr && &win::DeleteDC != nullptr &&
           &win::SelectObject != nullptr && &win::BitBlt != nullptr;
}

// A sheet of delimited records: rows of fields with quote marks, on the button face.
constexpr std::array<const char*, DesignPicture::HEIGHT> ART = {
    "........................", //
    ".KKKKKKKKKKKKKKKKKKKK...", //
    ".KWWWWWWWWWWWWWWWWWWKG..", //
    ".KWBBBBWGWBBBWGWBBBWKG..", //
    ".KWWWWWWGWWWWWGWWWWWKG..", //
    ".KWGGGGGGGGGGGGGGGGWKG..", //
    ".KWWWWWWGWWWWWGWWWWWKG..", //
    ".KWKKKWWGWRWRWGWKKWWKG..", //
    ".KWWWWWWGWWWWWGWWWWWKG..", //
    ".KWGGGGGGGGGGGGGGGGWKG..", //
    ".KWWWWWWGWWWWWGWWWWWKG..", //
    ".KWKKWWWGWKKKWGWRWRWKG..", //
    ".KWWWWWWGWWWWWGWWWWWKG..", //
    ".KWGGGGGGGGGGGGGGGGWKG..", //
    ".KWWWWWWGWWWWWGWWWWWKG..", //
    ".KWKKKKWGWKKWWGWKKKWKG..", //
    ".KWWWWWWGWWWWWGWWWWWKG..", //
    ".KWGGGGGGGGGGGGGGGGWKG..", //
    ".KWWWWWWGWWWWWGWWWWWKG..", //
    ".KWRWRWWGWKKKWGWKKWWKG..", //
    ".KWWWWWWWWWWWWWWWWWWKG..", //
    ".KKKKKKKKKKKKKKKKKKKKG..", //
    "..GGGGGGGGGGGGGGGGGGGG..", //
    "........................", //
};

win::COLORREF colourOf(char c) {
    switch (c) {
    case 'K':
        return win::RGB(0, 0, 0);
    case 'W':
        return win::RGB(255, 255, 255);
    case 'G':
        return win::RGB(128, 128, 128);
    case 'B':
        return win::RGB(0, 0, 128);
    case 'R':
        return win::RGB(128, 0, 0);
    default:
        return win::RGB(192, 192, 192);
    }
}

} // namespace

win::COLORREF DesignPicture::pixel(int x, int y) {
    return colourOf(ART[y][x]);
}

DesignPicture::DesignPicture() {
    if (!drawingLoaded()) {
        return;
    }
    // 32 bits per pixel: blue, green, red, unused; rows from the top.
    std::array<uint8_t, WIDTH * HEIGHT * 4> bits{};
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const win::COLORREF c = pixel(x, y);
            uint8_t* p = &bits[static_cast<size_t>((y * WIDTH + x) * 4)];
            p[0] = win::GetBValue(c);
            p[1] = win::GetGValue(c);
            p[2] = win::GetRValue(c);
        }
    }
    bitmap_ = win::CreateBitmap(WIDTH, HEIGHT, 1, 32, bits.data());
}

DesignPicture::~DesignPicture() {
    if (bitmap_) {
        win::DeleteObject(bitmap_);
    }
}

void DesignPicture::draw(win::HDC dc, const win::RECT& bounds) const {
    const int width = std::min(WIDTH, bounds.width());
    const int height = std::min(HEIGHT, bounds.height());
    if (!bitmap_ || width <= 0 || height <= 0) {
        return;
    }
    win::HDC source = win::CreateCompatibleDC(dc);
    if (!source) {
        return;
    }
    win::HGDIOBJ previous = win::SelectObject(source, bitmap_);
    win::BitBlt(dc, bounds.left, bounds.top, width, height, source, 0, 0, win::SRCCOPY);
    win::SelectObject(source, previous);
    win::DeleteDC(source);
}

} // namespace parser

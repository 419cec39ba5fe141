// The object calls: creation, deletion, stock objects and object descriptions.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"

#include <cstring>

namespace {

// One row of CreateBitmap's bits into pixels; rows are padded to an even number of bytes.
void decodeRow(const uint8_t* src, int bitsPerPixel, uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x) {
        switch (bitsPerPixel) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 with mask 0x20.
            dst[x] = (src[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
            break;
        case 24: {
            const uint8_t* p = src + x * 3;
            // Bytes 0x10, 0x20, 0x30 become 0xFF302010.
            dst[x] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
            break;
        }
        // Only 32 bits gets here, since CreateBitmap checks decodableDepth first. The fourth byte
        // is dropped and the pixel made opaque, even when that byte is 0.
        default: {
            const uint8_t* p = src + x * 4;
            dst[x] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
            break;
        }
        }
    }
}

// Must stay in step with decodeRow: a depth accepted here without a case there would be read as
// four bytes per pixel.
bool decodableDepth(win::UINT bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

} // namespace

namespace win {

HGDIOBJ CreatePen(int style, int width, COLORREF color) {
    // An unknown style falls back to a solid pen instead of failing the call.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) {
        style = PS_SOLID;
    }
    // Widths of 0 and below become one pixel. The mask keeps the three colour bytes and drops
    // whatever the top byte held.
    return gdi::addObject(gdi::Pen{style, width < 1 ? 1 : width, color & 0xFFFFFF});
}

HGDIOBJ CreatePenIndirect(const LOGPEN* pen) {
    if (!pen) {
        return {};
    }
    // LOGPEN stores the width as a point, of which only x counts.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HGDIOBJ CreateSolidBrush(COLORREF color) {
    // sysColorIndex keeps its default of -1, so this brush does not follow the colour scheme.
    return gdi::addObject(gdi::Brush{BS_SOLID, color & 0xFFFFFF});
}

HGDIOBJ CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) {
        return {};
    }
    // Every style other than BS_NULL, hatches and patterns included, becomes a solid brush in
    // lbColor.
    UINT style = brush->lbStyle == BS_NULL ? BS_NULL : BS_SOLID;
    return gdi::addObject(gdi::Brush{style, brush->lbColor & 0xFFFFFF});
}

HGDIOBJ CreateFontIndirectA(const LOGFONTA* font) {
    if (!font) {
        return {};
    }
    gdi::FontObject object;
    object.logFont = *font;
    // The caller's array may be filled to its last byte, so the terminator is forced on the copy
    // before anything reads it as a string.
    object.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return gdi::addObject(object);
}

HGDIOBJ CreateFontA(int height, int width, int escapement, int orientation, int weight,
                    DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                    DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                    const char* faceName) {
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // The flags are tested, not cast: a cast to a byte would turn 256 into 0.
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<uint8_t>(charSet);
    lf.lfOutPrecision = static_cast<uint8_t>(outPrecision);
    lf.lfClipPrecision = static_cast<uint8_t>(clipPrecision);
    lf.lfQuality = static_cast<uint8_t>(quality);
    lf.lfPitchAndFamily = static_cast<uint8_t>(pitchAndFamily);
    if (faceName) {
        // strncpy adds no terminator when the name is too long; CreateFontIndirectA writes the one
        // in the last byte.
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    }
    return CreateFontIndirectA(&lf);
}

HGDIOBJ CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (!gdi::Pixmap::sizeAllowed(width, height) || planes != 1 || bitsPerPixel < 1 ||
        bitsPerPixel > 32) {
        return {};
    }
    auto pixels = std::make_shared<gdi::Pixmap>(width, height);
    if (bits && decodableDepth(bitsPerPixel)) {
        // Rounds the row up to whole 16-bit words: 10 pixels at 1 bit take 2 bytes, and 3 pixels
        // at 24 bits take 10 bytes, of which 9 are used.
        size_t stride = ((static_cast<size_t>(width) * bitsPerPixel + 15) / 16) * 2;
        const auto* src = static_cast<const uint8_t*>(bits);
        for (int y = 0; y < height; ++y) {
            decodeRow(src + stride * static_cast<size_t>(y), static_cast<int>(bitsPerPixel),
                      pixels->row(y), width);
        }
    }
    // Records the depth asked for, although the pixels are held as 32-bit values; GetObjectA
    // reports this number.
    return gdi::addObject(gdi::Bitmap{std::move(pixels), static_cast<int>(bitsPerPixel), 1});
}

HGDIOBJ CreateCompatibleBitmap(HDC hdc, int width, int height) {
    // The context is only checked for being live; its own format does not affect the bitmap.
    if (!gdi::lookupDC(hdc)) {
        return {};
    }
    // A zero side gives a 1 x 1 one-bit bitmap, not a failure.
    if (width == 0 || height == 0) {
        return CreateBitmap(1, 1, 1, 1, nullptr);
    }
    return CreateBitmap(width, height, 1, 32, nullptr);
}

HGDIOBJ CreateRectRgn(int left, int top, int right, int bottom) {
    // Sorts the corners, so (10, 10, 0, 0) makes the same region as (0, 0, 10, 10).
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right),
           std::max(top, bottom)};
    return gdi::addObject(gdi::Region{gdi::ClipRegion(r)});
}

BOOL DeleteObject(HGDIOBJ object) {
    auto entry = gdi::lookupObject(object);
    if (!entry) {
        return 0;
    }
    // Deleting a permanent object reports success but leaves its handle working, so callers need
    // not tell stock objects from their own.
    if (!entry->permanent) {
        gdi::removeObject(object);
    }
    return 1;
}

HGDIOBJ GetStockObject(int index) {
    return gdi::stockObject(index);
}

DWORD GetObjectType(HGDIOBJ object) {
    auto entry = gdi::lookupObject(object);
    if (!entry) {
        return 0;
    }
    // The order must match the alternatives of ObjectData, because the variant's index picks the
    // entry: a Brush is index 1 and gives OBJ_BRUSH.
    static constexpr DWORD kTypes[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION};
    return kTypes[entry->data.index()];
}

} // namespace win

namespace {

// The size is checked before copying, so a buffer that is too short is left untouched, not partly
// filled. T must be a plain structure, as it is copied byte by byte.
template <class T> int copyOut(const T& value, int size, void* buffer) {
    if (!buffer) {
        return static_cast<int>(sizeof(T));
    }
    if (size < static_cast<int>(sizeof(T))) {
        return 0;
    }
    std::memcpy(buffer, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

// Visitor for GetObjectA with one overload for each alternative of ObjectData; a new alternative
// without its overload does not compile.
struct Describe {
    int size;
    void* buffer;

    int operator()(const gdi::Pen& p) const {
        win::LOGPEN lp{static_cast<win::UINT>(p.style), {p.width, 0}, p.color};
        return copyOut(lp, size, buffer);
    }
    int operator()(const gdi::Brush& b) const {
        // Uses colour() and not the color field, so a system colour brush reports the colour in
        // force.
        return copyOut(win::LOGBRUSH{b.style, b.colour(), 0}, size, buffer);
    }
    int operator()(const gdi::FontObject& f) const { return copyOut(f.effective(), size, buffer); }
    int operator()(const gdi::Bitmap& b) const {
        win::BITMAP bm;
        bm.bmWidth = b.pixels->width();
        bm.bmHeight = b.pixels->height();
        bm.bmBitsPixel = static_cast<uint16_t>(b.bitsPixel);
        bm.bmPlanes = static_cast<uint16_t>(b.planes);
        // The same rounding as the stride in CreateBitmap: 10 pixels give 2 bytes at 1 bit and 40
        // bytes at 32 bits.
        bm.bmWidthBytes = ((bm.bmWidth * b.bitsPixel + 15) / 16) * 2;
        return copyOut(bm, size, buffer);
    }
    // Regions have no structure to fill, so even a live handle gives 0.
    int operator()(const gdi::Region&) const { return 0; }
};

} // namespace

namespace win {

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
    auto entry = gdi::lookupObject(object);
    if (!entry) {
        return 0;
    }
    return std::visit(Describe{size, buffer}, entry->data);
}

} // namespace win

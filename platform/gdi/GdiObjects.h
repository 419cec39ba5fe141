#pragma once
// The drawing objects behind HGDIOBJ: pens, brushes, fonts, bitmaps and regions share one
// handle table. A device context holds the objects it has selected by reference, so deleting a
// handle that is still selected leaves the context drawing with a valid object.

#include "platform/gdi/ClipRegion.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/Pixmap.h"

#include <memory>
#include <variant>

namespace gdi {

class Font;

struct Pen {
    int style = win::PS_SOLID;
    int width = 1;
    win::COLORREF color = 0;
};

struct Brush {
    win::UINT style = win::BS_SOLID;
    win::COLORREF color = 0;
    int sysColorIndex = -1; // system colour brushes follow the scheme in force
    bool hollow() const { return style == win::BS_NULL; }
    win::COLORREF colour() const;
};

struct FontObject {
    win::LOGFONTA logFont;
    double stockPoints = 0; // stock fonts are sized in points, so they follow the display scale
    // The LOGFONTA with the height in force (stock fonts at the current scale).
    win::LOGFONTA effective() const;
    // The font to draw with; remembered until the effective height changes.
    std::shared_ptr<Font> font() const;

private:
    mutable std::shared_ptr<Font> resolved_;
    mutable win::LONG resolvedHeight_ = 0;
};

struct Bitmap {
    std::shared_ptr<Pixmap> pixels;
    int bitsPixel = 32;
    int planes = 1;
};

struct Region {
    ClipRegion area;
};

using ObjectData = std::variant<Pen, Brush, FontObject, Bitmap, Region>;

struct GdiObject {
    ObjectData data;
    bool permanent = false; // stock and system-colour objects survive DeleteObject
};

std::shared_ptr<GdiObject> lookupObject(win::HGDIOBJ handle);
win::HGDIOBJ addObject(ObjectData data);
bool removeObject(win::HGDIOBJ handle);
size_t liveObjectCount();
win::HGDIOBJ stockObject(int index);

template <class T> const T* objectAs(const std::shared_ptr<GdiObject>& object) {
    return object ? std::get_if<T>(&object->data) : nullptr;
}

// The permanent brush of a system colour index (0..30).
win::HGDIOBJ sysColorBrush(int index);
// The 1 x 1 bitmap a new memory device context starts with.
win::HGDIOBJ defaultBitmap();
// The colour a brush handle paints: a live solid brush, or a system colour index + 1 in place of
// a handle. False for hollow brushes and stale handles.
bool brushColour(win::HGDIOBJ brush, win::COLORREF* colour);

// Bitmaps for the rest of the platform (pictures, window surfaces, the clipboard).
std::shared_ptr<Pixmap> bitmapPixels(win::HGDIOBJ bitmap);
win::HGDIOBJ createBitmapFromPixmap(std::shared_ptr<Pixmap> pixels);

} // namespace gdi

namespace win {

HGDIOBJ CreatePen(int style, int width, COLORREF color);
HGDIOBJ CreatePenIndirect(const LOGPEN* pen);
HGDIOBJ CreateSolidBrush(COLORREF color);
HGDIOBJ CreateBrushIndirect(const LOGBRUSH* brush);
HGDIOBJ CreateFontIndirectA(const LOGFONTA* font);
HGDIOBJ CreateFontA(int height, int width, int escapement, int orientation, int weight,
                    DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                    DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                    const char* faceName);
// bits (optional) holds rows of the given depth, each padded to an even byte count: 1 bit per
// pixel (set = white), 24 (blue, green, red) or 32 (blue, green, red, unused). Depths other than
// 1, 24 and 32 are stored as 32-bit colour and ignore bits.
HGDIOBJ CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HGDIOBJ CreateCompatibleBitmap(HDC hdc, int width, int height);
HGDIOBJ CreateRectRgn(int left, int top, int right, int bottom);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
// Fills BITMAP, LOGPEN, LOGBRUSH or LOGFONTA by the object's kind; returns the bytes written, or
// the size needed when buffer is null; 0 for a stale handle or a buffer that is too small.
int GetObjectA(HGDIOBJ object, int size, void* buffer);
DWORD GetObjectType(HGDIOBJ object);

} // namespace win

// DrawIconEx and DrawIcon.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/IconStore.h"
#include "platform/gdi/ImageOps.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/Screen.h"

namespace win {

// Looks up both handles before any drawing, so a stale one fails with the target untouched. Only
// the origin goes through toTarget; w and h are used as pixel sizes unchanged.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HGDIOBJ brush,
                UINT flags) {
    static_cast<void>(step); // icons here have one frame
    auto dc = gdi::lookupDC(hdc);
    auto pixels = gdi::iconPixels(icon);
    if (!dc || !pixels || cx < 0 || cy < 0) {
        return 0;
    }
    // Each side falls back separately: a 16 x 16 icon drawn with cx 48, cy 0 and no DI_DEFAULTSIZE
    // comes out 48 x 16.
    int fallbackW = (flags & DI_DEFAULTSIZE) ? largeIconSize() : pixels->width();
    int fallbackH = (flags & DI_DEFAULTSIZE) ? largeIconSize() : pixels->height();
    int w = cx ? cx : fallbackW;
    int h = cy ? cy : fallbackH;
    if (!gdi::Pixmap::sizeAllowed(w, h)) {
        return 0;
    }
    // image points either at the table's pixmap or at this local copy, so scaled has to stay in
    // scope until the drawing is done.
    gdi::Pixmap scaled;
    const gdi::Pixmap* image = pixels.get();
    if (w != pixels->width() || h != pixels->height()) {
        scaled = gdi::scaleImage(*pixels, w, h);
        image = &scaled;
    }
    gdi::Canvas canvas = dc->canvas();
    POINT p = dc->toTarget(x, y);
    RECT box{p.x, p.y, p.x + w, p.y + h};
    COLORREF back = 0;
    // A brush that brushColour rejects leaves the background as it is, and the icon is still
    // drawn.
    if (brush && gdi::brushColour(brush, &back)) {
        gdi::fillRect(canvas, box, gdi::toPixel(back));
    }
    // DI_NORMAL is both bits (1 | 2 = 3), so the masking keeps DI_COMPAT and DI_DEFAULTSIZE from
    // affecting the choice.
    switch (flags & DI_NORMAL) {
    case DI_NORMAL:
        gdi::blendImage(canvas, p.x, p.y, *image, box);
        break;
    case DI_MASK:
        // The mask ANDed in: covered pixels go black, the rest stay.
        gdi::paintShape(canvas, p.x, p.y, *image, gdi::Shape::Covered, gdi::kOpaque, box);
        break;
    case DI_IMAGE: {
        // The colour plane alone: the image on black.
        gdi::fillRect(canvas, box, gdi::kOpaque);
        gdi::blendImage(canvas, p.x, p.y, *image, box);
        break;
    }
    default:
        return 0;
    }
    return 1;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, HGDIOBJ{}, DI_NORMAL | DI_DEFAULTSIZE);
}

} // namespace win

// DrawStateA: images and text in normal, disabled, mono and union states.
//
// The disabled state embosses the image's shape: the shape in the 3-D highlight colour one pixel
// down and right, then in the 3-D shadow colour in place, so it reads as engraved into the
// surface. The shape is the image's darker covered pixels (see ImageOps.h).

#include "platform/gdi/Dc.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/IconStore.h"
#include "platform/gdi/ImageOps.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/SysColor.h"
#include "platform/gdi/Text.h"

namespace {

using namespace win;

// Gives null for types other than icon and bitmap, which makes the caller fail.
std::shared_ptr<const gdi::Pixmap> imageOf(UINT type, LPARAM data) {
    uint32_t handle = static_cast<uint32_t>(data);
    if (type == DST_ICON) {
        return gdi::iconPixels(HICON{handle});
    }
    if (type == DST_BITMAP) {
        return gdi::bitmapPixels(HGDIOBJ{handle});
    }
    return nullptr;
}

BOOL drawImage(HDC hdc, HGDIOBJ brush, const gdi::Pixmap& image, int x, int y, int cx, int cy,
               UINT flags) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    gdi::Canvas canvas = dc->canvas();
    POINT p = dc->toTarget(x, y);
    // Each extent falls back on its own: a 16 by 16 image with cx 0 and cy 8 gets a box 16 wide
    // and 8 high.
    RECT box{p.x, p.y, p.x + (cx ? cx : image.width()), p.y + (cy ? cy : image.height())};
    auto shape = [&](int dx, int dy, COLORREF colour, bool everyOther) {
        // The box moves with the shape, so the image sits in it the same way in the offset copy.
        RECT moved{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
        gdi::paintShape(canvas, p.x + dx, p.y + dy, image, gdi::Shape::Drawn, gdi::toPixel(colour),
                        moved, everyOther);
    };
    // Disabled wins over mono, and mono over union, when several state flags are set.
    if (flags & DSS_DISABLED) {
        shape(1, 1, GetSysColor(COLOR_3DHILIGHT), false);
        // Painted second, so the shadow covers the highlight where the two overlap.
        shape(0, 0, GetSysColor(COLOR_3DSHADOW), false);
    } else if (flags & DSS_MONO) {
        COLORREF colour = 0;
        // A brush that yields no colour falls back to the context's text colour.
        if (!gdi::brushColour(brush, &colour)) {
            colour = dc->state().textColor;
        }
        shape(0, 0, colour, false);
    } else {
        gdi::blendImage(canvas, p.x, p.y, image, box);
        // Union starts from the normal image and lays the highlight colour over it; this is the
        // one pass with everyOther set.
        if (flags & DSS_UNION) {
            shape(0, 0, GetSysColor(COLOR_HIGHLIGHT), true);
        }
    }
    return 1;
}

BOOL drawText(HDC hdc, const char* text, WPARAM length, int x, int y, int cx, int cy, UINT flags) {
    // DST_TEXT shows ampersands as they are, while DST_PREFIXTEXT lets them mark mnemonics.
    // Without clipping, text may run past a given cx and cy.
    UINT format = DT_SINGLELINE | DT_NOCLIP | ((flags & 0xF) == DST_TEXT ? DT_NOPREFIX : 0);
    int n = length ? static_cast<int>(length) : -1;
    RECT r{x, y, x + cx, y + cy};
    // One zero extent is enough to measure, and measuring replaces both: cx 50 with cy 0 loses the
    // 50.
    if (cx == 0 || cy == 0) {
        DrawTextA(hdc, text, n, &r, format | DT_CALCRECT);
    }
    // In opaque mode the second pass would paint its background over the highlight copy.
    int mode = SetBkMode(hdc, TRANSPARENT);
    COLORREF previous = GetTextColor(hdc);
    if (flags & DSS_DISABLED) {
        RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextA(hdc, text, n, &shifted, format);
        // This colour stays set for the shared draw below, which puts the shadow copy over the
        // highlight.
        SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
    }
    int drawn = DrawTextA(hdc, text, n, &r, format);
    // The text colour and background mode belong to the caller's context, so both are put back.
    SetTextColor(hdc, previous);
    SetBkMode(hdc, mode);
    return drawn > 0 || !text || !*text ? 1 : 0;
}

} // namespace

namespace win {

BOOL DrawStateA(HDC hdc, HGDIOBJ brush, const void* func, LPARAM data, WPARAM wdata, int x, int y,
                int cx, int cy, UINT flags) {
    static_cast<void>(wdata);
    UINT type = flags & 0xF;
    auto image = imageOf(type, data);
    // A callback is refused, as are negative sizes; zero passes and selects the image's own size.
    if (func || !image || cx < 0 || cy < 0) {
        return 0;
    }
    return drawImage(hdc, brush, *image, x, y, cx, cy, flags);
}

BOOL DrawStateA(HDC hdc, HGDIOBJ brush, const void* func, const char* text, WPARAM wdata, int x,
                int y, int cx, int cy, UINT flags) {
    static_cast<void>(brush);
    UINT type = flags & 0xF;
    // The context is checked here because drawText changes its colours and mode without looking at
    // whether it exists.
    if (func || !text || (type != DST_TEXT && type != DST_PREFIXTEXT) || !gdi::lookupDC(hdc)) {
        return 0;
    }
    return drawText(hdc, text, wdata, x, y, cx, cy, flags);
}

} // namespace win

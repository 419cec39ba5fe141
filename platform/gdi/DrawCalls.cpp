// Raster drawing calls: logical coordinates through the context onto the rasterizer.

#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Raster.h"

#include <algorithm>

namespace {

using gdi::DeviceContext;
using gdi::toPixel;

// Puts the edges in order: {10, 5, 2, 8} becomes {2, 5, 10, 8}.
win::RECT normalized(win::RECT r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

gdi::LineStyle penStyle(const DeviceContext& dc) {
    const gdi::Pen& pen = dc.pen();
    const auto& s = dc.state();
    gdi::LineStyle style;
    style.pixel = toPixel(pen.color);
    style.rop2 = s.rop2;
    style.penStyle = pen.style;
    style.width = pen.width;
    // Gaps in a broken line take the background colour in opaque mode only; otherwise the target
    // shows through.
    style.fillGaps = s.bkMode == win::OPAQUE;
    style.gapPixel = toPixel(s.bkColor);
    return style;
}

// The outline of a box of target coordinates with the context's pen.
void outline(DeviceContext& dc, const gdi::Canvas& canvas, const win::RECT& box) {
    const gdi::Pen& pen = dc.pen();
    gdi::LineStyle style = penStyle(dc);
    // Broken styles of width 1 or less go on to the line drawing below; wider ones are drawn as
    // solid bands.
    if (pen.width > 1 || pen.style == win::PS_SOLID || pen.style == win::PS_INSIDEFRAME) {
        // Solid frames as four bands, inside the box for inside-frame pens, centred otherwise.
        int w = std::min({pen.width, box.right - box.left, box.bottom - box.top});
        // A centred pen of width 3 grows the box by 1, so an edge spanning 10 to 20 gets bands at
        // 9 to 12 and 18 to 21. An even width puts its extra pixel inside.
        int grow = pen.style == win::PS_INSIDEFRAME ? 0 : (pen.width - 1) / 2;
        win::RECT o{box.left - grow, box.top - grow, box.right + grow, box.bottom + grow};
        // The side bands start below the top band and stop above the bottom one, so they leave the
        // corners alone; a mixing rop2 would show a second pass there.
        for (const win::RECT& band : {win::RECT{o.left, o.top, o.right, o.top + w},
                                      win::RECT{o.left, o.bottom - w, o.right, o.bottom},
                                      win::RECT{o.left, o.top + w, o.left + w, o.bottom - w},
                                      win::RECT{o.right - w, o.top + w, o.right, o.bottom - w}}) {
            gdi::fillRectRop2(canvas, band, style.pixel, style.rop2);
        }
        return;
    }
    // Right and bottom are exclusive, hence the - 1. The first corner is repeated to close the
    // loop.
    win::POINT corners[] = {{box.left, box.top},
                            {box.right - 1, box.top},
                            {box.right - 1, box.bottom - 1},
                            {box.left, box.bottom - 1},
                            {box.left, box.top}};
    for (int i = 0; i < 4; ++i) {
        gdi::drawLine(canvas, corners[i], corners[i + 1], style);
    }
}

uint32_t patternOf(const DeviceContext& dc) {
    const gdi::Brush& brush = dc.brush();
    // The raster operation needs a pattern pixel even from a hollow brush, which has no colour to
    // give.
    return brush.hollow() ? gdi::kOpaque : toPixel(brush.colour());
}

// The result holds a raw pixmap pointer. The caller's keep owns the source context, so it must
// stay in scope until the blit is done.
gdi::BlitSource sourceOf(win::HDC source, int sx, int sy, int sw, int sh,
                         std::shared_ptr<DeviceContext>& keep) {
    keep = gdi::lookupDC(source);
    if (!keep) {
        // An unknown source handle is not yet an error: operations that ignore the source can go
        // on with an empty one.
        return {};
    }
    // The source point goes through the source context's own origins. The size needs no mapping
    // because the origins only shift.
    win::POINT p = keep->toTarget(sx, sy);
    return {keep->target(), p.x, p.y, sw, sh};
}

} // namespace

namespace win {

int FillRect(HDC hdc, const RECT* rect, HGDIOBJ brush) {
    auto dc = gdi::lookupDC(hdc);
    COLORREF colour = 0;
    if (!dc || !rect || !gdi::brushColour(brush, &colour)) {
        return 0;
    }
    // Unlike FrameRect, this accepts a reversed rectangle and fills it.
    gdi::fillRect(dc->canvas(), normalized(dc->toTarget(*rect)), toPixel(colour));
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HGDIOBJ brush) {
    auto dc = gdi::lookupDC(hdc);
    COLORREF colour = 0;
    if (!dc || !rect || !gdi::brushColour(brush, &colour)) {
        return 0;
    }
    RECT r = dc->toTarget(*rect);
    // An empty or reversed rectangle succeeds with nothing drawn.
    if (r.right <= r.left || r.bottom <= r.top) {
        return 1;
    }
    gdi::Canvas canvas = dc->canvas();
    uint32_t p = toPixel(colour);
    // For {10, 10, 20, 15} the strips are rows 10 and 14 and columns 10 and 19. The corners are
    // filled twice, which does no harm with a plain fill.
    gdi::fillRect(canvas, {r.left, r.top, r.right, r.top + 1}, p);
    gdi::fillRect(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, p);
    gdi::fillRect(canvas, {r.left, r.top, r.left + 1, r.bottom}, p);
    gdi::fillRect(canvas, {r.right - 1, r.top, r.right, r.bottom}, p);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc || !rect) {
        return 0;
    }
    // R2_NOT works on the target pixel alone, so the colour passed is irrelevant and a second call
    // restores the picture.
    gdi::fillRectRop2(dc->canvas(), normalized(dc->toTarget(*rect)), 0, R2_NOT);
    return 1;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc || !rect) {
        return 0;
    }
    RECT r = normalized(dc->toTarget(*rect));
    gdi::Canvas canvas = dc->canvas();
    // Every other pixel of the edge inverted, so drawing twice restores the picture.
    auto dot = [&](int x, int y) {
        // The parity is taken from target coordinates, so the dots keep to one grid wherever the
        // rectangle starts.
        if ((x + y) % 2 == 0) {
            gdi::plot(canvas, x, y, 0xFFFFFFFFu, R2_XORPEN);
        }
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high both edges are the same row, and a second XOR would erase
        // the first.
        if (r.bottom - 1 > r.top) {
            dot(x, r.bottom - 1);
        }
    }
    // The corner rows were done above, so the sides leave them out for the same reason. The check
    // on the right edge covers a width of one pixel.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) {
            dot(r.right - 1, y);
        }
    }
    return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    RECT box = normalized(dc->toTarget(RECT{left, top, right, bottom}));
    gdi::Canvas canvas = dc->canvas();
    bool hasPen = dc->pen().style != PS_NULL;
    const gdi::Brush& brush = dc->brush();
    if (!brush.hollow()) {
        // Without a pen the fill still stops one pixel short on the right and bottom.
        int inset = hasPen ? 1 : 0;
        // For an edge spanning 0 to 10, the fill covers pixels 1 to 8 with a pen and 0 to 8
        // without. The inset keeps the fill off a one-pixel outline, where rop2 would otherwise
        // combine twice. The outline comes last so that a wider pen lies over the fill.
        RECT inner{box.left + inset, box.top + inset, box.right - 1, box.bottom - 1};
        gdi::fillRectRop2(canvas, inner, toPixel(brush.colour()), dc->state().rop2);
    }
    if (hasPen) {
        outline(*dc, canvas, box);
    }
    return 1;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    if (previous) {
        *previous = dc->state().current;
    }
    // The position is stored in logical coordinates, so a later change of origin moves the start
    // of the next line too.
    dc->state().current = {x, y};
    return 1;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    POINT from = dc->state().current;
    // The position advances even with a null pen, which draws nothing.
    dc->state().current = {x, y};
    if (dc->pen().style != PS_NULL) {
        gdi::drawLine(dc->canvas(), dc->toTarget(from.x, from.y), dc->toTarget(x, y),
                      penStyle(*dc));
    }
    return 1;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    // The context is checked once here, so the results of the calls below can be ignored.
    if (!points || count < 2 || !gdi::lookupDC(hdc)) {
        return 0;
    }
    // The current position is borrowed for the run and put back at the end, so the caller sees it
    // unchanged.
    POINT saved{};
    MoveToEx(hdc, points[0].x, points[0].y, &saved);
    // Each segment leaves out its end pixel and the next one starts there, so only the last point
    // of the whole line stays undrawn.
    for (int i = 1; i < count; ++i) {
        LineTo(hdc, points[i].x, points[i].y);
    }
    MoveToEx(hdc, saved.x, saved.y, nullptr);
    return 1;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return CLR_INVALID;
    }
    POINT p = dc->toTarget(x, y);
    gdi::Canvas canvas = dc->canvas();
    // The pixmap test must come first, since an empty canvas has a null clip too. The clip lies
    // inside the pixmap, so passing it also makes the access below in range.
    if (!canvas.pixmap || !canvas.clip->contains(p.x, p.y)) {
        return CLR_INVALID;
    }
    canvas.pixmap->at(p.x, p.y) = toPixel(color);
    // The top byte is dropped: 0x01123456 returns 0x123456.
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return CLR_INVALID;
    }
    POINT p = dc->toTarget(x, y);
    gdi::Canvas canvas = dc->canvas();
    // The same clip governs reading, so a pixel in a covered part of a window cannot be read back.
    if (!canvas.pixmap || !canvas.clip->contains(p.x, p.y)) {
        return CLR_INVALID;
    }
    return gdi::toColorRef(canvas.pixmap->at(p.x, p.y));
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    std::shared_ptr<DeviceContext> keep;
    gdi::BlitSource src = sourceOf(source, sx, sy, width, height, keep);
    // A missing source matters only when the operation reads it.
    if (gdi::ropUsesSource(rop) && !src.pixmap) {
        return 0;
    }
    POINT p = dc->toTarget(x, y);
    gdi::bitBlt(dc->canvas(), p.x, p.y, width, height, src, patternOf(*dc), rop);
    return 1;
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    std::shared_ptr<DeviceContext> keep;
    gdi::BlitSource src = sourceOf(source, sx, sy, sourceWidth, sourceHeight, keep);
    if (gdi::ropUsesSource(rop) && !src.pixmap) {
        return 0;
    }
    POINT p = dc->toTarget(x, y);
    // The stretch mode comes from the destination context, not the source.
    gdi::stretchBlt(dc->canvas(), p.x, p.y, width, height, src, patternOf(*dc), rop,
                    dc->state().stretchMode);
    return 1;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    auto dc = gdi::lookupDC(hdc);
    // There is no source to give, so an operation that reads one is refused.
    if (!dc || gdi::ropUsesSource(rop)) {
        return 0;
    }
    // A negative size extends to the other side: x 10 with width -4 covers 6 to 10.
    RECT r = normalized(dc->toTarget(RECT{x, y, x + width, y + height}));
    gdi::bitBlt(dc->canvas(), r.left, r.top, r.right - r.left, r.bottom - r.top, {}, patternOf(*dc),
                rop);
    return 1;
}

} // namespace win

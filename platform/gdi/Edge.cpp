// DrawEdge: the classic two-pixel 3-D borders.
//
// An edge is an outer and an inner ring, each raised or sunken. Each ring's top and left sides
// are drawn first and its bottom and right sides over them, so the bottom-left and top-right
// corner pixels take the bottom-right colour. Raised: outer light / dark shadow, inner
// highlight / shadow; sunken mirrors it (outer shadow / highlight, inner dark shadow / light),
// which makes a sunken edge look like a raised one seen from the other side. BF_SOFT swaps the
// top-left colours of the two rings; BF_FLAT and BF_MONO draw both sides of a ring in one
// colour.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/SysColor.h"

namespace {

using namespace win;

struct RingColours {
    int topLeft = -1; // system colour indexes; -1 = no ring
    int bottomRight = -1;
};

RingColours outerRing(UINT edge, UINT flags) {
    UINT kind = edge & BDR_OUTER;
    if (kind != BDR_RAISEDOUTER && kind != BDR_SUNKENOUTER) {
        return {};
    }
    if (flags & BF_MONO) {
        return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    }
    if (flags & BF_FLAT) {
        return {COLOR_3DSHADOW, COLOR_3DSHADOW};
    }
    bool soft = flags & BF_SOFT;
    if (kind == BDR_RAISEDOUTER) {
        return {soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    }
    return {soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHILIGHT};
}

RingColours innerRing(UINT edge, UINT flags) {
    UINT kind = edge & BDR_INNER;
    if (kind != BDR_RAISEDINNER && kind != BDR_SUNKENINNER) {
        return {};
    }
    if (flags & BF_MONO) {
        return {COLOR_WINDOW, COLOR_WINDOW};
    }
    if (flags & BF_FLAT) {
        return {COLOR_3DFACE, COLOR_3DFACE};
    }
    bool soft = flags & BF_SOFT;
    if (kind == BDR_RAISEDINNER) {
        return {soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT, COLOR_3DSHADOW};
    }
    return {soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// Draws one ring on the flagged sides of r (target coordinates) and shrinks r past it.
void drawRing(const gdi::Canvas& canvas, RECT& r, RingColours ring, UINT flags) {
    if (ring.topLeft < 0) {
        return;
    }
    uint32_t light = gdi::toPixel(GetSysColor(ring.topLeft));
    uint32_t dark = gdi::toPixel(GetSysColor(ring.bottomRight));
    if (flags & BF_TOP) {
        gdi::fillRect(canvas, {r.left, r.top, r.right, r.top + 1}, light);
    }
    if (flags & BF_LEFT) {
        gdi::fillRect(canvas, {r.left, r.top, r.left + 1, r.bottom}, light);
    }
    if (flags & BF_BOTTOM) {
        gdi::fillRect(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
    }
    if (flags & BF_RIGHT) {
        gdi::fillRect(canvas, {r.right - 1, r.top, r.right, r.bottom}, dark);
    }
    r.top += (flags & BF_TOP) ? 1 : 0;
    r.left += (flags & BF_LEFT) ? 1 : 0;
    r.bottom -= (flags & BF_BOTTOM) ? 1 : 0;
    r.right -= (flags & BF_RIGHT) ? 1 : 0;
}

} // namespace

namespace win {

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc || !rect) {
        return 0;
    }
    gdi::Canvas canvas = dc->canvas();
    RECT r = dc->toTarget(*rect);
    RECT before = r;
    drawRing(canvas, r, outerRing(edge, flags), flags);
    drawRing(canvas, r, innerRing(edge, flags), flags);
    if (flags & BF_MIDDLE) {
        int face = (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE;
        gdi::fillRect(canvas, r, gdi::toPixel(GetSysColor(face)));
    }
    if (flags & BF_ADJUST) {
        rect->left += r.left - before.left;
        rect->top += r.top - before.top;
        rect->right += r.right - before.right;
        rect->bottom += r.bottom - before.bottom;
    }
    return 1;
}

} // namespace win

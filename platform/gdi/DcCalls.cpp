// Device-context calls on the handle table of contexts.

#include "platform/gdi/Dc.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Screen.h"

namespace {

using gdi::DcState;
using gdi::lookupDC;

// Applies f to the context's state and returns its result, or fallback for a stale handle.
template <class R, class F> R withState(win::HDC hdc, R fallback, F f) {
    // R comes from the fallback alone, so the type of that argument decides what the caller gets
    // back; hence UINT{0xFFFFFFFF} in the text alignment calls.
    auto dc = lookupDC(hdc);
    return dc ? f(dc->state()) : fallback;
}

// Returning the earlier value gives the Set calls their result. Slot and value must have the same
// type, since T is deduced from both.
template <class T> T exchange(T& slot, T value) {
    T previous = slot;
    slot = value;
    return previous;
}

// Serves the set, offset and get calls for any point in the state. The old point is stored before
// the change: from (5, 5), a relative (3, -2) reports (5, 5) and leaves (8, 3). previous may be
// null; a stale handle returns 0 and writes nothing.
win::BOOL moveOrigin(win::HDC hdc, win::POINT DcState::*member, int x, int y, bool relative,
                     win::POINT* previous) {
    return withState(hdc, 0, [&](DcState& s) {
        win::POINT& origin = s.*member;
        if (previous) {
            *previous = origin;
        }
        origin = relative ? win::POINT{origin.x + x, origin.y + y} : win::POINT{x, y};
        return 1;
    });
}

// Judges by the number of stored rectangles, so an area made of two adjoining ones counts as
// complex.
int complexity(const gdi::ClipRegion& region) {
    if (region.empty()) {
        return win::NULLREGION;
    }
    return region.rects().size() == 1 ? win::SIMPLEREGION : win::COMPLEXREGION;
}

// The context's own clip, or everything when it has none.
gdi::ClipRegion ownClip(const gdi::DeviceContext& dc) {
    // About half the 32-bit range, so even the full width, 0x7FFFFFFE, still fits in an int.
    constexpr int32_t kFar = 0x3FFFFFFF;
    return dc.state().clip.value_or(gdi::ClipRegion(win::RECT{-kFar, -kFar, kFar, kFar}));
}

// toTarget yields pixmap coordinates. Taking the context's origin off again gives the device
// coordinates in which its own clip is kept.
win::RECT deviceRect(const gdi::DeviceContext& dc, int l, int t, int r, int b) {
    win::RECT target = dc.toTarget(win::RECT{l, t, r, b});
    win::POINT o = dc.origin();
    return {target.left - o.x, target.top - o.y, target.right - o.x, target.bottom - o.y};
}

} // namespace

namespace win {

// The given context is only checked for being stale; nothing is taken over from it into the new
// one.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !lookupDC(hdc)) {
        return {};
    }
    return gdi::addDC(std::make_shared<gdi::DeviceContext>());
}

BOOL DeleteDC(HDC hdc) {
    return gdi::removeDC(hdc) ? 1 : 0;
}

int SaveDC(HDC hdc) {
    auto dc = lookupDC(hdc);
    return dc ? dc->save() : 0;
}

BOOL RestoreDC(HDC hdc, int savedDC) {
    auto dc = lookupDC(hdc);
    return dc && dc->restore(savedDC) ? 1 : 0;
}

DWORD GetObjectType(HDC hdc) {
    auto dc = lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    return dc->isMemory() ? OBJ_MEMDC : OBJ_DC;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    auto dc = lookupDC(hdc);
    auto entry = gdi::lookupObject(object);
    if (!dc || !entry) {
        return {};
    }
    // Regions do not go through select(), as there is no earlier handle to return. The complexity
    // codes start at 1, so even an empty region gives a result distinct from the 0 of a failure.
    if (const auto* region = gdi::objectAs<gdi::Region>(entry)) {
        dc->setClip(region->area);
        return HGDIOBJ{static_cast<uint32_t>(complexity(region->area))};
    }
    return dc->select(object, entry);
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    return withState(hdc, HGDIOBJ{}, [&](DcState& s) {
        switch (type) {
        case OBJ_PEN:
            return s.penHandle;
        case OBJ_BRUSH:
            return s.brushHandle;
        case OBJ_FONT:
            return s.fontHandle;
        case OBJ_BITMAP:
            return s.bitmapHandle;
        default:
            // An unknown type gives the same zero handle as a stale context.
            return HGDIOBJ{};
        }
    });
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    // The mask drops the top byte, so 0x02FF0000 is stored as 0x00FF0000 and a colour set here can
    // never be mistaken for CLR_INVALID.
    return withState(hdc, CLR_INVALID,
                     [&](DcState& s) { return exchange(s.textColor, color & 0xFFFFFF); });
}

COLORREF GetTextColor(HDC hdc) {
    return withState(hdc, CLR_INVALID, [](DcState& s) { return s.textColor; });
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return withState(hdc, CLR_INVALID,
                     [&](DcState& s) { return exchange(s.bkColor, color & 0xFFFFFF); });
}

COLORREF GetBkColor(HDC hdc) {
    return withState(hdc, CLR_INVALID, [](DcState& s) { return s.bkColor; });
}

int SetBkMode(HDC hdc, int mode) {
    // An invalid mode is turned away before the lookup and leaves the state alone; it gives the
    // same 0 as a stale handle.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return withState(hdc, 0, [&](DcState& s) { return exchange(s.bkMode, mode); });
}

int GetBkMode(HDC hdc) {
    return withState(hdc, 0, [](DcState& s) { return s.bkMode; });
}

int SetROP2(HDC hdc, int rop2) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
        return 0;
    }
    return withState(hdc, 0, [&](DcState& s) { return exchange(s.rop2, rop2); });
}

int GetROP2(HDC hdc) {
    return withState(hdc, 0, [](DcState& s) { return s.rop2; });
}

int SetStretchBltMode(HDC hdc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    return withState(hdc, 0, [&](DcState& s) { return exchange(s.stretchMode, mode); });
}

int GetStretchBltMode(HDC hdc) {
    return withState(hdc, 0, [](DcState& s) { return s.stretchMode; });
}

UINT SetTextAlign(HDC hdc, UINT align) {
    // Failure is all ones here because 0 is a valid alignment, left and top. The flags are stored
    // unchecked.
    return withState(hdc, UINT{0xFFFFFFFF},
                     [&](DcState& s) { return exchange(s.textAlign, align); });
}

UINT GetTextAlign(HDC hdc) {
    return withState(hdc, UINT{0xFFFFFFFF}, [](DcState& s) { return s.textAlign; });
}

int SetMapMode(HDC hdc, int mode) {
    if (mode != MM_TEXT) {
        return 0;
    }
    return withState(hdc, 0, [&](DcState& s) { return exchange(s.mapMode, mode); });
}

int GetMapMode(HDC hdc) {
    return withState(hdc, 0, [](DcState& s) { return s.mapMode; });
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return moveOrigin(hdc, &DcState::windowOrg, x, y, false, previous);
}

BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* previous) {
    return moveOrigin(hdc, &DcState::windowOrg, dx, dy, true, previous);
}

BOOL GetWindowOrgEx(HDC hdc, POINT* origin) {
    // Reading is an offset by zero: the point is copied out and written back unchanged. The other
    // two getters work the same way.
    return moveOrigin(hdc, &DcState::windowOrg, 0, 0, true, origin);
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return moveOrigin(hdc, &DcState::viewportOrg, x, y, false, previous);
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous) {
    return moveOrigin(hdc, &DcState::viewportOrg, dx, dy, true, previous);
}

BOOL GetViewportOrgEx(HDC hdc, POINT* origin) {
    return moveOrigin(hdc, &DcState::viewportOrg, 0, 0, true, origin);
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* point) {
    return moveOrigin(hdc, &DcState::current, 0, 0, true, point);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = lookupDC(hdc);
    if (!dc) {
        return RGN_ERROR;
    }
    // A context without its own clip starts from the huge rectangle of ownClip, so the first
    // intersection leaves just the given rectangle. From then on the context has a clip of its
    // own.
    gdi::ClipRegion clip = ownClip(*dc);
    clip.intersect(deviceRect(*dc, left, top, right, bottom));
    // Taken before the clip is moved into the context, since a moved-from region can no longer be
    // relied on.
    int result = complexity(clip);
    dc->setClip(std::move(clip));
    return result;
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = lookupDC(hdc);
    if (!dc) {
        return RGN_ERROR;
    }
    gdi::ClipRegion clip = ownClip(*dc);
    // On a context without a clip, cutting out an ordinary rectangle leaves four pieces of the
    // huge one, so the result is COMPLEXREGION.
    clip.exclude(deviceRect(*dc, left, top, right, bottom));
    int result = complexity(clip);
    dc->setClip(std::move(clip));
    return result;
}

int SelectClipRgn(HDC hdc, HGDIOBJ region) {
    auto dc = lookupDC(hdc);
    if (!dc) {
        return RGN_ERROR;
    }
    if (!region) {
        // No value means no clip of its own, which differs from an empty region: that one would
        // let nothing be drawn.
        dc->setClip(std::nullopt);
        return SIMPLEREGION;
    }
    const auto* r = gdi::objectAs<gdi::Region>(gdi::lookupObject(region));
    // A handle to some other kind of object fails here, and the clip in force stays as it was.
    if (!r) {
        return RGN_ERROR;
    }
    dc->setClip(r->area);
    return complexity(r->area);
}

int GetClipBox(HDC hdc, RECT* box) {
    auto dc = lookupDC(hdc);
    if (!dc || !box) {
        return RGN_ERROR;
    }
    // Measures the clip that drawing really uses, from the canvas, and not just the context's own.
    // A context with no pixmap to draw on reports an empty box.
    gdi::Canvas canvas = dc->canvas();
    if (!canvas.pixmap) {
        *box = {};
        return NULLREGION;
    }
    // Subtracting the target position of logical (0, 0) is enough because MM_TEXT only shifts and
    // never scales: with zero at (20, 30), a left edge of 25 becomes 5.
    RECT b = canvas.clip->bounds();
    // Back from target to logical coordinates.
    POINT zero = dc->toTarget(0, 0);
    *box = {b.left - zero.x, b.top - zero.y, b.right - zero.x, b.bottom - zero.y};
    return complexity(*canvas.clip);
}

int GetDeviceCaps(HDC hdc, int index) {
    auto dc = lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    // The context is needed only to reject stale handles; memory and screen contexts report the
    // same values.
    SIZE screen = screenSize();
    switch (index) {
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return logicalDpi();
    case HORZRES:
        return screen.cx;
    case VERTRES:
        return screen.cy;
    case HORZSIZE:
        // Millimetres are pixels * 25.4 / dpi, kept in integers by scaling both sides by ten: 1920
        // pixels at 96 dpi give 487680 / 960 = 508.
        return screen.cx * 254 / (logicalDpi() * 10);
    case VERTSIZE:
        return screen.cy * 254 / (logicalDpi() * 10);
    case NUMCOLORS:
        // The customary answer for devices with more than 8 bits per pixel, where there is no
        // colour table to count.
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT;
    default:
        return 0;
    }
}

} // namespace win

#pragma once
// A device context: the target pixels, the selected objects and the drawing state. A memory
// context draws into the bitmap selected into it; a surface context draws into part of a shared
// surface (a window's pixels), with device (0, 0) at an origin on the surface and nothing drawn
// outside its visible region. Coordinates go logical -> device (window and viewport origins,
// MM_TEXT only) -> target (the surface origin).

#include "platform/gdi/ClipRegion.h"
#include "platform/gdi/GdiObjects.h"

#include <memory>
#include <optional>
#include <vector>

namespace gdi {

// Where a raster operation may write: the target and the clip in target coordinates, already
// inside the target's bounds.
struct Canvas {
    Pixmap* pixmap = nullptr;
    const ClipRegion* clip = nullptr;
};

struct DcState {
    std::shared_ptr<GdiObject> pen, brush, font, bitmap;
    win::HGDIOBJ penHandle, brushHandle, fontHandle, bitmapHandle;
    win::COLORREF textColor = 0;
    win::COLORREF bkColor = win::RGB(255, 255, 255);
    int bkMode = win::OPAQUE;
    int rop2 = win::R2_COPYPEN;
    int stretchMode = win::BLACKONWHITE;
    int mapMode = win::MM_TEXT;
    win::UINT textAlign = 0;
    win::POINT windowOrg, viewportOrg, current;
    std::optional<ClipRegion> clip; // in device coordinates; none = no clipping of its own
};

class DeviceContext {
public:
    DeviceContext();
    DeviceContext(std::shared_ptr<Pixmap> surface, win::POINT origin, ClipRegion visible);

    bool isMemory() const { return !surface_; }
    DcState& state() { return state_; }
    const DcState& state() const { return state_; }

    // Selects an object of any kind; returns the handle it replaces, or 0 when the object does
    // not fit this context (a bitmap on a surface context).
    win::HGDIOBJ select(win::HGDIOBJ handle, const std::shared_ptr<GdiObject>& object);
    const Pen& pen() const;
    const Brush& brush() const;
    std::shared_ptr<Font> font() const;

    Pixmap* target() const;
    Canvas canvas();
    win::POINT toTarget(int x, int y) const;
    win::RECT toTarget(const win::RECT& r) const;
    // Device offset of the surface: target = device + origin.
    win::POINT origin() const { return origin_; }

    void setClip(std::optional<ClipRegion> clip);
    // For the window layer when a window moves or its visible part changes.
    void setSurfaceArea(win::POINT origin, ClipRegion visible);

    int save();
    bool restore(int level);

private:
    void selectDefaults();

    std::shared_ptr<Pixmap> surface_;
    win::POINT origin_;
    ClipRegion visible_;
    DcState state_;
    std::vector<DcState> saved_;

    // The effective clip, rebuilt when the clip, the bitmap or the target size changes.
    ClipRegion effective_;
    bool effectiveValid_ = false;
    const Pixmap* effectiveTarget_ = nullptr;
    int effectiveWidth_ = -1;
    int effectiveHeight_ = -1;
};

std::shared_ptr<DeviceContext> lookupDC(win::HDC hdc);
win::HDC addDC(std::shared_ptr<DeviceContext> dc);
bool removeDC(win::HDC hdc);
size_t liveDCCount();

// A context that draws into a surface (a window's pixels) for the window layer; DeleteDC frees
// it. visible is in surface coordinates.
win::HDC createSurfaceDC(std::shared_ptr<Pixmap> surface, win::POINT origin,
                         const ClipRegion& visible);

} // namespace gdi

/*
 * Keeps the table of live contexts and turns one context's state into what the drawing calls need:
 * a pixel target, a clip and target coordinates. A caller resolves a handle with lookupDC, maps
 * its points with toTarget and writes through canvas(). The clip behind canvas() is cached, so the
 * members that change the clip, the bitmap or the surface area mark it stale. Both constructors
 * select stock objects first, because pen(), brush() and font() dereference their slots without a
 * null check.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/Font.h"
#include "platform/gdi/HandleTable.h"

namespace gdi {

namespace {

HandleTable<DeviceContext>& contexts() {
    static HandleTable<DeviceContext> table(2);
    return table;
}

} // namespace

DeviceContext::DeviceContext() {
    selectDefaults();
}

DeviceContext::DeviceContext(std::shared_ptr<Pixmap> surface, win::POINT origin, ClipRegion visible)
    : surface_(std::move(surface)), origin_(origin), visible_(std::move(visible)) {
    selectDefaults();
}

void DeviceContext::selectDefaults() {
    for (int stock : {win::BLACK_PEN, win::WHITE_BRUSH, win::SYSTEM_FONT}) {
        win::HGDIOBJ h = stockObject(stock);
        select(h, lookupObject(h));
    }
    // Only a context without a surface has a bitmap slot in use; select() refuses bitmaps on the
    // others.
    if (isMemory()) {
        select(defaultBitmap(), lookupObject(defaultBitmap()));
    }
}

win::HGDIOBJ DeviceContext::select(win::HGDIOBJ handle, const std::shared_ptr<GdiObject>& object) {
    if (!object) {
        return {};
    }
    auto swap = [&](std::shared_ptr<GdiObject>& slot, win::HGDIOBJ& slotHandle) {
        win::HGDIOBJ previous = slotHandle;
        slot = object;
        slotHandle = handle;
        return previous;
    };
    // The variant index picks the slot, so these cases must follow the order of the alternatives
    // in GdiObject's data: pen, brush, font, bitmap.
    switch (object->data.index()) {
    case 0:
        return swap(state_.pen, state_.penHandle);
    case 1:
        return swap(state_.brush, state_.brushHandle);
    case 2:
        return swap(state_.font, state_.fontHandle);
    case 3:
        if (!isMemory()) {
            return {};
        }
        // The cached clip was cut to the old bitmap's bounds.
        effectiveValid_ = false;
        return swap(state_.bitmap, state_.bitmapHandle);
    default:
        return {};
    }
}

const Pen& DeviceContext::pen() const {
    return std::get<Pen>(state_.pen->data);
}
const Brush& DeviceContext::brush() const {
    return std::get<Brush>(state_.brush->data);
}

std::shared_ptr<Font> DeviceContext::font() const {
    return std::get<FontObject>(state_.font->data).font();
}

Pixmap* DeviceContext::target() const {
    if (surface_) {
        return surface_.get();
    }
    const Bitmap* bitmap = objectAs<Bitmap>(state_.bitmap);
    return bitmap ? bitmap->pixels.get() : nullptr;
}

Canvas DeviceContext::canvas() {
    Pixmap* pixmap = target();
    if (!pixmap) {
        return {};
    }
    // The size is compared as well as the pointer, so a pixmap resized in place rebuilds the clip
    // without anyone calling in.
    if (!effectiveValid_ || effectiveTarget_ != pixmap || effectiveWidth_ != pixmap->width() ||
        effectiveHeight_ != pixmap->height()) {
        effective_ = surface_ ? visible_ : ClipRegion(pixmap->bounds());
        effective_.intersect(pixmap->bounds());
        // The context's own clip is in device coordinates and moves by the surface origin before
        // it is applied. With origin x 40, a clip spanning 0 to 10 covers 40 to 50 on the target.
        // The shift is done on a copy to keep state_.clip unshifted.
        if (state_.clip) {
            ClipRegion own = *state_.clip;
            own.offset(origin_.x, origin_.y);
            effective_.intersect(own);
        }
        effectiveValid_ = true;
        effectiveTarget_ = pixmap;
        effectiveWidth_ = pixmap->width();
        effectiveHeight_ = pixmap->height();
    }
    // The canvas points at this context's cached region, so it must not outlive the context, and a
    // later rebuild changes the region under it.
    return {pixmap, &effective_};
}

win::POINT DeviceContext::toTarget(int x, int y) const {
    // For example, x 10 with window origin 4, viewport origin 20 and surface origin 100 gives 10 -
    // 4 + 20 + 100 = 126.
    return {x - state_.windowOrg.x + state_.viewportOrg.x + origin_.x,
            y - state_.windowOrg.y + state_.viewportOrg.y + origin_.y};
}

win::RECT DeviceContext::toTarget(const win::RECT& r) const {
    // Mapping is a pure shift, so a reversed rectangle stays reversed and callers put the edges in
    // order themselves.
    win::POINT a = toTarget(r.left, r.top);
    win::POINT b = toTarget(r.right, r.bottom);
    return {a.x, a.y, b.x, b.y};
}

void DeviceContext::setClip(std::optional<ClipRegion> clip) {
    state_.clip = std::move(clip);
    effectiveValid_ = false;
}

void DeviceContext::setSurfaceArea(win::POINT origin, ClipRegion visible) {
    origin_ = origin;
    visible_ = std::move(visible);
    effectiveValid_ = false;
}

int DeviceContext::save() {
    // The copy shares ownership of the selected objects, which keeps them alive while saved. The
    // surface origin and visible region are not part of it.
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::restore(int level) {
    // A negative level counts back from the most recent save.
    int count = static_cast<int>(saved_.size());
    // With three saves, -1 gives 3 and -3 gives 1, while 0 and -4 fall outside the range and fail.
    int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count) {
        return false;
    }
    state_ = saved_[static_cast<size_t>(target - 1)];
    // Drops the restored level and those above it, so a level can be restored once.
    saved_.resize(static_cast<size_t>(target - 1));
    effectiveValid_ = false;
    return true;
}

std::shared_ptr<DeviceContext> lookupDC(win::HDC hdc) {
    return contexts().get(hdc.value);
}

win::HDC addDC(std::shared_ptr<DeviceContext> dc) {
    return win::HDC{contexts().add(std::move(dc))};
}

bool removeDC(win::HDC hdc) {
    return contexts().remove(hdc.value);
}

size_t liveDCCount() {
    return contexts().size();
}

win::HDC createSurfaceDC(std::shared_ptr<Pixmap> surface, win::POINT origin,
                         const ClipRegion& visible) {
    // Without a surface the context would count as a memory context, so none is made.
    if (!surface) {
        return {};
    }
    return addDC(std::make_shared<DeviceContext>(std::move(surface), origin, visible));
}

} // namespace gdi

#include "platform/display/SurfaceSet.h"

namespace display {

namespace {

// New surface area starts white, as a freshly created window's does before its first paint.
constexpr uint32_t kBlank = 0xFFFFFFFFu;

} // namespace

SurfaceId SurfaceSet::add(const win::RECT& bounds, const std::string& title) {
    if (!gdi::Pixmap::sizeAllowed(bounds.width(), bounds.height())) {
        return 0;
    }
    SurfaceId id = next_++;
    surfaces_[id] = {bounds, title, false,
                     std::make_shared<gdi::Pixmap>(bounds.width(), bounds.height(), kBlank)};
    return id;
}

bool SurfaceSet::remove(SurfaceId id) {
    return surfaces_.erase(id) > 0;
}

Surface* SurfaceSet::find(SurfaceId id) {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

const Surface* SurfaceSet::find(SurfaceId id) const {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

bool SurfaceSet::setBounds(SurfaceId id, const win::RECT& bounds) {
    Surface* s = find(id);
    if (!s || !gdi::Pixmap::sizeAllowed(bounds.width(), bounds.height())) {
        return false;
    }
    if (bounds.width() != s->bounds.width() || bounds.height() != s->bounds.height()) {
        // Resized in place: device contexts holding the pixmap see the new size.
        s->pixels->resize(bounds.width(), bounds.height(), kBlank);
    }
    s->bounds = bounds;
    return true;
}

std::vector<SurfaceId> SurfaceSet::ids() const {
    std::vector<SurfaceId> out;
    for (const auto& [id, surface] : surfaces_) {
        out.push_back(id);
    }
    return out;
}

} // namespace display

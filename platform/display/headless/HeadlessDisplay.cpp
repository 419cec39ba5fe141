/*
 * Answers every call from memory: surfaces live in a SurfaceSet, events in a queue, and time is a
 * counter. Calls naming a dead id do nothing or return an empty value. Nothing here blocks or
 * reads a real clock, so the same calls give the same results.
 */
#include "platform/display/headless/HeadlessDisplay.h"

namespace display {

HeadlessDisplay::HeadlessDisplay(win::SIZE screen, double scale) : screen_(screen), scale_(scale) {}

SurfaceId HeadlessDisplay::createSurface(const win::RECT& bounds, const std::string& title,
                                         SurfaceKind) {
    return surfaces_.add(bounds, title);
}

void HeadlessDisplay::destroySurface(SurfaceId id) {
    surfaces_.remove(id);
    // Ids are not reused, so a count left behind would never be cleared.
    presents_.erase(id);
}

bool HeadlessDisplay::exists(SurfaceId id) const {
    return surfaces_.find(id) != nullptr;
}

void HeadlessDisplay::show(SurfaceId id, bool visible) {
    if (Surface* s = surfaces_.find(id)) {
        s->visible = visible;
    }
}

bool HeadlessDisplay::visible(SurfaceId id) const {
    const Surface* s = surfaces_.find(id);
    return s && s->visible;
}

void HeadlessDisplay::setTitle(SurfaceId id, const std::string& title) {
    if (Surface* s = surfaces_.find(id)) {
        s->title = title;
    }
}

std::string HeadlessDisplay::title(SurfaceId id) const {
    const Surface* s = surfaces_.find(id);
    return s ? s->title : std::string();
}

bool HeadlessDisplay::setBounds(SurfaceId id, const win::RECT& bounds) {
    return surfaces_.setBounds(id, bounds);
}

win::RECT HeadlessDisplay::bounds(SurfaceId id) const {
    const Surface* s = surfaces_.find(id);
    return s ? s->bounds : win::RECT{};
}

std::shared_ptr<gdi::Pixmap> HeadlessDisplay::pixels(SurfaceId id) const {
    const Surface* s = surfaces_.find(id);
    // The caller shares ownership, so a pixmap in use outlives its destroyed surface.
    return s ? s->pixels : nullptr;
}

void HeadlessDisplay::present(SurfaceId id, const win::RECT&) {
    if (exists(id)) {
        ++presents_[id];
    }
}

int HeadlessDisplay::presentCount(SurfaceId id) const {
    auto it = presents_.find(id);
    return it == presents_.end() ? 0 : it->second;
}

bool HeadlessDisplay::pollEvent(InputEvent& event) {
    if (queue_.empty()) {
        return false;
    }
    event = std::move(queue_.front());
    queue_.pop_front();
    // Stamped on delivery, not on posting: an event posted at 100 and polled after advance(50)
    // carries 150.
    event.time = clock_;
    return true;
}

bool HeadlessDisplay::waitEvent(InputEvent& event, int) {
    // The timeout is ignored, so a caller waiting for time to pass must call advance() itself.
    return pollEvent(event);
}

void HeadlessDisplay::postEvent(InputEvent event) {
    queue_.push_back(std::move(event));
}

void HeadlessDisplay::focus(SurfaceId id) {
    // A dead id leaves the earlier focus in place.
    if (surfaces_.find(id)) {
        focused_ = id;
    }
}

SurfaceId HeadlessDisplay::focused() const {
    // destroySurface() leaves focused_ alone, so whether the surface still exists is checked on
    // reading.
    return surfaces_.find(focused_) ? focused_ : 0;
}

} // namespace display

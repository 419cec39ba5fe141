#pragma once
// The top-level surfaces of a display: bounds, title, visibility and pixels, by id. Ids count up
// and are never reused, so a stale id finds nothing.

#include "platform/display/InputEvent.h"
#include "platform/gdi/Pixmap.h"
#include "platform/kernel/Handles.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace display {

struct Surface {
    win::RECT bounds;
    std::string title;
    bool visible = false;
    std::shared_ptr<gdi::Pixmap> pixels;
};

class SurfaceSet {
public:
    // 0 when the size is empty or too large.
    SurfaceId add(const win::RECT& bounds, const std::string& title);
    bool remove(SurfaceId id);
    Surface* find(SurfaceId id);
    const Surface* find(SurfaceId id) const;
    // Moves and resizes, keeping the pixels' top-left part; false for a dead id or a bad size.
    bool setBounds(SurfaceId id, const win::RECT& bounds);
    std::vector<SurfaceId> ids() const;

private:
    SurfaceId next_ = 1;
    std::map<SurfaceId, Surface> surfaces_;
};

} // namespace display

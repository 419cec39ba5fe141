#pragma once
// A region as a list of disjoint rectangles. Clipping in the rasterizer is a loop over these;
// window layers use exclude() to cut child windows out of a parent's drawing area.

#include "platform/kernel/Handles.h"

#include <vector>

namespace gdi {

// The overlap of two rectangles; empty (width or height <= 0) when they do not meet.
win::RECT intersectRect(const win::RECT& a, const win::RECT& b);
bool rectEmpty(const win::RECT& r);

class ClipRegion {
public:
    ClipRegion() = default;
    explicit ClipRegion(const win::RECT& r);

    const std::vector<win::RECT>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    bool contains(int x, int y) const;
    win::RECT bounds() const;

    void intersect(const win::RECT& r);
    void intersect(const ClipRegion& other);
    void exclude(const win::RECT& r);
    void unite(const win::RECT& r);
    void offset(int dx, int dy);

private:
    std::vector<win::RECT> rects_;
};

} // namespace gdi

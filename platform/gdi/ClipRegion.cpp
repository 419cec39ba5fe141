/*
 * Keeps an area as a list of non-empty, non-overlapping rectangles, and an empty list is the empty
 * area. Cutting operations build a new list from the old one and then replace it, dropping empty
 * overlaps on the way. unite relies on exclude to strip what is already covered before it appends,
 * which is what keeps the list disjoint.
 */
#include "platform/gdi/ClipRegion.h"

#include <algorithm>

namespace gdi {

win::RECT intersectRect(const win::RECT& a, const win::RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool rectEmpty(const win::RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

ClipRegion::ClipRegion(const win::RECT& r) {
    if (!rectEmpty(r)) {
        rects_.push_back(r);
    }
}

bool ClipRegion::contains(int x, int y) const {
    for (const auto& r : rects_) {
        // Right and bottom edges are exclusive: {0, 0, 10, 10} contains (9, 9) but not (10, 10).
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return true;
        }
    }
    return false;
}

win::RECT ClipRegion::bounds() const {
    if (rects_.empty()) {
        return {};
    }
    // Starting from the first rectangle rather than from zeros keeps (0, 0) out of the bounds of a
    // region that does not reach it.
    win::RECT b = rects_.front();
    for (const auto& r : rects_) {
        b = {std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
             std::max(b.bottom, r.bottom)};
    }
    return b;
}

void ClipRegion::intersect(const win::RECT& clip) {
    std::vector<win::RECT> kept;
    for (const auto& r : rects_) {
        win::RECT i = intersectRect(r, clip);
        if (!rectEmpty(i)) {
            kept.push_back(i);
        }
    }
    rects_ = std::move(kept);
}

void ClipRegion::intersect(const ClipRegion& other) {
    std::vector<win::RECT> kept;
    for (const auto& a : rects_) {
        // Both lists are disjoint, so the pairwise overlaps are too and need no merging.
        for (const auto& b : other.rects_) {
            win::RECT i = intersectRect(a, b);
            if (!rectEmpty(i)) {
                kept.push_back(i);
            }
        }
    }
    rects_ = std::move(kept);
}

void ClipRegion::exclude(const win::RECT& hole) {
    if (rectEmpty(hole)) {
        return;
    }
    std::vector<win::RECT> kept;
    for (const auto& r : rects_) {
        win::RECT i = intersectRect(r, hole);
        if (rectEmpty(i)) {
            kept.push_back(r);
            continue;
        }
        // Up to four pieces: full-width bands above and below, side pieces beside the hole.
        if (r.top < i.top) {
            // Cutting {3, 3, 6, 6} from {0, 0, 10, 10} leaves {0, 0, 10, 3}, {0, 6, 10, 10}, {0,
            // 3, 3, 6} and {6, 3, 10, 6}. The side pieces span only the hole's height, so they
            // never overlap the bands.
            kept.push_back({r.left, r.top, r.right, i.top});
        }
        if (i.bottom < r.bottom) {
            kept.push_back({r.left, i.bottom, r.right, r.bottom});
        }
        if (r.left < i.left) {
            kept.push_back({r.left, i.top, i.left, i.bottom});
        }
        if (i.right < r.right) {
            kept.push_back({i.right, i.top, r.right, i.bottom});
        }
    }
    rects_ = std::move(kept);
}

void ClipRegion::unite(const win::RECT& add) {
    if (rectEmpty(add)) {
        return;
    }
    // Keep the rectangles disjoint: add only the parts of the new one not yet covered.
    ClipRegion pieces(add);
    for (const auto& r : rects_) {
        pieces.exclude(r);
    }
    // Neighbours are not merged: {0, 0, 10, 10} united with {5, 0, 15, 10} is stored as the first
    // plus {10, 0, 15, 10}. A rectangle already covered adds nothing.
    rects_.insert(rects_.end(), pieces.rects_.begin(), pieces.rects_.end());
}

void ClipRegion::offset(int dx, int dy) {
    for (auto& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

} // namespace gdi

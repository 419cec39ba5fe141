/*
 * Rectangle arithmetic on plain coordinates, with no state. Null pointers are tolerated
 * throughout: they make a function return 0, except in IsRectEmpty, which counts a null rectangle
 * as empty.
 */
#include "platform/user/Rects.h"

#include <algorithm>

namespace win {

BOOL PtInRect(const RECT* rect, POINT p) {
    return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (!rect) {
        return 0;
    }
    *rect = {left, top, right, bottom};
    return 1;
}

BOOL SetRectEmpty(RECT* rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* destination, const RECT* source) {
    if (!destination || !source) {
        return 0;
    }
    *destination = *source;
    return 1;
}

BOOL IsRectEmpty(const RECT* rect) {
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

// Two null pointers do not compare as equal.
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && *a == *b;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
    if (!rect) {
        return 0;
    }
    *rect = {rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return 1;
}

// Each side moves, so the width grows by 2 * dx. Negative values shrink and may cross the sides
// over: 0 to 10 with dx = -6 becomes 6 to 4, which IsRectEmpty reports as empty.
BOOL InflateRect(RECT* rect, int dx, int dy) {
    if (!rect) {
        return 0;
    }
    *rect = {rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return 1;
}

BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b) {
    if (!destination || !a || !b) {
        return 0;
    }
    // Built in a local first, so destination may be the same rectangle as a or b. Spans 0 to 10
    // and 10 to 20 give left = right = 10, which is empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *destination = {};
        return 0;
    }
    *destination = r;
    return 1;
}

BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b) {
    if (!destination || !a || !b) {
        return 0;
    }
    // Empty inputs are sorted out first, since their coordinates would otherwise stretch the
    // result: (0, 0, 0, 0) joined with (50, 50, 60, 60) must stay (50, 50, 60, 60).
    if (IsRectEmpty(a)) {
        *destination = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *destination = *a;
    } else {
        *destination = {std::min(a->left, b->left), std::min(a->top, b->top),
                        std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return IsRectEmpty(destination) ? 0 : 1;
}

} // namespace win

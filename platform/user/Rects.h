#pragma once
// Rectangle helpers. A rectangle holds the points with left <= x < right and top <= y < bottom;
// one whose right is not past its left (or bottom past its top) is empty.

#include "platform/kernel/Handles.h"

namespace win {

BOOL PtInRect(const RECT* rect, POINT point);
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* destination, const RECT* source);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
// The overlap; an empty result (all zero) and FALSE when the rectangles do not meet.
BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty one counts for nothing.
BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b);

} // namespace win

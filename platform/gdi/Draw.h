#pragma once
// Raster drawing calls, in logical coordinates of the context.

#include "platform/gdi/GdiDefs.h"

namespace win {

// Fills [left, right) x [top, bottom) with the brush; a system colour index + 1 may stand in for
// the brush.
int FillRect(HDC hdc, const RECT* rect, HGDIOBJ brush);
int FrameRect(HDC hdc, const RECT* rect, HGDIOBJ brush);
BOOL InvertRect(HDC hdc, const RECT* rect);
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
// Outline with the pen on the rectangle's edge pixels (right and bottom edges at right - 1,
// bottom - 1), inside filled with the brush.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// A line from the current position to (x, y) without (x, y) itself, which becomes the current
// position.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);

// The colour set, or CLR_INVALID when the pixel is outside the clip.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// CLR_INVALID outside the clip.
COLORREF GetPixel(HDC hdc, int x, int y);

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

// Classic 3-D borders. The low four bits of edge are used; rect is shrunk by the drawn borders
// when flags has BF_ADJUST.
BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);

// Draws an icon (DST_ICON), bitmap (DST_BITMAP) in normal, disabled (embossed), mono or union
// state. Size 0 means the image's own size. func must be null.
BOOL DrawStateA(HDC hdc, HGDIOBJ brush, const void* func, LPARAM data, WPARAM wdata, int x, int y,
                int cx, int cy, UINT flags);
// Text forms (DST_TEXT, DST_PREFIXTEXT): text of length wdata (0 = up to the NUL).
BOOL DrawStateA(HDC hdc, HGDIOBJ brush, const void* func, const char* text, WPARAM wdata, int x,
                int y, int cx, int cy, UINT flags);

} // namespace win

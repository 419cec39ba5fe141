#pragma once
// Device-context calls: creation, selection, drawing state, origins, clipping and capabilities.

#include "platform/gdi/GdiDefs.h"

namespace win {

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
inline constexpr int RGN_ERROR = 0; // the system calls this ERROR
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// A memory context with a 1 x 1 monochrome bitmap selected; hdc 0 means the screen. 0 for a
// stale hdc.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int savedDC);
DWORD GetObjectType(HDC hdc);

// The object of the same kind that was selected before, or 0 on failure. Selecting a region sets
// the clip region and returns its complexity (SIMPLEREGION ...) as the handle value.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
// Only MM_TEXT is supported: other modes fail with 0.
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC hdc, POINT* origin);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* previous);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC hdc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous);
BOOL GetCurrentPositionEx(HDC hdc, POINT* point);

// Clipping; rectangles in logical coordinates, regions in device coordinates. Each returns the
// resulting region's complexity, RGN_ERROR on failure.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// region 0 removes the context's own clipping.
int SelectClipRgn(HDC hdc, HGDIOBJ region);
int GetClipBox(HDC hdc, RECT* box);

int GetDeviceCaps(HDC hdc, int index);

} // namespace win

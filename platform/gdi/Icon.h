#pragma once
// Icons: straight (not premultiplied) 0xAARRGGBB pixels in a handle table. Mask icons read from
// files arrive here with their AND mask already turned into alpha 0 or 255, so every icon is
// drawn the same way: alpha-blended over the destination.

#include "platform/kernel/Handles.h"

#include <cstdint>

namespace win {

inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
inline constexpr UINT DI_COMPAT = 0x0004;
inline constexpr UINT DI_DEFAULTSIZE = 0x0008;

// A new icon holding a copy of width x height pixels (0xAARRGGBB, rows top to bottom).
// 0 when the size is outside 1..1024 or argb is null.
HICON CreateIconFromRGBA(int width, int height, const uint32_t* argb);
BOOL DestroyIcon(HICON icon);
bool GetIconSize(HICON icon, int* w, int* h);
// A new icon with the same pixels; 0 for a stale handle.
HICON CopyIcon(HICON icon);

// Draws the icon at (x, y) scaled to cx by cy (0 means the icon's own size, or the system icon
// size with DI_DEFAULTSIZE). A brush other than 0 fills the box first.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HGDIOBJ brush,
                UINT flags);
// Draws the icon at the system's large icon size (32 pixels at 100 %).
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

} // namespace win

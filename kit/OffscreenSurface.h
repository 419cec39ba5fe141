#pragma once
// A memory context with a bitmap compatible with a target context, for composing a picture off
// screen and showing it in one copy. When the bitmap cannot be made (a zero-sized control, no
// memory) the surface is invalid and the caller draws straight onto the target.

#include "platform/gdi/Gdi.h"

namespace kit {

class OffscreenSurface {
public:
    OffscreenSurface(win::HDC target, int width, int height);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    explicit operator bool() const { return bitmap_ != win::HGDIOBJ{}; }
    win::HDC dc() const { return dc_; }
    // Copies the whole picture to the target with its top-left corner at (x, y).
    void copyTo(win::HDC target, int x, int y) const;

private:
    win::HDC dc_;
    win::HGDIOBJ bitmap_;
    win::HGDIOBJ previous_;
    int width_;
    int height_;
};

} // namespace kit

/*
 * Pairs a memory context with a bitmap selected into it, and copies the finished picture to the
 * target in one blit.
 */
#include "kit/OffscreenSurface.h"

namespace kit {

OffscreenSurface::OffscreenSurface(win::HDC target, int width, int height)
    : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    dc_ = win::CreateCompatibleDC(target);
    if (!dc_) {
        return;
    }
    bitmap_ = win::CreateCompatibleBitmap(target, width, height);
    if (!bitmap_) {
        win::DeleteDC(dc_);
        dc_ = {};
        return;
    }
    previous_ = win::SelectObject(dc_, bitmap_);
}

OffscreenSurface::~OffscreenSurface() {
    if (bitmap_) {
        // A bitmap cannot be deleted while it is selected into a context, so the earlier one goes
        // back first.
        win::SelectObject(dc_, previous_);
        win::DeleteObject(bitmap_);
    }
    if (dc_) {
        win::DeleteDC(dc_);
    }
}

void OffscreenSurface::copyTo(win::HDC target, int x, int y) const {
    if (bitmap_) {
        win::BitBlt(target, x, y, width_, height_, dc_, 0, 0, win::SRCCOPY);
    }
}

} // namespace kit

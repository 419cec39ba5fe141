/*
 * Holds a bitmap or icon handle as a picture, loads one from a file or memory, measures it and
 * draws it. Loading decodes to a pixmap, puts that in the matching handle table and passes the new
 * handle on as owned. Measuring and drawing look the handle up again on each call, so one deleted
 * elsewhere gives size 0 or a failed draw. Moving transfers the ownership, and release deletes
 * only what is owned.
 */
#include "platform/gdi/Picture.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/IconStore.h"
#include "platform/gdi/ImageFile.h"
#include "platform/gdi/ImageOps.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Screen.h"
#include "platform/kernel/RuntimeError.h"

#include <cmath>
#include <filesystem>
#include <utility>

namespace gdi {

namespace {

// Converts pixels to units at the logical DPI, rounding to nearest: at 96 DPI, 100 pixels are
// 2645.83 himetric units and give 2646. Working in double avoids overflow in the product.
int32_t perInch(int pixels, int unitsPerInch) {
    return static_cast<int32_t>(
        std::lround(static_cast<double>(pixels) * unitsPerInch / win::logicalDpi()));
}

Picture fromDecoded(DecodedImage image) {
    if (!image.pixels) {
        throw win::RuntimeError(Picture::kInvalidPicture, "Invalid picture");
    }
    if (image.icon) {
        auto pixels = std::const_pointer_cast<const Pixmap>(image.pixels);
        // If the icon table is full the handle is 0, and fromIcon returns an empty picture instead
        // of throwing.
        return Picture::fromIcon(addIcon(std::move(pixels)), true);
    }
    return Picture::fromBitmap(createBitmapFromPixmap(std::move(image.pixels)), true);
}

} // namespace

Picture Picture::load(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw, so a missing path, a directory and a failed query
    // all end in the same FileNotFound error, separate from the one for undecodable data.
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw win::RuntimeError(win::err::FileNotFound);
    }
    return fromDecoded(decodeImageFile(path));
}

Picture Picture::fromMemory(const void* data, size_t size) {
    return fromDecoded(decodeImage(data, size));
}

Picture Picture::fromBitmap(win::HGDIOBJ bitmap, bool own) {
    Picture p;
    auto pixels = bitmapPixels(bitmap);
    // A handle that does not resolve gives an empty picture that owns nothing.
    if (!pixels) {
        return p;
    }
    p.type_ = Type::Bitmap;
    p.bitmap_ = bitmap;
    p.own_ = own;
    // Looks for the first pixel that is not opaque, which decides the drawing path in render. The
    // answer is taken once, so later changes to the bitmap's pixels do not update it.
    for (size_t i = 0, n = static_cast<size_t>(pixels->width()) * pixels->height(); i < n; ++i) {
        if ((pixels->data()[i] >> 24) != 0xFF) {
            p.hasAlpha_ = true;
            break;
        }
    }
    return p;
}

Picture Picture::fromIcon(win::HICON icon, bool own) {
    Picture p;
    if (!iconPixels(icon)) {
        return p;
    }
    p.type_ = Type::Icon;
    p.icon_ = icon;
    p.own_ = own;
    // Set without a scan, because render passes icons to DrawIconEx, which blends them in any
    // case.
    p.hasAlpha_ = true;
    return p;
}

// The assignment calls release first, so own_ must already be false from its member initialiser.
Picture::Picture(Picture&& other) noexcept {
    *this = std::move(other);
}

Picture& Picture::operator=(Picture&& other) noexcept {
    // Without this test, assigning a picture to itself would release its own handle and then keep
    // nothing.
    if (this != &other) {
        release();
        type_ = std::exchange(other.type_, Type::None);
        bitmap_ = std::exchange(other.bitmap_, win::HGDIOBJ{});
        icon_ = std::exchange(other.icon_, win::HICON{});
        // Clearing the other's flag matters most: its destructor would otherwise delete the handle
        // that now belongs here.
        own_ = std::exchange(other.own_, false);
        hasAlpha_ = std::exchange(other.hasAlpha_, false);
    }
    return *this;
}

Picture::~Picture() {
    release();
}

void Picture::release() {
    if (own_) {
        if (type_ == Type::Bitmap) {
            win::DeleteObject(bitmap_);
        } else if (type_ == Type::Icon) {
            win::DestroyIcon(icon_);
        }
    }
    type_ = Type::None;
    bitmap_ = {};
    icon_ = {};
    own_ = false;
}

int Picture::width() const {
    if (type_ == Type::Icon) {
        auto pixels = iconPixels(icon_);
        return pixels ? pixels->width() : 0;
    }
    auto pixels = bitmapPixels(bitmap_);
    return pixels ? pixels->width() : 0;
}

int Picture::height() const {
    if (type_ == Type::Icon) {
        auto pixels = iconPixels(icon_);
        return pixels ? pixels->height() : 0;
    }
    auto pixels = bitmapPixels(bitmap_);
    return pixels ? pixels->height() : 0;
}

// One inch is 2540 himetric units of 0.01 mm.
int32_t Picture::himetricWidth() const {
    return perInch(width(), 2540);
}
int32_t Picture::himetricHeight() const {
    return perInch(height(), 2540);
}
// One inch is 1440 twips, so a pixel at 96 DPI is 15.
int32_t Picture::twipsWidth() const {
    return perInch(width(), 1440);
}
int32_t Picture::twipsHeight() const {
    return perInch(height(), 1440);
}

bool Picture::render(win::HDC hdc, int x, int y, int cx, int cy) const {
    if (type_ == Type::Icon) {
        // For icons a cx or cy of 0 means the icon's own size; the bitmap path below refuses it.
        return win::DrawIconEx(hdc, x, y, icon_, cx, cy, 0, win::HGDIOBJ{}, win::DI_NORMAL) != 0;
    }
    auto dc = lookupDC(hdc);
    auto pixels = bitmapPixels(bitmap_);
    if (!dc || !pixels || cx <= 0 || cy <= 0) {
        return false;
    }
    win::POINT p = dc->toTarget(x, y);
    if (hasAlpha_) {
        // blendImage does not scale, so the image has to be cx by cy beforehand. The context's
        // stretch mode plays no part on this path.
        Pixmap scaled = (cx == pixels->width() && cy == pixels->height())
                            ? *pixels
                            : scaleImage(*pixels, cx, cy);
        blendImage(dc->canvas(), p.x, p.y, scaled, {p.x, p.y, p.x + cx, p.y + cy});
        return true;
    }
    // src holds a plain pointer, so the shared pointer above must live until stretchBlt returns.
    BlitSource src{pixels.get(), 0, 0, pixels->width(), pixels->height()};
    stretchBlt(dc->canvas(), p.x, p.y, cx, cy, src, kOpaque, win::SRCCOPY, dc->state().stretchMode);
    return true;
}

} // namespace gdi

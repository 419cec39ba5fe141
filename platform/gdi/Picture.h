#pragma once
// A picture: a bitmap or an icon with its size, as the form host's picture objects hold them.
// The picture owns its handle unless made from one it was told not to own; moving passes the
// ownership on, and the owned handle is deleted with the picture.

#include "platform/gdi/GdiDefs.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace gdi {

class Picture {
public:
    enum class Type { None = 0, Bitmap = 1, Icon = 3 };
    static constexpr int32_t kInvalidPicture = 481;

    // Reads BMP/DIB, GIF, JPEG, PNG or ICO (an icon picture). Throws win::RuntimeError 53 when
    // the file cannot be opened and 481 when it is not a picture.
    static Picture load(const std::string& path);
    static Picture fromMemory(const void* data, size_t size);
    static Picture fromBitmap(win::HGDIOBJ bitmap, bool own);
    static Picture fromIcon(win::HICON icon, bool own);

    Picture() = default;
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    Type type() const { return type_; }
    win::HGDIOBJ bitmap() const { return bitmap_; }
    win::HICON icon() const { return icon_; }
    bool hasAlpha() const { return hasAlpha_; }

    int width() const;
    int height() const;
    // Sizes at the logical resolution: HIMETRIC (2540 per inch) and twips (1440 per inch).
    int32_t himetricWidth() const;
    int32_t himetricHeight() const;
    int32_t twipsWidth() const;
    int32_t twipsHeight() const;

    // Draws the picture stretched to cx x cy at (x, y); pictures with transparency blend.
    bool render(win::HDC hdc, int x, int y, int cx, int cy) const;

private:
    void release();

    Type type_ = Type::None;
    win::HGDIOBJ bitmap_;
    win::HICON icon_;
    bool own_ = false;
    bool hasAlpha_ = false;
};

} // namespace gdi

#pragma once
// A picture as programs and controls pass it around: Handle, Width and Height (HIMETRIC) and
// Type (0 none, 1 bitmap, 3 icon) by late binding, and the picture itself for drawing.

#include "container/DispatchTable.h"
#include "platform/gdi/Picture.h"

#include <memory>

namespace forms {

class PictureObject : public container::DispatchObject<PictureObject> {
public:
    PictureObject() = default;
    explicit PictureObject(gdi::Picture picture) : picture_(std::move(picture)) {}
    static const container::DispatchTableBase& table();

    const gdi::Picture& picture() const { return picture_; }
    bool empty() const { return picture_.type() == gdi::Picture::Type::None; }

private:
    gdi::Picture picture_;
};

// The picture behind a late-bound value; null for Empty, Nothing or other objects.
std::shared_ptr<PictureObject> pictureOf(const container::Variant& value);

} // namespace forms

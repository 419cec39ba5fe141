/*
 * Exposes a gdi::Picture to late-bound callers through a read-only property table, and turns a
 * Variant back into the shared picture object.
 */
#include "forms/runtime/PictureObject.h"

namespace forms {

using container::Variant;
using container::VarType;

const container::DispatchTableBase& PictureObject::table() {
    static const auto t =
        container::DispatchTable<PictureObject>("Picture", "IPictureDisp", "A picture")
            .property({"Handle", container::DISPID_VALUE, VarType::Long, "Bitmap or icon handle"},
                      [](PictureObject& p) {
                          // A picture of type None also takes the bitmap branch. The handle's 32
                          // bits are kept but read as signed, so 0x80000001 arrives as
                          // -2147483647.
                          const gdi::Picture& pic = p.picture();
                          uint32_t h = pic.type() == gdi::Picture::Type::Icon ? pic.icon().value
                                                                              : pic.bitmap().value;
                          return Variant(int32_t(h));
                      })
            .property({"Width", 2, VarType::Long, "Width in HIMETRIC"},
                      [](PictureObject& p) { return Variant(p.picture().himetricWidth()); })
            .property({"Height", 3, VarType::Long, "Height in HIMETRIC"},
                      [](PictureObject& p) { return Variant(p.picture().himetricHeight()); })
            .property({"Type", 4, VarType::Integer, "0 none, 1 bitmap, 3 icon"},
                      [](PictureObject& p) { return Variant(int16_t(p.picture().type())); });
    // Type passes the enum's number straight through, so renumbering gdi::Picture::Type would
    // change what programs see.
    return t;
}

std::shared_ptr<PictureObject> pictureOf(const Variant& value) {
    if (!value.isObject()) {
        return nullptr;
    }
    // The cast yields null for an object of another class; on success the result shares ownership
    // with the value.
    return std::dynamic_pointer_cast<PictureObject>(value.toObject());
}

} // namespace forms

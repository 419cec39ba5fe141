#pragma once
// The check-mark icons carried in the control module's resources (icon numbers 0 and 1 of its
// icon library image, resource ids 1 and 2).

#include "menus/draw/checkmarks/CheckMarkArt.h"
#include "platform/kernel/Handles.h"

namespace menus {

extern const unsigned char kCheckMarkResources[];
extern const unsigned long kCheckMarkResourcesSize;

// A new icon of the mark at side x side pixels, taken from the closest picture the resources
// hold; the caller destroys it. 0 when the resources cannot be read.
win::HICON loadCheckMark(CheckMark mark, int side);

} // namespace menus

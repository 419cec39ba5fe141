#pragma once
// The fonts the platform draws its own parts with: menus and dialogs in the default interface
// font, captions in its bold form. Both follow the display scale.

#include "platform/kernel/Handles.h"

namespace user {

win::HGDIOBJ menuFont();
win::HGDIOBJ captionFont();

} // namespace user

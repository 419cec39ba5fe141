#pragma once
// The icon handle table. Icons are immutable once made, so a drawing call can hold the pixmap
// while the handle is destroyed under it.

#include "platform/gdi/Pixmap.h"
#include "platform/kernel/Handles.h"

#include <cstddef>
#include <memory>

namespace gdi {

// Pixels of a live icon, or null for a stale or foreign handle.
std::shared_ptr<const Pixmap> iconPixels(win::HICON icon);
// A handle for the pixmap (0 when the pixmap is empty or the table is full).
win::HICON addIcon(std::shared_ptr<const Pixmap> pixels);
size_t liveIconCount();

} // namespace gdi

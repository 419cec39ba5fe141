/*
 * Keeps icons as shared, constant pixmaps behind generation-checked handles and builds the icon
 * calls on that one table. Creating and copying both end in addIcon, while size queries and copies
 * resolve their handle through iconPixels.
 */
#include "platform/gdi/IconStore.h"

#include "platform/gdi/HandleTable.h"
#include "platform/gdi/Icon.h"

#include <algorithm>

namespace gdi {

// Icon handles carry table tag 3.
HandleTable<const Pixmap>& iconTable() {
    // Constructed on the first call, so the table exists before its first use whatever the order
    // of static initialisation.
    static HandleTable<const Pixmap> icons(3);
    return icons;
}

std::shared_ptr<const Pixmap> iconPixels(win::HICON icon) {
    return iconTable().get(icon.value);
}

win::HICON addIcon(std::shared_ptr<const Pixmap> pixels) {
    if (!pixels || pixels->empty()) {
        return {};
    }
    return win::HICON{iconTable().add(std::move(pixels))};
}

size_t liveIconCount() {
    return iconTable().size();
}

} // namespace gdi

namespace win {

HICON CreateIconFromRGBA(int width, int height, const uint32_t* argb) {
    if (!argb || width < 1 || height < 1 || width > 1024 || height > 1024) {
        return {};
    }
    auto pixels = std::make_shared<gdi::Pixmap>(width, height, 0);
    // argb must hold width * height values with no padding between rows.
    std::copy_n(argb, static_cast<size_t>(width) * height, pixels->data());
    return gdi::addIcon(std::move(pixels));
}

BOOL DestroyIcon(HICON icon) {
    // Destroying the same handle twice returns 0 the second time, because its slot is empty or has
    // a newer generation.
    return gdi::iconTable().remove(icon.value) ? 1 : 0;
}

bool GetIconSize(HICON icon, int* w, int* h) {
    auto pixels = gdi::iconPixels(icon);
    if (!pixels) {
        return false;
    }
    if (w) {
        *w = pixels->width();
    }
    if (h) {
        *h = pixels->height();
    }
    return true;
}

HICON CopyIcon(HICON icon) {
    auto pixels = gdi::iconPixels(icon);
    // Both handles share one pixmap, which stays alive until the last of them is destroyed.
    return pixels ? gdi::addIcon(std::move(pixels)) : HICON{};
}

} // namespace win

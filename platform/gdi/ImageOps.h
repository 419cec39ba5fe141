#pragma once
// Operations on images with straight alpha (icons, pictures with transparency).

#include "platform/gdi/DeviceContext.h"

#include <cstdint>

namespace gdi {

// The image scaled to width x height: shrinking averages (alpha-weighted), enlarging repeats the
// nearest pixel, so 16 -> 32 stays crisp.
Pixmap scaleImage(const Pixmap& image, int width, int height);

// Blends the image with its top-left corner at (x, y), limited to `within` (target coordinates).
void blendImage(const Canvas& canvas, int x, int y, const Pixmap& image, const win::RECT& within);

// Which pixels of an image make its one-colour shape: Covered takes those at least half opaque
// (an icon's mask); Drawn keeps of those only the darker ones (luminance below 3/4), so light
// areas such as a document's page drop out and a disabled picture keeps its outlines and detail
// instead of becoming a flat silhouette.
enum class Shape { Covered, Drawn };
bool inShape(uint32_t pixel, Shape rule);

// Paints `colour` on every shape pixel of the image placed at (x, y), limited to `within`.
// With `everyOther`, only pixels whose x + y is even.
void paintShape(const Canvas& canvas, int x, int y, const Pixmap& image, Shape rule,
                uint32_t colour, const win::RECT& within, bool everyOther = false);

} // namespace gdi

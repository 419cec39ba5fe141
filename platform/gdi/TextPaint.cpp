/*
 * Paints one text run in layers, with the optional background cell first so that it cannot cover
 * the glyphs, then the glyph mask, then underline and strike-out, each limited to the caller's
 * rectangle.
 */
#include "platform/gdi/TextPaint.h"

#include "platform/gdi/Raster.h"

#include <algorithm>

namespace gdi {

namespace {

int lineThickness(const Font& font) {
    // Integer division gives 0 below 14 pixels, so the minimum keeps lines visible; 28 pixels
    // gives 2.
    return std::max(1, font.pixelSize() / 14);
}

} // namespace

int paintRun(const Canvas& canvas, const Font& font, std::string_view text, int x, int y,
             const RunStyle& style, const win::RECT& within) {
    auto mask = font.render(text);
    int width = mask->width;
    if (style.opaque) {
        fillRect(canvas, intersectRect({x, y, x + width, y + font.height()}, within),
                 style.background);
    }
    // A run without mask pixels skips blending, but its width still counts for the background, the
    // lines and the result.
    if (!mask->alpha.empty()) {
        blendMask(canvas, x, y, mask->width, mask->height, mask->alpha.data(), style.colour,
                  within);
    }
    if (font.underline()) {
        paintUnderline(canvas, font, x, x + width, y, style.colour, within);
    }
    if (font.strikeOut()) {
        // Three tenths of the ascent above the baseline: ascent 20 puts the line at y + 14.
        int sy = y + font.ascent() - font.ascent() * 3 / 10;
        fillRect(canvas, intersectRect({x, sy, x + width, sy + lineThickness(font)}, within),
                 style.colour);
    }
    return width;
}

void paintUnderline(const Canvas& canvas, const Font& font, int x0, int x1, int y, uint32_t colour,
                    const win::RECT& within) {
    int uy = y + font.ascent() + 1;
    fillRect(canvas, intersectRect({x0, uy, x1, uy + lineThickness(font)}, within), colour);
}

} // namespace gdi

#pragma once
// Putting a run of text on a canvas: background cell, glyphs, underline and strike-out.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"

#include <string_view>

namespace gdi {

struct RunStyle {
    uint32_t colour = 0xFF000000u;
    bool opaque = false; // fill the run's cell with background first
    uint32_t background = 0xFFFFFFFFu;
};

// Draws text with the top-left corner of its cell at (x, y) (target coordinates), nothing
// outside `within`. Returns the run's width.
int paintRun(const Canvas& canvas, const Font& font, std::string_view text, int x, int y,
             const RunStyle& style, const win::RECT& within);

// A line under the characters [from, to) of x-positions, at the font's underline position, for
// mnemonics.
void paintUnderline(const Canvas& canvas, const Font& font, int x0, int x1, int y, uint32_t colour,
                    const win::RECT& within);

// Everything, for calls that do not clip to a rectangle of their own.
inline constexpr win::RECT kUnclipped{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};

} // namespace gdi

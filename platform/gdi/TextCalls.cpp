// Text output, measuring and metrics.

#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextLayout.h"
#include "platform/gdi/TextPaint.h"

#include <algorithm>
#include <cstring>

namespace {

std::string_view textOf(const char* text, int length) {
    if (!text) {
        return {};
    }
    return length < 0 ? std::string_view(text)
                      : std::string_view(text, static_cast<size_t>(length));
}

// The run's top-left cell corner for the context's text alignment, in logical coordinates.
win::POINT alignedOrigin(const gdi::DcState& s, const gdi::Font& font, int x, int y, int width) {
    // TA_CENTER includes TA_RIGHT's bit and TA_BASELINE includes TA_BOTTOM's, so each serves as
    // the mask of its field and the result must be compared for equality, not tested for a bit.
    win::UINT h = s.textAlign & win::TA_CENTER;
    if (h == win::TA_CENTER) {
        x -= width / 2;
    } else if (h == win::TA_RIGHT) {
        x -= width;
    }
    win::UINT v = s.textAlign & win::TA_BASELINE;
    if (v == win::TA_BASELINE) {
        y -= font.ascent();
    } else if (v == win::TA_BOTTOM) {
        y -= font.height();
    }
    return {x, y};
}

// Draws byte by byte with the caller's advances.
int paintSpaced(const gdi::Canvas& canvas, const gdi::Font& font, std::string_view text, int x,
                int y, const int* dx, const gdi::RunStyle& style, const win::RECT& within) {
    int pen = x;
    for (size_t i = 0; i < text.size();) {
        size_t n = gdi::charLength(text, i);
        gdi::paintRun(canvas, font, text.substr(i, n), pen, y, style, within);
        // A multi-byte character is painted whole, then the pen moves by the sum of its bytes'
        // advances: 7 and 0 for a two-byte character move it 7.
        for (size_t k = 0; k < n; ++k) {
            pen += dx[i + k];
        }
        i += n;
    }
    return pen - x;
}

} // namespace

namespace win {

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text,
                 UINT length, const int* dx) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    gdi::DcState& s = dc->state();
    auto font = dc->font();
    gdi::Canvas canvas = dc->canvas();
    RECT box = rect ? dc->toTarget(*rect) : RECT{};
    // Filled before the text so that the text lands on top; it happens even when there is no text.
    if (rect && (options & ETO_OPAQUE)) {
        gdi::fillRect(canvas, box, gdi::toPixel(s.bkColor));
    }
    std::string_view run = textOf(text, text ? static_cast<int>(length) : 0);
    // With TA_UPDATECP the text starts at the current position and the x and y arguments are
    // ignored.
    bool updateCp = s.textAlign & TA_UPDATECP;
    POINT at = updateCp ? s.current : POINT{x, y};
    // The rendered run is cached and as wide as the measured one, so take its width.
    int width = font->render(run)->width;
    // The caller's advances replace the font's width, so alignment and the current position agree
    // with what paintSpaced draws. dx needs an entry for each byte of the run.
    if (dx) {
        width = 0;
        for (size_t i = 0; i < run.size(); ++i) {
            width += dx[i];
        }
    }
    // Alignment is worked out in logical coordinates, like x and y, and only then converted to the
    // target's.
    POINT origin = alignedOrigin(s, *font, at.x, at.y, width);
    POINT p = dc->toTarget(origin.x, origin.y);
    gdi::RunStyle style{gdi::toPixel(s.textColor), s.bkMode == OPAQUE, gdi::toPixel(s.bkColor)};
    RECT within = (rect && (options & ETO_CLIPPED)) ? box : gdi::kUnclipped;
    if (dx) {
        paintSpaced(canvas, *font, run, p.x, p.y, dx, style, within);
    } else {
        gdi::paintRun(canvas, *font, run, p.x, p.y, style, within);
    }
    if (updateCp) {
        // Right-aligned text moves the position left, so the next run joins on that side: at x =
        // 100 with width 30 it covers 70 to 100 and leaves 70. The vertical position stays put.
        s.current.x += (s.textAlign & TA_CENTER) == TA_RIGHT ? -width : width;
    }
    return 1;
}

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int length) {
    // Refused before the cast, because -1 would survive the trip through UINT and make textOf read
    // up to the NUL.
    if (length < 0) {
        return 0;
    }
    return ExtTextOutA(hdc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int length, SIZE* size) {
    auto dc = gdi::lookupDC(hdc);
    // Null text is accepted with length 0 and measured as an empty run.
    if (!dc || !size || length < 0 || (!text && length > 0)) {
        return 0;
    }
    *size = dc->font()->measure(textOf(text, length));
    return 1;
}

BOOL GetTextExtentPointA(HDC hdc, const char* text, int length, SIZE* size) {
    return GetTextExtentPoint32A(hdc, text, length, size);
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc || !metrics) {
        return 0;
    }
    *metrics = dc->font()->metrics();
    return 1;
}

int GetTextFaceA(HDC hdc, int count, char* face) {
    auto dc = gdi::lookupDC(hdc);
    if (!dc) {
        return 0;
    }
    const std::string& name = dc->font()->faceName();
    if (!face) {
        return static_cast<int>(name.size()) + 1;
    }
    if (count <= 0) {
        return 0;
    }
    // Leaves room for the NUL: count 5 with a seven-byte name copies four bytes and returns 4.
    size_t n = std::min(name.size(), static_cast<size_t>(count - 1));
    std::memcpy(face, name.data(), n);
    face[n] = '\0';
    return static_cast<int>(n);
}

} // namespace win

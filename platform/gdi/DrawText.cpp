// DrawTextA / DrawTextExA: lines, alignment, ellipses and mnemonic underlines.
//
// Each line is laid out on its own: prefixes resolved (unless DT_NOPREFIX), then shortened to
// the rectangle's width by the path ellipsis and then the end ellipsis when asked, then placed
// by the alignment flags. Vertical centring and bottom alignment apply to single-line text.

#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextLayout.h"
#include "platform/gdi/TextPaint.h"

#include <algorithm>

namespace {

using namespace win;

// One line ready to paint: the underline offsets refer to this final text, after prefixes and
// ellipses, and the width is measured from it.
struct LaidLine {
    std::string text;
    std::vector<gdi::PrefixedText::Mark> underlines;
    int width = 0;
};

LaidLine layLine(std::string_view raw, UINT format, int maxWidth, const gdi::MeasureFn& width) {
    LaidLine line;
    gdi::PrefixedText prefixed;
    if (format & DT_NOPREFIX) {
        prefixed.text = std::string(raw);
    } else {
        prefixed = gdi::stripPrefixes(raw);
    }
    // Starts as the whole text with nothing cut, so the offset mapping below also works when no
    // ellipsis was asked for.
    gdi::Elided elided{prefixed.text, prefixed.text.size(), prefixed.text.size(), false};
    if (format & DT_PATH_ELLIPSIS) {
        elided = gdi::pathEllipsis(prefixed.text, maxWidth, width);
    }
    // Tested on the result of the path ellipsis, so the end is cut only if the line is still too
    // wide.
    if ((format & DT_END_ELLIPSIS) && width(elided.text) > maxWidth) {
        gdi::Elided second = gdi::endEllipsis(elided.text, maxWidth, width);
        // Compose the two cuts so underline offsets still map from the unshortened text.
        for (auto& mark : prefixed.underlines) {
            size_t first = elided.map(mark.offset);
            // npos marks a character the first cut removed; it is passed on as it is because it is
            // no position to map again.
            mark.offset = first == std::string::npos ? first : second.map(first);
        }
        elided = std::move(second);
    } else {
        for (auto& mark : prefixed.underlines) {
            mark.offset = elided.map(mark.offset);
        }
    }
    line.text = std::move(elided.text);
    for (const auto& mark : prefixed.underlines) {
        // Drops marks that were cut away or reach past the end. In a text of 5 characters, a mark
        // of length 1 survives at offset 4 but not at 5. The npos test comes first because adding
        // the length to npos would wrap round.
        if (mark.offset != std::string::npos && mark.offset + mark.length <= line.text.size()) {
            line.underlines.push_back(mark);
        }
    }
    line.width = width(line.text);
    return line;
}

std::vector<LaidLine> layOut(std::string_view text, UINT format, int maxWidth, int tabWidth,
                             const gdi::MeasureFn& width) {
    // Tabs are expanded before the lines are broken, so wrapping measures the width they really
    // take.
    std::string expanded =
        (format & DT_EXPANDTABS) ? gdi::expandTabs(text, tabWidth, width) : std::string(text);
    std::vector<std::string> raw;
    // Single-line text skips breakLines altogether, so DT_WORDBREAK has no effect on it.
    if (format & DT_SINGLELINE) {
        raw.push_back(expanded);
    } else {
        raw = gdi::breakLines(expanded, format & DT_WORDBREAK, maxWidth, width);
    }
    std::vector<LaidLine> lines;
    for (const auto& r : raw) {
        lines.push_back(layLine(r, format, maxWidth, width));
    }
    return lines;
}

void paintLine(const gdi::Canvas& canvas, const gdi::Font& font, const LaidLine& line, int x, int y,
               UINT format, const gdi::RunStyle& style, const RECT& within) {
    // The two prefix flags are independent: DT_PREFIXONLY leaves just the underlines,
    // DT_HIDEPREFIX just the text, and both together paint nothing.
    if (!(format & DT_PREFIXONLY)) {
        gdi::paintRun(canvas, font, line.text, x, y, style, within);
    }
    if (format & DT_HIDEPREFIX) {
        return;
    }
    for (const auto& mark : line.underlines) {
        // Both ends are measured from the start of the line. For "Save" with the mark on "a", if
        // "S" measures 7 and "Sa" 13, the underline runs from x + 7 to x + 13.
        int x0 = x + font.measure(std::string_view(line.text).substr(0, mark.offset)).cx;
        int x1 =
            x + font.measure(std::string_view(line.text).substr(0, mark.offset + mark.length)).cx;
        gdi::paintUnderline(canvas, font, x0, x1, y, style.colour, within);
    }
}

} // namespace

namespace win {

int DrawTextExA(HDC hdc, const char* text, int length, RECT* rect, UINT format,
                DRAWTEXTPARAMS* params) {
    auto dc = gdi::lookupDC(hdc);
    // Null text is accepted with length 0 and treated as empty.
    if (!dc || !rect || (!text && length != 0)) {
        return 0;
    }
    // Any negative length means up to the terminating NUL, not just -1.
    std::string_view all = !text        ? std::string_view{}
                           : length < 0 ? std::string_view(text)
                                        : std::string_view(text, static_cast<size_t>(length));
    // Holds the font for the whole call, since the metrics reference and the measuring function
    // both depend on it.
    auto font = dc->font();
    const TEXTMETRICA& tm = font->metrics();
    gdi::MeasureFn width = [&font](std::string_view s) { return font->measure(s).cx; };
    int leftMargin = params ? params->iLeftMargin : 0;
    int rightMargin = params ? params->iRightMargin : 0;
    // A missing or non-positive tab length means 8 average characters: 48 pixels if the average
    // width is 6.
    int tabChars = (params && params->iTabLength > 0) ? params->iTabLength : 8;
    int left = rect->left + leftMargin;
    int right = rect->right - rightMargin;
    // Measuring asks how much room the whole text needs, so nothing is shortened for it.
    UINT layoutFormat =
        (format & DT_CALCRECT) ? format & ~(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS) : format;
    // The rectangle's width less the margins limits wrapping even when only measuring, so a caller
    // using DT_WORDBREAK must set the right edge beforehand.
    std::vector<LaidLine> lines =
        layOut(all, layoutFormat, right - left, tabChars * tm.tmAveCharWidth, width);
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int total = lineHeight * static_cast<int>(lines.size());
    if (params) {
        // Reports the full input length, whether or not an ellipsis shortened what is shown.
        params->uiLengthDrawn = static_cast<UINT>(all.size());
    }
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines) {
            widest = std::max(widest, line.width);
        }
        // With left 10, margins 2 and 3 and a widest line of 40, right becomes 55. The old right
        // edge is replaced even if it was further out.
        rect->right = rect->left + leftMargin + widest + rightMargin;
        rect->bottom = rect->top + total;
        return total;
    }
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            // A height of 20 and a line of 16 puts the text 2 down. A line taller than the
            // rectangle starts above its top.
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        } else if (format & DT_BOTTOM) {
            top = rect->bottom - lineHeight;
        }
    }
    const gdi::DcState& s = dc->state();
    gdi::RunStyle style{gdi::toPixel(s.textColor), s.bkMode == OPAQUE, gdi::toPixel(s.bkColor)};
    gdi::Canvas canvas = dc->canvas();
    // Clips to the full rectangle, margins included. DT_NOCLIP lifts only this limit; the canvas
    // still carries the context's clip.
    RECT within = (format & DT_NOCLIP) ? gdi::kUnclipped : dc->toTarget(*rect);
    int y = top;
    for (const auto& line : lines) {
        int x = left;
        // Centring wins if both flags are set. A line wider than the space sticks out on both
        // sides.
        if (format & DT_CENTER) {
            x = left + (right - left - line.width) / 2;
        } else if (format & DT_RIGHT) {
            x = right - line.width;
        }
        // Layout stays in logical coordinates up to here; the painting functions take target ones.
        POINT p = dc->toTarget(x, y);
        paintLine(canvas, *font, line, p.x, p.y, format, style, within);
        y += lineHeight;
    }
    bool fromTop = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    // Vertically placed text returns the distance from the rectangle's top to the bottom of the
    // text: 2 down plus a height of 16 gives 18, not 16.
    return fromTop ? top + total - rect->top : total;
}

int DrawTextA(HDC hdc, const char* text, int length, RECT* rect, UINT format) {
    // Without params the margins are 0 and tabs are 8 characters wide.
    return DrawTextExA(hdc, text, length, rect, format & ~DT_TABSTOP, nullptr);
}

} // namespace win

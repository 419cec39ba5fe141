/*
 * Wraps the GDI calls that controls repeat when they draw and looks after the objects they need.
 * The brushes, pens and fonts made here are deleted here, pens and fonts only after the previous
 * object has been selected back. The sunken and raised frame helpers shrink the caller's
 * rectangle, so a control draws its frame first and then fills what is left; the text helpers work
 * on a copy.
 */
#include "forms/controls/Paint.h"

#include "platform/gdi/Screen.h"

#include <cctype>
#include <cmath>

namespace forms::controls {

win::COLORREF rgbOf(uint32_t oleColor) {
    return win::translateOleColor(oleColor);
}

int scaledPixels(int pixels) {
    // Rounds to the nearest pixel: 13 at a scale of 1.25 is 16.25 and gives 16.
    return static_cast<int>(std::lround(pixels * win::displayScale()));
}

void fillSolid(win::HDC dc, const win::RECT& r, win::COLORREF colour) {
    win::HGDIOBJ brush = win::CreateSolidBrush(colour);
    win::FillRect(dc, &r, brush);
    win::DeleteObject(brush);
}

void drawSunkenFrame(win::HDC dc, win::RECT& r) {
    win::DrawEdge(dc, &r, win::EDGE_SUNKEN, win::BF_RECT | win::BF_ADJUST);
}

void drawRaisedFrame(win::HDC dc, win::RECT& r, bool pressed) {
    if (pressed) {
        drawOutline(dc, r, win::GetSysColor(win::COLOR_3DDKSHADOW));
        win::RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        drawOutline(dc, in, win::GetSysColor(win::COLOR_BTNSHADOW));
        // Takes off two pixels a side, as the raised edge does, so the content area is the same
        // size in both states: 0 to 20 becomes 2 to 18.
        r = {in.left + 1, in.top + 1, in.right - 1, in.bottom - 1};
        return;
    }
    win::DrawEdge(dc, &r, win::EDGE_RAISED, win::BF_RECT | win::BF_ADJUST);
}

void drawOutline(win::HDC dc, const win::RECT& r, win::COLORREF colour) {
    win::HGDIOBJ brush = win::CreateSolidBrush(colour);
    win::FrameRect(dc, &r, brush);
    win::DeleteObject(brush);
}

void drawLine(win::HDC dc, int x1, int y1, int x2, int y2, win::COLORREF colour, int width,
              int style) {
    win::HGDIOBJ pen = win::CreatePen(style, width, colour);
    win::HGDIOBJ old = win::SelectObject(dc, pen);
    win::MoveToEx(dc, x1, y1, nullptr);
    win::LineTo(dc, x2, y2);
    // Lines leave out their end point; a control's line includes it.
    if (width <= 1) {
        // Only for thin pens; a wider solid pen has round ends that already cover the point.
        win::SetPixel(dc, x2, y2, colour);
    }
    win::SelectObject(dc, old);
    win::DeleteObject(pen);
}

char accessKeyOf(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        if (caption[i + 1] == '&') {
            // Steps over both signs of a literal "&&". "Save && E&xit" therefore gives 'X', and a
            // lone "&" at the very end gives 0.
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

ScopedFont::ScopedFont(win::HDC dc, const FontSpec& spec) : dc_(dc), font_(createFont(spec)) {
    old_ = win::SelectObject(dc_, font_);
}

ScopedFont::~ScopedFont() {
    // The font must be out of the device context before it is deleted, so the context has to
    // outlive this object.
    win::SelectObject(dc_, old_);
    win::DeleteObject(font_);
}

int drawTextIn(win::HDC dc, const std::string& text, win::RECT r, win::UINT format,
               win::COLORREF colour) {
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, colour);
    return win::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

void drawDisabledText(win::HDC dc, const std::string& text, win::RECT r, win::UINT format) {
    win::RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    drawTextIn(dc, text, shifted, format, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    drawTextIn(dc, text, r, format, win::GetSysColor(win::COLOR_GRAYTEXT));
}

win::SIZE measureText(win::HDC dc, const std::string& text, int wrapWidth, win::UINT format) {
    win::RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    // DT_CALCRECT only measures and draws nothing. It uses the font now selected in dc, so select
    // the right one first.
    win::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format | win::DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace forms::controls

#pragma once
// Small drawing helpers the intrinsic controls share: colours from OLE values, solid fills,
// the classic 3-D frames, fonts selected for the length of a scope, and caption text with an
// "&" access-key prefix.

#include "forms/runtime/Canvas.h"
#include "platform/gdi/Gdi.h"

#include <string>

namespace forms::controls {

win::COLORREF rgbOf(uint32_t oleColor);
// A size in pixels at scale 1 at the display's scale (glyphs, boxes, arrows).
int scaledPixels(int pixels);
void fillSolid(win::HDC dc, const win::RECT& r, win::COLORREF colour);
// The sunken two-pixel frame of text boxes and lists; shrinks r to what it leaves inside.
void drawSunkenFrame(win::HDC dc, win::RECT& r);
void drawRaisedFrame(win::HDC dc, win::RECT& r, bool pressed);
// Outline of width one in the colour.
void drawOutline(win::HDC dc, const win::RECT& r, win::COLORREF colour);
void drawLine(win::HDC dc, int x1, int y1, int x2, int y2, win::COLORREF colour, int width = 1,
              int style = win::PS_SOLID);

// The character after a single "&" in a caption, upper-cased; 0 when there is none.
char accessKeyOf(const std::string& caption);

// Selects a font made from the font description and restores the previous one when it goes out of
// scope.
class ScopedFont {
public:
    ScopedFont(win::HDC dc, const FontSpec& spec);
    ~ScopedFont();
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    win::HDC dc_;
    win::HGDIOBJ font_;
    win::HGDIOBJ old_;
};

// Text in a colour on a transparent background (DrawTextA format flags); returns its height.
int drawTextIn(win::HDC dc, const std::string& text, win::RECT r, win::UINT format,
               win::COLORREF colour);
// Disabled text: embossed as the system draws it (highlight offset, then grey).
void drawDisabledText(win::HDC dc, const std::string& text, win::RECT r, win::UINT format);
win::SIZE measureText(win::HDC dc, const std::string& text, int wrapWidth, win::UINT format);

} // namespace forms::controls

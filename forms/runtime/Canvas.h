#pragma once
// The drawing surface of forms and picture boxes: a coordinate system (ScaleMode twips, pixels,
// user and the fixed units), a current point, pen, fill and font state, and the primitives Line,
// Print, Cls, TextWidth and TextHeight. With AutoRedraw the drawing goes to a persistent bitmap
// that the owner's WM_PAINT copies to the window; without it, straight to the window, and what
// is lost is repainted by the Paint event.

#include "platform/kernel/Handles.h"

#include <cstdint>
#include <memory>
#include <string>

namespace forms {

enum class ScaleMode : int16_t {
    User = 0,
    Twips = 1,
    Points = 2,
    Pixels = 3,
    Characters = 4,
    Inches = 5,
    Millimeters = 6,
    Centimeters = 7,
};

// Twips per pixel at the display density: 15 at 96 dpi, less on denser (scaled) displays.
double twipsPerPixelX();
double twipsPerPixelY();
// Units of a fixed scale mode per pixel, along x or y (characters are 120 x 240 twips).
double unitsPerPixel(ScaleMode mode, bool vertical);

struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// Where a Line call starts and ends, and what it draws.
struct LineSpec {
    bool hasStart = false; // false: from the current point
    bool stepStart = false;
    double x1 = 0, y1 = 0;
    bool stepEnd = false;
    double x2 = 0, y2 = 0;
    bool hasColor = false;
    win::COLORREF color = 0;
    bool box = false;
    bool filled = false; // "BF"
};

// Parses the box flag of a late-bound Line call: "", "B" or "BF" (any case); raises 5 otherwise.
void parseBoxFlag(const std::string& flag, LineSpec& spec);

class Canvas {
public:
    explicit Canvas(win::HWND window = {});
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    void attach(win::HWND window);
    win::HWND window() const { return window_; }

    // Coordinates.
    ScaleMode scaleMode() const { return mode_; }
    void setScaleMode(ScaleMode mode); // raises 380 for values outside 0..7
    double scaleLeft() const { return left_; }
    double scaleTop() const { return top_; }
    double scaleWidth() const;
    double scaleHeight() const;
    // Each of these switches to the user scale, as the host does.
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);  // raises 380 for 0
    void setScaleHeight(double v); // raises 380 for 0
    // The "Scale" method: user scale with (x1, y1) at the top-left and (x2, y2) at the
    // bottom-right corner; without arguments back to twips.
    void scale(double x1, double y1, double x2, double y2);
    void resetScale() { setScaleMode(ScaleMode::Twips); }
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    double fromPixelX(double px) const;
    double fromPixelY(double py) const;
    double widthToPixels(double w) const;
    double heightToPixels(double h) const;
    double widthFromPixels(double px) const;
    double heightFromPixels(double px) const;
    // Client area in pixels.
    win::SIZE clientSize() const;

    double currentX() const { return curX_; }
    double currentY() const { return curY_; }
    void setCurrentX(double v) { curX_ = v; }
    void setCurrentY(double v) { curY_ = v; }

    // Drawing state. Colours are OLE colours (system colours as 0x80000000 + index).
    int16_t drawStyle() const { return drawStyle_; }
    void setDrawStyle(int16_t v); // 0..6, raises 380 otherwise
    int16_t drawMode() const { return drawMode_; }
    void setDrawMode(int16_t v); // 1..16
    int16_t drawWidth() const { return drawWidth_; }
    void setDrawWidth(int16_t v); // >= 1
    int16_t fillStyle() const { return fillStyle_; }
    void setFillStyle(int16_t v); // 0..7: 0 solid, 1 transparent; hatches fill solid
    uint32_t fillColor() const { return fillColor_; }
    void setFillColor(uint32_t v) { fillColor_ = v; }
    uint32_t foreColor() const { return foreColor_; }
    void setForeColor(uint32_t v) { foreColor_ = v; }
    uint32_t backColor() const { return backColor_; }
    // Changing the background clears the surface, as the host does.
    void setBackColor(uint32_t v);
    bool fontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool v) { fontTransparent_ = v; }
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);

    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on);
    // The context drawing goes to: the persistent bitmap with AutoRedraw, else the window's.
    win::HDC hDC();

    // Primitives, in the current scale.
    void line(const LineSpec& spec);
    void pset(double x, double y, bool hasColor, win::COLORREF color);
    // Prints text at the current point; with newLine the current point moves to the start of
    // the next line, else to the end of the text.
    void print(const std::string& text, bool newLine = true);
    double textWidth(const std::string& text);
    double textHeight(const std::string& text);
    // Clears to the background colour and puts the current point at (ScaleLeft, ScaleTop).
    void cls();
    void paintPicture(win::HDC source, int srcWidth, int srcHeight, double x, double y,
                      double width, double height);

    // The owner's WM_PAINT: copies the persistent bitmap, or fills the background (the Paint
    // event then draws). Returns true when the bitmap was copied.
    bool paintWindow(win::HDC windowDc);
    // The client area changed size: the persistent bitmap grows to keep what was drawn.
    void clientResized();

private:
    class Target;
    void ensureBitmap();
    win::COLORREF rgbOf(uint32_t oleColor) const;
    void afterDraw(const win::RECT& pixels);
    void drawBox(Target& target, int x1, int y1, int x2, int y2, win::COLORREF colour, bool filled);

    win::HWND window_;
    ScaleMode mode_ = ScaleMode::Twips;
    double left_ = 0, top_ = 0;
    double userWidth_ = 0, userHeight_ = 0; // in force with ScaleMode::User
    double curX_ = 0, curY_ = 0;
    int16_t drawStyle_ = 0;
    int16_t drawMode_ = 13;
    int16_t drawWidth_ = 1;
    int16_t fillStyle_ = 1;
    uint32_t fillColor_ = 0;
    uint32_t foreColor_ = 0x80000012;
    uint32_t backColor_ = 0x8000000F;
    bool fontTransparent_ = true;
    FontSpec font_;
    bool autoRedraw_ = false;
    win::HDC memDc_;
    win::HGDIOBJ bitmap_;
    win::HGDIOBJ oldBitmap_;
    win::SIZE bitmapSize_{};
    win::HDC windowDc_; // the one hDC hands out without AutoRedraw
};

// Font handles made from a FontSpec (the caller deletes them).
win::HGDIOBJ createFont(const FontSpec& font);

} // namespace forms

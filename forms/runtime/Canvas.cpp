/*
 * Provides the drawing surface behind a form or control: lines, boxes, points, text and pictures
 * in a chosen coordinate scale. A primitive converts its coordinates to pixels, draws through a
 * Target, and where it has a current point to keep, moves it. With AutoRedraw on, the Target is a
 * memory bitmap that paintWindow later copies to the window, so each change must also invalidate
 * the window; with it off, drawing goes straight to the window and is not kept. Pen, fill, colour,
 * font and scale settings are shared by the calls that follow.
 */
#include "forms/runtime/Canvas.h"

#include "platform/gdi/Gdi.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/WindowCalls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace forms {

namespace {

constexpr double kTwipsPerInch = 1440.0;

void invalidValue() {
    throw win::RuntimeError(win::err::InvalidPropertyValue);
}

// The clamp comes before the conversion so that a far-off coordinate cannot overflow int, and
// leaves room for the padding callers add.
int roundPixel(double v) {
    return static_cast<int>(std::lround(std::clamp(v, -1.0e7, 1.0e7)));
}

int penStyleOf(int16_t drawStyle) {
    static constexpr int kStyles[] = {win::PS_SOLID,      win::PS_DASH,       win::PS_DOT,
                                      win::PS_DASHDOT,    win::PS_DASHDOTDOT, win::PS_NULL,
                                      win::PS_INSIDEFRAME};
    // The index is the DrawStyle value itself, so the table's order must match it: 0 is solid, 5
    // invisible, 6 inside the frame.
    return kStyles[std::clamp<int>(drawStyle, 0, 6)];
}

// There is always at least one line: an empty text gives one empty line, "a\r\nb" gives "a" and
// "b", and a final line feed adds an empty last line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back() += c;
        }
    }
    return lines;
}

// Selects objects into a context for the length of one primitive.
class Selection {
public:
    Selection(win::HDC dc, win::HGDIOBJ object) : dc_(dc), object_(object) {
        old_ = win::SelectObject(dc, object);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    // GDI does not delete a pen, brush or font that is still selected, so the old object goes back
    // first. The Selection owns the object it was given.
    ~Selection() {
        win::SelectObject(dc_, old_);
        win::DeleteObject(object_);
    }

private:
    win::HDC dc_;
    win::HGDIOBJ object_;
    win::HGDIOBJ old_;
};

} // namespace

// The context one primitive draws into: the persistent bitmap, or the window's client area.
class Canvas::Target {
public:
    // With AutoRedraw the bitmap is brought up to the client size before its context is taken,
    // since growing it replaces the context. That context belongs to the canvas; only one obtained
    // from the window is released here.
    explicit Target(Canvas& canvas) : canvas_(canvas) {
        if (canvas.autoRedraw_) {
            canvas.ensureBitmap();
            dc_ = canvas.memDc_;
        } else {
            dc_ = win::GetDC(canvas.window_);
            owned_ = true;
        }
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    ~Target() {
        if (owned_) {
            win::ReleaseDC(canvas_.window_, dc_);
        }
    }
    win::HDC dc() const { return dc_; }

private:
    Canvas& canvas_;
    win::HDC dc_;
    bool owned_ = false;
};

double twipsPerPixelX() {
    return kTwipsPerInch / win::logicalDpi();
}

double twipsPerPixelY() {
    return kTwipsPerInch / win::logicalDpi();
}

// At 96 DPI a pixel is 1440 / 96 = 15 twips, hence 0.75 points, and 0.125 characters across but
// 0.0625 down. User scale has no fixed factor; the converters handle it before they call this.
double unitsPerPixel(ScaleMode mode, bool vertical) {
    double twips = vertical ? twipsPerPixelY() : twipsPerPixelX();
    switch (mode) {
    case ScaleMode::Twips:
        return twips;
    case ScaleMode::Points:
        return twips / 20.0;
    case ScaleMode::Characters:
        return twips / (vertical ? 240.0 : 120.0);
    case ScaleMode::Inches:
        return twips / kTwipsPerInch;
    case ScaleMode::Millimeters:
        return twips / kTwipsPerInch * 25.4;
    case ScaleMode::Centimeters:
        return twips / kTwipsPerInch * 2.54;
    case ScaleMode::Pixels:
    case ScaleMode::User:
        break;
    }
    return 1.0;
}

// Case does not matter: "b" asks for an outline, "bf" for a filled box and an empty flag for a
// plain line. Anything else, "F" alone included, is an invalid argument.
void parseBoxFlag(const std::string& flag, LineSpec& spec) {
    std::string f;
    for (char c : flag) {
        f += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (f.empty()) {
        spec.box = spec.filled = false;
    } else if (f == "B") {
        spec.box = true;
        spec.filled = false;
    } else if (f == "BF") {
        spec.box = spec.filled = true;
    } else {
        throw win::RuntimeError(win::err::InvalidArgument);
    }
}

win::HGDIOBJ createFont(const FontSpec& font) {
    win::LOGFONTA lf;
    // A negative height asks GDI for the character height without internal leading, which is what
    // a point size means.
    lf.lfHeight = -win::pointsToPixels(font.size);
    lf.lfWeight = font.bold ? win::FW_BOLD : win::FW_NORMAL;
    lf.lfItalic = font.italic ? 1 : 0;
    lf.lfUnderline = font.underline ? 1 : 0;
    lf.lfStrikeOut = font.strikethrough ? 1 : 0;
    // Longer face names are cut to leave room for the terminator.
    size_t n = std::min(font.name.size(), static_cast<size_t>(win::LF_FACESIZE - 1));
    std::memcpy(lf.lfFaceName, font.name.data(), n);
    lf.lfFaceName[n] = '\0';
    return win::CreateFontIndirectA(&lf);
}

Canvas::Canvas(win::HWND window) : window_(window) {}

// The window's context is released first, then the bitmap is freed by turning AutoRedraw off.
Canvas::~Canvas() {
    attach({});
    setAutoRedraw(false);
}

// A context handed out by hDC has to be released against the window it came from, so this happens
// before window_ changes. The bitmap and its drawing stay.
void Canvas::attach(win::HWND window) {
    if (windowDc_) {
        win::ReleaseDC(window_, windowDc_);
        windowDc_ = {};
    }
    window_ = window;
}

// Without a window the bitmap's size stands in, so coordinates can still be converted.
win::SIZE Canvas::clientSize() const {
    win::RECT r;
    if (window_ && win::GetClientRect(window_, &r)) {
        return {r.right - r.left, r.bottom - r.top};
    }
    return bitmapSize_;
}

void Canvas::setScaleMode(ScaleMode mode) {
    int m = static_cast<int>(mode);
    if (m < 0 || m > 7) {
        invalidValue();
    }
    if (mode == ScaleMode::User) {
        // The current extent is read while mode_ still holds the old scale, then frozen. A client
        // 200 pixels wide in twips at 96 DPI becomes a user width of 3000, and stays 3000 when the
        // window is resized.
        userWidth_ = scaleWidth();
        userHeight_ = scaleHeight();
    } else {
        left_ = top_ = 0;
    }
    mode_ = mode;
}

double Canvas::scaleWidth() const {
    if (mode_ == ScaleMode::User) {
        return userWidth_;
    }
    return clientSize().cx * unitsPerPixel(mode_, false);
}

double Canvas::scaleHeight() const {
    if (mode_ == ScaleMode::User) {
        return userHeight_;
    }
    return clientSize().cy * unitsPerPixel(mode_, true);
}

void Canvas::setScaleLeft(double v) {
    // Switching to user scale first keeps the present extents, so only the origin moves. The other
    // three setters work the same way.
    setScaleMode(ScaleMode::User);
    left_ = v;
}

void Canvas::setScaleTop(double v) {
    setScaleMode(ScaleMode::User);
    top_ = v;
}

void Canvas::setScaleWidth(double v) {
    if (v == 0) {
        invalidValue();
    }
    setScaleMode(ScaleMode::User);
    userWidth_ = v;
}

void Canvas::setScaleHeight(double v) {
    if (v == 0) {
        invalidValue();
    }
    setScaleMode(ScaleMode::User);
    userHeight_ = v;
}

// The corners may run backwards to turn an axis round. With scale(0, 100, 100, 0) on a client 200
// pixels high, top is 100 and height -100, so y = 100 maps to pixel 0 and y = 0 to -100 * 200 /
// -100 = 200. Equal corners are refused because the extents are divisors.
void Canvas::scale(double x1, double y1, double x2, double y2) {
    if (x1 == x2 || y1 == y2) {
        invalidValue();
    }
    mode_ = ScaleMode::User;
    left_ = x1;
    top_ = y1;
    userWidth_ = x2 - x1;
    userHeight_ = y2 - y1;
}

double Canvas::widthToPixels(double w) const {
    if (mode_ != ScaleMode::User) {
        return w / unitsPerPixel(mode_, false);
    }
    // User units stretch with the window: with a user width of 100 on 200 pixels, 10 units are 20
    // pixels.
    return w * clientSize().cx / userWidth_;
}

double Canvas::heightToPixels(double h) const {
    if (mode_ != ScaleMode::User) {
        return h / unitsPerPixel(mode_, true);
    }
    return h * clientSize().cy / userHeight_;
}

double Canvas::widthFromPixels(double px) const {
    if (mode_ != ScaleMode::User) {
        return px * unitsPerPixel(mode_, false);
    }
    int cx = clientSize().cx;
    // A client of no width would make this divide by zero, so lengths come out as 0.
    return cx == 0 ? 0 : px * userWidth_ / cx;
}

double Canvas::heightFromPixels(double px) const {
    if (mode_ != ScaleMode::User) {
        return px * unitsPerPixel(mode_, true);
    }
    int cy = clientSize().cy;
    return cy == 0 ? 0 : px * userHeight_ / cy;
}

double Canvas::toPixelX(double x) const {
    return widthToPixels(x - left_);
}

double Canvas::toPixelY(double y) const {
    return heightToPixels(y - top_);
}

double Canvas::fromPixelX(double px) const {
    return left_ + widthFromPixels(px);
}

double Canvas::fromPixelY(double py) const {
    return top_ + heightFromPixels(py);
}

void Canvas::setDrawStyle(int16_t v) {
    if (v < 0 || v > 6) {
        invalidValue();
    }
    drawStyle_ = v;
}

void Canvas::setDrawMode(int16_t v) {
    // The value goes to SetROP2 unchanged, and its modes run from 1 to 16.
    if (v < 1 || v > 16) {
        invalidValue();
    }
    drawMode_ = v;
}

void Canvas::setDrawWidth(int16_t v) {
    if (v < 1) {
        invalidValue();
    }
    drawWidth_ = v;
}

void Canvas::setFillStyle(int16_t v) {
    if (v < 0 || v > 7) {
        invalidValue();
    }
    fillStyle_ = v;
}

void Canvas::setBackColor(uint32_t v) {
    backColor_ = v;
    // A new background erases what was drawn and sends the current point back to the origin.
    cls();
}

void Canvas::setFont(const FontSpec& font) {
    if (font.size <= 0 || font.size > 2160) {
        invalidValue();
    }
    font_ = font;
}

win::COLORREF Canvas::rgbOf(uint32_t oleColor) const {
    return win::translateOleColor(oleColor);
}

// The bitmap only grows, each side on its own: 100 by 50 with a client of 80 by 60 becomes 100 by
// 60. Drawing therefore survives making the window smaller and larger again. The minimum of one
// pixel keeps it valid for an empty client.
void Canvas::ensureBitmap() {
    win::SIZE size = clientSize();
    size.cx = std::max<int>(size.cx, 1);
    size.cy = std::max<int>(size.cy, 1);
    if (memDc_ && size.cx <= bitmapSize_.cx && size.cy <= bitmapSize_.cy) {
        return;
    }
    win::SIZE grown{std::max(size.cx, bitmapSize_.cx), std::max(size.cy, bitmapSize_.cy)};
    win::HDC dc = win::CreateCompatibleDC({});
    win::HGDIOBJ bitmap = win::CreateCompatibleBitmap(dc, grown.cx, grown.cy);
    win::HGDIOBJ old = win::SelectObject(dc, bitmap);
    win::RECT all{0, 0, grown.cx, grown.cy};
    win::HGDIOBJ brush = win::CreateSolidBrush(rgbOf(backColor_));
    // The whole new bitmap gets the background before the old drawing is copied over it, so the
    // added strips are not left undefined.
    win::FillRect(dc, &all, brush);
    win::DeleteObject(brush);
    if (memDc_) {
        win::BitBlt(dc, 0, 0, bitmapSize_.cx, bitmapSize_.cy, memDc_, 0, 0, win::SRCCOPY);
        // The old bitmap must leave its context before it can be deleted.
        win::SelectObject(memDc_, oldBitmap_);
        win::DeleteObject(bitmap_);
        win::DeleteDC(memDc_);
    }
    memDc_ = dc;
    bitmap_ = bitmap;
    oldBitmap_ = old;
    bitmapSize_ = grown;
}

void Canvas::setAutoRedraw(bool on) {
    autoRedraw_ = on;
    if (on) {
        ensureBitmap();
        return;
    }
    // Turning AutoRedraw off discards the kept drawing; turning it on again starts with a blank
    // bitmap.
    if (memDc_) {
        win::SelectObject(memDc_, oldBitmap_);
        win::DeleteObject(bitmap_);
        win::DeleteDC(memDc_);
        memDc_ = {};
        bitmap_ = {};
        bitmapSize_ = {};
    }
}

win::HDC Canvas::hDC() {
    if (autoRedraw_) {
        ensureBitmap();
        return memDc_;
    }
    // The window's context is fetched once and kept until attach, so callers can use the handle
    // across calls and must not release it. With AutoRedraw, a later growth of the bitmap makes
    // the handle stale.
    if (!windowDc_ && window_) {
        windowDc_ = win::GetDC(window_);
    }
    return windowDc_;
}

void Canvas::afterDraw(const win::RECT& pixels) {
    // Only drawing into the bitmap needs a repaint to become visible. The background is not
    // erased, as paintWindow covers it.
    if (autoRedraw_ && window_) {
        win::InvalidateRect(window_, &pixels, 0);
    }
}

void Canvas::drawBox(Target& target, int x1, int y1, int x2, int y2, win::COLORREF colour,
                     bool filled) {
    win::HDC dc = target.dc();
    int oldRop = win::SetROP2(dc, drawMode_);
    if (filled) {
        // A filled box covers both corners whatever the pen style: the host fills bands this
        // way with an invisible pen.
        Selection pen(dc, win::CreatePen(win::PS_SOLID, 1, colour));
        Selection brush(dc, win::CreateSolidBrush(colour));
        // Rectangle leaves out its right and bottom edges, so one is added to include the far
        // corner: a box from 2 to 5 is passed as 2 to 6.
        win::Rectangle(dc, x1, y1, x2 + 1, y2 + 1);
    } else {
        Selection pen(dc, win::CreatePen(penStyleOf(drawStyle_), drawWidth_, colour));
        Selection brush(dc, fillStyle_ == 0 ? win::CreateSolidBrush(rgbOf(fillColor_))
                                            : win::GetStockObject(win::NULL_BRUSH));
        win::Rectangle(dc, x1, y1, x2 + 1, y2 + 1);
    }
    win::SetROP2(dc, oldRop);
}

// A missing start means the current point, and a stepped end counts from the start, not from the
// current point. From (100, 100), a stepped start of (10, 10) and a stepped end of (50, 0) draw
// from (110, 110) to (160, 110), which becomes the new current point.
void Canvas::line(const LineSpec& spec) {
    double sx = curX_, sy = curY_;
    if (spec.hasStart) {
        sx = spec.stepStart ? curX_ + spec.x1 : spec.x1;
        sy = spec.stepStart ? curY_ + spec.y1 : spec.y1;
    }
    double ex = spec.stepEnd ? sx + spec.x2 : spec.x2;
    double ey = spec.stepEnd ? sy + spec.y2 : spec.y2;
    win::COLORREF colour = rgbOf(spec.hasColor ? spec.color : foreColor_);
    int x1 = roundPixel(toPixelX(sx)), y1 = roundPixel(toPixelY(sy));
    int x2 = roundPixel(toPixelX(ex)), y2 = roundPixel(toPixelY(ey));
    Target target(*this);
    win::HDC dc = target.dc();
    if (spec.box) {
        // The corners are sorted because drawBox adds its extra pixel on the right and bottom.
        drawBox(target, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                colour, spec.filled);
    } else {
        int oldRop = win::SetROP2(dc, drawMode_);
        Selection pen(dc, win::CreatePen(penStyleOf(drawStyle_), drawWidth_, colour));
        win::MoveToEx(dc, x1, y1, nullptr);
        win::LineTo(dc, x2, y2);
        win::SetROP2(dc, oldRop);
    }
    curX_ = ex;
    curY_ = ey;
    // The repaint area is widened to take in a thick pen, which spreads to both sides of the line.
    int pad = drawWidth_ + 1;
    afterDraw({std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::max(x1, x2) + pad,
               std::max(y1, y2) + pad});
}

void Canvas::pset(double x, double y, bool hasColor, win::COLORREF color) {
    int px = roundPixel(toPixelX(x)), py = roundPixel(toPixelY(y));
    win::COLORREF colour = rgbOf(hasColor ? color : foreColor_);
    {
        Target target(*this);
        if (drawWidth_ <= 1) {
            win::SetPixel(target.dc(), px, py, colour);
        } else {
            // A thick point is a filled square around the pixel: width 3 covers px - 1 to px + 1,
            // width 4 covers px - 2 to px + 1.
            int h = drawWidth_ / 2;
            drawBox(target, px - h, py - h, px - h + drawWidth_ - 1, py - h + drawWidth_ - 1,
                    colour, true);
        }
    }
    curX_ = x;
    curY_ = y;
    afterDraw({px - drawWidth_, py - drawWidth_, px + drawWidth_ + 1, py + drawWidth_ + 1});
}

void Canvas::print(const std::string& text, bool newLine) {
    std::vector<std::string> lines = splitLines(text);
    // The target is declared before the font selection, so the font is taken out again before the
    // context is released.
    Target target(*this);
    win::HDC dc = target.dc();
    Selection font(dc, createFont(font_));
    win::SetTextColor(dc, rgbOf(foreColor_));
    win::SetBkColor(dc, rgbOf(backColor_));
    int oldMode = win::SetBkMode(dc, fontTransparent_ ? win::TRANSPARENT : win::OPAQUE);
    win::TEXTMETRICA tm;
    win::GetTextMetricsA(dc, &tm);
    win::RECT touched{0, 0, 0, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        int px = roundPixel(toPixelX(curX_)), py = roundPixel(toPixelY(curY_));
        win::TextOutA(dc, px, py, l.c_str(), static_cast<int>(l.size()));
        win::SIZE extent{};
        win::GetTextExtentPoint32A(dc, l.c_str(), static_cast<int>(l.size()), &extent);
        touched = {std::min(touched.left, px), std::min(touched.top, py),
                   std::max(touched.right, px + extent.cx),
                   std::max(touched.bottom, py + tm.tmHeight)};
        bool last = i + 1 == lines.size();
        // Text that ends without a new line leaves the current point just after it, so the next
        // print continues there. Otherwise the point goes to the left edge of the scale, one text
        // height down.
        if (last && !newLine) {
            curX_ += widthFromPixels(extent.cx);
        } else {
            curX_ = left_;
            curY_ += heightFromPixels(tm.tmHeight);
        }
    }
    win::SetBkMode(dc, oldMode);
    afterDraw(touched);
}

double Canvas::textWidth(const std::string& text) {
    // Measuring uses a context of its own, so it neither needs a window nor disturbs a drawing.
    // The widest line counts.
    win::HDC dc = win::CreateCompatibleDC({});
    int widest = 0;
    {
        Selection font(dc, createFont(font_));
        for (const std::string& l : splitLines(text)) {
            win::SIZE extent{};
            win::GetTextExtentPoint32A(dc, l.c_str(), static_cast<int>(l.size()), &extent);
            widest = std::max<int>(widest, extent.cx);
        }
    }
    win::DeleteDC(dc);
    return widthFromPixels(widest);
}

double Canvas::textHeight(const std::string& text) {
    win::HDC dc = win::CreateCompatibleDC({});
    win::TEXTMETRICA tm;
    {
        Selection font(dc, createFont(font_));
        win::GetTextMetricsA(dc, &tm);
    }
    win::DeleteDC(dc);
    // Empty lines count too: "a\n" is two lines high.
    return heightFromPixels(static_cast<double>(tm.tmHeight) * splitLines(text).size());
}

void Canvas::cls() {
    curX_ = left_;
    curY_ = top_;
    // The bitmap can be larger than the client after the window has shrunk, so all of it is
    // cleared; otherwise old drawing would reappear when the window grows.
    win::SIZE size = autoRedraw_ ? bitmapSize_ : clientSize();
    win::RECT all{0, 0, size.cx, size.cy};
    {
        Target target(*this);
        win::HGDIOBJ brush = win::CreateSolidBrush(rgbOf(backColor_));
        win::FillRect(target.dc(), &all, brush);
        win::DeleteObject(brush);
    }
    if (window_) {
        win::InvalidateRect(window_, nullptr, 0);
    }
}

void Canvas::paintPicture(win::HDC source, int srcWidth, int srcHeight, double x, double y,
                          double width, double height) {
    int px = roundPixel(toPixelX(x)), py = roundPixel(toPixelY(y));
    // Width and height are scaled as lengths, without the origin that positions subtract.
    int pw = roundPixel(widthToPixels(width)), ph = roundPixel(heightToPixels(height));
    {
        Target target(*this);
        win::StretchBlt(target.dc(), px, py, pw, ph, source, 0, 0, srcWidth, srcHeight,
                        win::SRCCOPY);
    }
    afterDraw({px, py, px + pw, py + ph});
}

// True means the kept drawing was copied. False means only the background was painted, so anything
// else on the surface has to be drawn again.
bool Canvas::paintWindow(win::HDC windowDc) {
    win::SIZE size = clientSize();
    if (autoRedraw_ && memDc_) {
        win::BitBlt(windowDc, 0, 0, size.cx, size.cy, memDc_, 0, 0, win::SRCCOPY);
        return true;
    }
    win::RECT all{0, 0, size.cx, size.cy};
    win::HGDIOBJ brush = win::CreateSolidBrush(rgbOf(backColor_));
    win::FillRect(windowDc, &all, brush);
    win::DeleteObject(brush);
    return false;
}

void Canvas::clientResized() {
    if (autoRedraw_) {
        // The bitmap has to cover the new client area before the next paintWindow copies from it.
        ensureBitmap();
    }
}

} // namespace forms

/*
 * Publishes and paints three controls that draw into a device context handed to them. A property
 * set through a table ends in the control's own setter or, for the border members, writes into
 * border() and calls changed(), which refreshes and, for Line, first recomputes the bounds. Line
 * keeps its end points in twips and derives its box from them, while Shape takes the box it is
 * given and fills it row by row from the spans of spanOf. Range checks sit in the tables, and
 * penStyleOf relies on them for its array index.
 */
#include "forms/controls/Graphics.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/Canvas.h"
#include "forms/runtime/Form.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>

namespace forms::controls {

using container::Variant;
using container::VarType;

namespace {

// T has to offer border(), returning a reference, and changed(). The setters write straight into
// the struct, so each must call changed() itself. The returned reference is to the caller's own
// table, which must still be alive when it is used; the tables below see to that by chaining
// everything in one expression.
template <class T> container::DispatchTable<T>&& addBorderMembers(container::DispatchTable<T>&& t) {
    std::move(t)
        .property(
            {"BorderColor", kOwnId + 10, VarType::Long, "Colour of the line or outline"},
            [](T& c) { return Variant(int32_t(c.border().color)); },
            [](T& c, const Variant& v) {
                c.border().color = uint32_t(v.toLong());
                c.changed();
            })
        .property(
            {"BorderWidth", kOwnId + 11, VarType::Integer, "Width in pixels"},
            [](T& c) { return Variant(c.border().width); },
            [](T& c, const Variant& v) {
                c.border().width = checkedRange(v, 1, 8192);
                c.changed();
            })
        .property(
            {"BorderStyle", kOwnId + 12, VarType::Integer, "0 transparent, 1 solid, 2-6 dashes"},
            [](T& c) { return Variant(c.border().style); },
            [](T& c, const Variant& v) {
                c.border().style = checkedRange(v, 0, 6);
                c.changed();
            });
    return std::move(t);
}

// The style indexes the array, so it must be 0 to 6. Style 2 at width 1 gives PS_SOLID + 1, a
// dashed pen; at width 3 it gives a solid one. Style 0 wider than one pixel would also come out
// solid, so the caller has to deal with style 0 first, as Line::paint does.
int penStyleOf(const Border& b) {
    // Dashed styles only draw as dashes one pixel wide, as the host does.
    static const int styles[] = {win::PS_NULL, win::PS_SOLID,     win::PS_SOLID + 1,
                                 win::PS_DOT,  win::PS_SOLID + 3, win::PS_SOLID + 4,
                                 win::PS_SOLID};
    return b.width > 1 ? win::PS_SOLID : styles[b.style];
}

// The columns [first, last) a shape covers on row y of the box, for the four outlines.
std::pair<int, int> spanOf(const win::RECT& box, int kind, int y) {
    int w = box.right - box.left, h = box.bottom - box.top;
    // Rows outside the box yield an empty span. Shape::paint counts on this for its inner box,
    // which lacks the first and last rows of the outer one. The size test also keeps the radii
    // below above zero for the division.
    if (w <= 0 || h <= 0 || y < box.top || y >= box.bottom) {
        return {0, 0};
    }
    bool oval = kind == 2 || kind == 3;
    bool rounded = kind == 4 || kind == 5;
    if (!oval && !rounded) {
        return {box.left, box.right};
    }
    // An oval's radii are half the box each way. Rounded corners are circular, a sixth of the
    // shorter side: a 60 by 30 box gets a radius of 5.
    double rx = oval ? w / 2.0 : std::min(w, h) / 6.0;
    double ry = oval ? h / 2.0 : rx;
    double dy = 0;
    // Measured at the middle of the pixel row, so that the top and bottom halves come out alike.
    // dy is how far the row reaches into a curved end and stays 0 on the straight part between.
    double fy = y + 0.5 - box.top;
    if (fy < ry) {
        dy = ry - fy;
    } else if (fy > h - ry) {
        dy = fy - (h - ry);
    }
    // The ellipse equation gives how far the outline has drawn in at this row. For a circle in a
    // 10 by 10 box, row 0 has dy 4.5 and radius 5, so the inset is 5 - 5 * sqrt(0.19), about 2.8,
    // rounded to 3, and the span is columns 3 to 7.
    double inset = rx - rx * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (ry * ry)));
    int in = int(std::lround(inset));
    return {box.left + in, box.right - in};
}

} // namespace

// ---- Image

Image::Image() {
    setClassName("VB.Image");
    setTabStop(false);
}

const container::DispatchTableBase& Image::table() {
    using T = Image;
    static const auto t =
        addControlMembers(container::DispatchTable<T>("Image", "_Image"))
            .objectProperty(
                {"Picture", kOwnId, VarType::Object, "The picture shown"},
                [](T& c) { return c.picture(); }, [](T& c, const Variant& v) { c.setPicture(v); })
            .property(
                {"Stretch", kOwnId + 1, VarType::Boolean, "Fits the picture to the control"},
                [](T& c) { return Variant(c.stretch()); },
                [](T& c, const Variant& v) { c.setStretch(v.toBool()); })
            .property(
                {"BorderStyle", kOwnId + 2, VarType::Integer, "0 none, 1 fixed single"},
                [](T& c) { return Variant(c.borderStyle()); },
                [](T& c, const Variant& v) { c.setBorderStyle(checkedRange(v, 0, 1)); });
    return t;
}

void Image::setPicture(const Variant& v) {
    picture_ = pictureOf(v);
    // A non-null object in which pictureOf finds no picture is a type mismatch; a null object
    // raises no error here.
    if (v.isObject() && v.toObject() && !picture_) {
        throw win::RuntimeError(win::err::TypeMismatch);
    }
    fit();
    refresh();
}

void Image::setStretch(bool v) {
    stretch_ = v;
    fit();
    refresh();
}

void Image::setBorderStyle(int16_t v) {
    borderStyle_ = v;
    refresh();
}

// Without Stretch the control takes the picture's size.
void Image::fit() {
    // With Stretch on, or with no picture, the bounds stay as they are.
    if (stretch_ || !picture_) {
        return;
    }
    const gdi::Picture& p = picture_->picture();
    win::RECT b = boundsTwips();
    // One pixel on each side, matching the inset in paint. A picture 32 pixels wide with a border
    // at 15 twips a pixel makes the control 34 * 15 = 510 twips wide.
    int border = borderStyle_ ? 2 : 0;
    setBoundsTwips(b.left, b.top, int32_t(std::lround((p.width() + border) * twipsPerPixelX())),
                   int32_t(std::lround((p.height() + border) * twipsPerPixelY())));
}

void Image::paint(win::HDC dc, const win::RECT& client) {
    win::RECT r = client;
    if (borderStyle_) {
        drawOutline(dc, r, win::GetSysColor(win::COLOR_WINDOWFRAME));
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (picture_) {
        const gdi::Picture& p = picture_->picture();
        // Unstretched, the picture is drawn at its own size from the top left corner, whatever the
        // size of the control.
        int w = stretch_ ? r.right - r.left : p.width();
        int h = stretch_ ? r.bottom - r.top : p.height();
        p.render(dc, r.left, r.top, w, h);
    } else if (form() != nullptr && !form()->userMode()) {
        win::DrawFocusRect(dc, &r); // an empty image shows its place at design time
    }
}

// ---- Line

Line::Line() {
    setClassName("VB.Line");
    setTabStop(false);
    // Gives the control bounds that match the default end points before any coordinate is set.
    place();
}

const container::DispatchTableBase& Line::table() {
    using T = Line;
    // Builds declaration, getter and setter for one coordinate. The number serves both as the
    // index into twips_ and as the offset of the member id, and the lambdas capture it by value
    // because they outlive this call.
    auto coord = [](const char* name, int which, const char* help) {
        return std::make_tuple(
            container::Decl{name, kOwnId + which, VarType::Single, help},
            [which](T& c) { return Variant(float(c.coord(which))); },
            [which](T& c, const Variant& v) { c.setCoord(which, v.toDouble()); });
    };
    auto [d0, g0, s0] = coord("X1", 0, "Start, across");
    auto [d1, g1, s1] = coord("Y1", 1, "Start, down");
    auto [d2, g2, s2] = coord("X2", 2, "End, across");
    auto [d3, g3, s3] = coord("Y2", 3, "End, down");
    static const auto t =
        addBorderMembers(
            addControlMembers(container::DispatchTable<T>("Line", "_Line"), Placement::None))
            .property(d0, g0, s0)
            .property(d1, g1, s1)
            .property(d2, g2, s2)
            .property(d3, g3, s3);
    return t;
}

double Line::coord(int which) const {
    const Canvas* s = containerCanvas();
    // Even indices are X and odd ones Y, here and in the functions below, and each axis has its
    // own twips per pixel. At 15 twips a pixel, 1200 twips become pixel 80, which the canvas then
    // turns into its scale units. Without a canvas the stored twips are returned unconverted.
    double px = twips_[which] / (which % 2 ? twipsPerPixelY() : twipsPerPixelX());
    if (s == nullptr) {
        return twips_[which];
    }
    return which % 2 ? s->fromPixelY(px) : s->fromPixelX(px);
}

void Line::setCoord(int which, double v) {
    const Canvas* s = containerCanvas();
    if (s == nullptr) {
        twips_[which] = v;
    } else {
        // The reverse of coord: scale units to pixels to twips. Since twips are what is kept, a
        // later change of the container's scale alters the numbers coord reports, not the stored
        // end points.
        double px = which % 2 ? s->toPixelY(v) : s->toPixelX(v);
        twips_[which] = px * (which % 2 ? twipsPerPixelY() : twipsPerPixelX());
    }
    place();
}

// The control's box covers both end points and the pen's width.
void Line::place() {
    double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    int pad = border_.width;
    double l = std::min(twips_[0], twips_[2]), t = std::min(twips_[1], twips_[3]);
    double r = std::max(twips_[0], twips_[2]), b = std::max(twips_[1], twips_[3]);
    // The end points may come in either order, so the box starts at the smaller of each pair. The
    // default line, 1200 twips across and one pixel wide, gets a box of 1215 by 15 at 15 twips a
    // pixel; without the pen's width its height would be 0.
    setBoundsTwips(int32_t(std::lround(l)), int32_t(std::lround(t)),
                   int32_t(std::lround(r - l + pad * tx)), int32_t(std::lround(b - t + pad * ty)));
}

void Line::paint(win::HDC dc, const win::RECT&) {
    if (border_.style == 0) {
        return;
    }
    win::RECT box = pixelBounds();
    auto px = [&](int which) {
        double p = twips_[which] / (which % 2 ? twipsPerPixelY() : twipsPerPixelX());
        // The end points are relative to the container, so the corner of the control's box is
        // subtracted to draw within it. An end point at pixel 80 in a box starting at 80 is drawn
        // at 0.
        return int(std::lround(p)) - (which % 2 ? box.top : box.left);
    };
    drawLine(dc, px(0), px(1), px(2), px(3), rgbOf(border_.color), border_.width,
             penStyleOf(border_));
}

// ---- Shape

Shape::Shape() {
    setClassName("VB.Shape");
    setTabStop(false);
}

const container::DispatchTableBase& Shape::table() {
    using T = Shape;
    static const auto t =
        addBorderMembers(addControlMembers(container::DispatchTable<T>("Shape", "_Shape")))
            .property(
                {"Shape", kOwnId, VarType::Integer,
                 "0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square"},
                [](T& c) { return Variant(c.shape()); },
                [](T& c, const Variant& v) { c.setShape(checkedRange(v, 0, 5)); })
            .property(
                {"FillColor", kOwnId + 1, VarType::Long, "Colour of the fill"},
                [](T& c) { return Variant(int32_t(c.fillColor())); },
                [](T& c, const Variant& v) { c.setFillColor(uint32_t(v.toLong())); })
            .property(
                {"FillStyle", kOwnId + 2, VarType::Integer, "0 solid, 1 transparent, 2-7 hatches"},
                [](T& c) { return Variant(c.fillStyle()); },
                [](T& c, const Variant& v) { c.setFillStyle(checkedRange(v, 0, 7)); })
            .property(
                {"BackColor", kOwnId + 3, VarType::Long, "Colour behind the fill when opaque"},
                [](T& c) { return Variant(int32_t(c.backColor())); },
                [](T& c, const Variant& v) { c.setBackColor(uint32_t(v.toLong())); })
            .property(
                {"BackStyle", kOwnId + 4, VarType::Integer, "0 transparent, 1 opaque"},
                [](T& c) { return Variant(c.backStyle()); },
                [](T& c, const Variant& v) { c.setBackStyle(checkedRange(v, 0, 1)); });
    return t;
}

// Like the setters after it, this only stores and refreshes: none of these values affects the
// control's bounds, and the range check is the table's.
void Shape::setShape(int16_t v) {
    shape_ = v;
    changed();
}
void Shape::setFillColor(uint32_t v) {
    fillColor_ = v;
    changed();
}
void Shape::setFillStyle(int16_t v) {
    fillStyle_ = v;
    changed();
}
void Shape::setBackColor(uint32_t v) {
    backColor_ = v;
    changed();
}
void Shape::setBackStyle(int16_t v) {
    backStyle_ = v;
    changed();
}

void Shape::paint(win::HDC dc, const win::RECT& client) {
    win::RECT box = client;
    // In a control of 100 by 60 the side is 60 and the square starts 20 pixels in from the left.
    if (shape_ == 1 || shape_ == 3 || shape_ == 5) { // square forms: centred in the control
        int side = std::min(box.right - box.left, box.bottom - box.top);
        int x = box.left + (box.right - box.left - side) / 2;
        int y = box.top + (box.bottom - box.top - side) / 2;
        box = {x, y, x + side, y + side};
    }
    int bw = border_.style == 0 ? 0 : border_.width;
    // The interior left once the border is taken off each side. It may be empty or inverted when
    // the border is thick, which spanOf reports as an empty span.
    win::RECT inner{box.left + bw, box.top + bw, box.right - bw, box.bottom - bw};
    bool back = backStyle_ == 1, fill = fillStyle_ != 1;
    // With both a fill and an opaque back, the fill colour wins, as each row is painted in one
    // colour only.
    win::COLORREF face = fill ? rgbOf(fillColor_) : rgbOf(backColor_);
    win::COLORREF edge = rgbOf(border_.color);
    for (int y = box.top; y < box.bottom; ++y) {
        auto [ol, orr] = spanOf(box, shape_, y);
        auto [il, ir] = spanOf(inner, shape_, y);
        if ((back || fill) && ir > il) {
            fillSolid(dc, {il, y, ir, y + 1}, face);
        }
        if (bw == 0 || orr <= ol) {
            continue;
        }
        // The interior doesn't reach this row, so the border takes the whole span. With a 2 pixel
        // border this holds for the top two and bottom two rows of a rectangle.
        if (ir <= il) {
            fillSolid(dc, {ol, y, orr, y + 1}, edge);
            continue;
        }
        // Elsewhere the border is what lies between the outer and inner spans: in a rectangle 60
        // wide with a border of 2, columns 0 to 2 and 58 to 60.
        fillSolid(dc, {ol, y, il, y + 1}, edge);
        fillSolid(dc, {ir, y, orr, y + 1}, edge);
    }
}

} // namespace forms::controls

#pragma once
// The windowless graphic controls: Image (a picture, stretched or at its own size), Line (from
// X1,Y1 to X2,Y2 in the container's scale) and Shape (rectangle, square, oval, circle and the
// rounded forms, with border and fill). Their container paints them; they take no input.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"
#include "forms/runtime/PictureObject.h"

namespace forms::controls {

class Image : public container::DispatchObject<Image, IntrinsicControl> {
public:
    Image();
    static const container::DispatchTableBase& table();
    container::Variant picture() const {
        return container::Variant(container::ObjectRef(picture_));
    }
    void setPicture(const container::Variant& v);
    bool stretch() const { return stretch_; }
    void setStretch(bool v);
    int16_t borderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t v);
    bool windowless() const override { return true; }
    void paint(win::HDC dc, const win::RECT& client) override;

private:
    void fit();
    std::shared_ptr<PictureObject> picture_;
    bool stretch_ = false;
    int16_t borderStyle_ = 0;
};

// Border settings Line and Shape share.
struct Border {
    uint32_t color = 0x80000008;
    int16_t width = 1;
    int16_t style = 1; // 0 transparent, 1 solid, 2 dash, 3 dot, ...
};

class Line : public container::DispatchObject<Line, IntrinsicControl> {
public:
    Line();
    static const container::DispatchTableBase& table();
    // End points in the container's scale.
    double coord(int which) const;
    void setCoord(int which, double v);
    Border& border() { return border_; }
    void changed() {
        place();
        refresh();
    }
    bool windowless() const override { return true; }
    bool canFocus() const override { return false; }
    void paint(win::HDC dc, const win::RECT& client) override;

private:
    void place();
    double twips_[4] = {0, 0, 1200, 0}; // X1, Y1, X2, Y2
    Border border_;
};

class Shape : public container::DispatchObject<Shape, IntrinsicControl> {
public:
    Shape();
    static const container::DispatchTableBase& table();
    int16_t shape() const { return shape_; }
    void setShape(int16_t v);
    Border& border() { return border_; }
    uint32_t fillColor() const { return fillColor_; }
    void setFillColor(uint32_t v);
    int16_t fillStyle() const { return fillStyle_; }
    void setFillStyle(int16_t v);
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t v);
    int16_t backStyle() const { return backStyle_; }
    void setBackStyle(int16_t v);
    void changed() { refresh(); }
    bool windowless() const override { return true; }
    bool canFocus() const override { return false; }
    void paint(win::HDC dc, const win::RECT& client) override;

private:
    int16_t shape_ = 0;
    Border border_;
    uint32_t fillColor_ = 0;
    int16_t fillStyle_ = 1;
    uint32_t backColor_ = 0x80000005;
    int16_t backStyle_ = 0;
};

} // namespace forms::controls

#pragma once
// Picture box: a child window with the form's drawing surface (scale, Line, Print, Cls,
// AutoRedraw, ...), a picture shown at its top-left corner, an optional border, and room for
// other controls.

#include "container/DispatchTable.h"
#include "forms/runtime/Canvas.h"
#include "forms/runtime/IntrinsicControl.h"
#include "forms/runtime/PictureObject.h"

namespace forms::controls {

class PictureBox : public container::DispatchObject<PictureBox, IntrinsicControl> {
public:
    PictureBox();
    static const container::DispatchTableBase& table();

    Canvas* canvas() override { return &canvas_; }
    void canvasChanged();
    bool isContainer() const override { return true; }

    container::Variant picture() const;
    void setPicture(const container::Variant& v);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    int16_t borderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t v);

    void paint(win::HDC dc, const win::RECT& client) override;
    void placed() override;
    win::DWORD windowStyle() const override;

private:
    void fitToPicture();
    void drawPictureIntoImage();

    Canvas canvas_;
    std::shared_ptr<PictureObject> picture_;
    bool autoSize_ = false;
    int16_t borderStyle_ = 1;
    bool fitting_ = false;
};

} // namespace forms::controls

/*
 * Ties a drawing canvas, an optional picture and child controls to one window. A new picture is
 * checked, may resize the box, is drawn into the canvas's stored image and then causes a repaint,
 * in that order. When the canvas can copy its image to the window, paint() needs no more than that
 * for the box's own content; otherwise it draws the picture and raises Paint so the program can
 * draw over it.
 */
#include "forms/controls/PictureBox.h"

#include "forms/controls/Containment.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/Members.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <cmath>

namespace forms::controls {

using container::Variant;
using container::VarType;

PictureBox::PictureBox() {
    setClassName("VB.PictureBox");
    canvas_.setBackColor(0x8000000F);
}

const container::DispatchTableBase& PictureBox::table() {
    using T = PictureBox;
    // Built at the first call and then shared by all picture boxes; the lambdas get the box they
    // act on as c.
    static const auto t =
        addCanvasMembers(
            addControlMembers(container::DispatchTable<T>("PictureBox", "_PictureBox")))
            .objectProperty(
                {"Picture", kOwnId, VarType::Object, "The picture shown"},
                [](T& c) { return c.picture(); }, [](T& c, const Variant& v) { c.setPicture(v); })
            .property(
                {"AutoSize", kOwnId + 1, VarType::Boolean, "Sizes the box to its picture"},
                [](T& c) { return Variant(c.autoSize()); },
                [](T& c, const Variant& v) { c.setAutoSize(v.toBool()); })
            .property(
                {"BorderStyle", kOwnId + 2, VarType::Integer, "0 none, 1 fixed single"},
                [](T& c) { return Variant(c.borderStyle()); },
                [](T& c, const Variant& v) { c.setBorderStyle(checkedRange(v, 0, 1)); })
            .event({"Paint", kOwnId + 20})
            .event({"Resize", kOwnId + 21});
    return t;
}

void PictureBox::canvasChanged() {
    refresh();
}

Variant PictureBox::picture() const {
    return Variant(container::ObjectRef(picture_));
}

void PictureBox::setPicture(const Variant& v) {
    picture_ = pictureOf(v);
    // An object that yields no picture is a type error, while a null object is let through.
    if (v.isObject() && v.toObject() && !picture_) {
        throw win::RuntimeError(win::err::TypeMismatch);
    }
    fitToPicture();
    drawPictureIntoImage();
    refresh();
}

void PictureBox::drawPictureIntoImage() {
    // Without AutoRedraw there is nothing to draw into here; paint() renders the picture each
    // time.
    if (picture_ && canvas_.autoRedraw()) {
        const gdi::Picture& p = picture_->picture();
        p.render(canvas_.hDC(), 0, 0, p.width(), p.height());
    }
}

void PictureBox::setAutoSize(bool v) {
    autoSize_ = v;
    fitToPicture();
}

void PictureBox::setBorderStyle(int16_t v) {
    borderStyle_ = v;
    // Before the window exists only the field is stored, and windowStyle() hands the border over
    // later.
    if (hwnd()) {
        auto style = static_cast<win::DWORD>(win::GetWindowLongA(hwnd(), win::GWL_STYLE));
        style = v ? style | win::WS_BORDER : style & ~win::WS_BORDER;
        win::SetWindowLongA(hwnd(), win::GWL_STYLE, static_cast<win::LONG>(style));
        // Windows keeps the old frame until it is told that the style changed; the other flags
        // leave place, size and order alone.
        win::SetWindowPos(hwnd(), {}, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER |
                              win::SWP_FRAMECHANGED);
    }
    fitToPicture();
}

win::DWORD PictureBox::windowStyle() const {
    return borderStyle_ ? win::WS_BORDER : 0;
}

void PictureBox::fitToPicture() {
    // fitting_ stops a second entry in case setting the bounds leads back here.
    if (!autoSize_ || !picture_ || fitting_) {
        return;
    }
    fitting_ = true;
    const gdi::Picture& p = picture_->picture();
    // One border pixel on each side. A picture 100 pixels wide at 15 twips a pixel makes the box
    // 102 * 15 = 1530 twips wide.
    int border = borderStyle_ ? 2 : 0;
    win::RECT b = boundsTwips();
    setBoundsTwips(b.left, b.top, int32_t(std::lround((p.width() + border) * twipsPerPixelX())),
                   int32_t(std::lround((p.height() + border) * twipsPerPixelY())));
    fitting_ = false;
}

void PictureBox::placed() {
    // The canvas must know its window before it is told that the client area changed.
    canvas_.attach(hwnd());
    canvas_.clientResized();
    if (form() != nullptr && hwnd()) {
        fire("Resize");
    }
}

void PictureBox::paint(win::HDC dc, const win::RECT& client) {
    (void)client;
    bool copied = canvas_.paintWindow(dc);
    if (!copied) {
        if (picture_) {
            const gdi::Picture& p = picture_->picture();
            p.render(dc, 0, 0, p.width(), p.height());
        }
        fire("Paint");
    }
    // Comes last in both cases, so windowless children lie over the picture and the program's
    // drawing.
    paintWindowlessChildren(dc, *this);
}

} // namespace forms::controls

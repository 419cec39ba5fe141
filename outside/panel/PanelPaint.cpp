// The panel's picture, from the outside in: background, outline, outer bevel, the border's
// gap, inner bevel, then the caption in what is left.

#include "forms/controls/Paint.h"
#include "outside/panel/ThreedPanel.h"

namespace outside {

namespace {

using forms::controls::fillSolid;

struct BevelColours {
    win::COLORREF light;
    win::COLORREF shadow;
};

// A bevel of `width` rings just inside r; r shrinks by the width. Each ring's top and left
// lines are in the first colour, its bottom and right lines (corners included) in the second.
void drawBevel(win::HDC dc, win::RECT& r, int16_t saved, int width, BevelColours c) {
    const Bevel bevel = Bevel(saved);
    if (bevel == Bevel::None) {
        return;
    }
    const win::COLORREF first = bevel == Bevel::Raised ? c.light : c.shadow;
    const win::COLORREF second = bevel == Bevel::Raised ? c.shadow : c.light;
    for (int i = 0; i < width && r.right - r.left >= 2 && r.bottom - r.top >= 2; ++i) {
        fillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, first);
        fillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, first);
        fillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, second);
        fillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, second);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
}

void inset(win::RECT& r, int by) {
    r = {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

win::UINT horizontalFormat(int16_t a) {
    const int column = a / 3; // 0 left, 1 right, 2 centre
    return column == 0 ? win::DT_LEFT : column == 1 ? win::DT_RIGHT : win::DT_CENTER;
}

// The caption's rectangle: its lines' height placed at the top, middle or bottom of r.
win::RECT captionBox(win::HDC dc, const std::string& text, const win::RECT& r, int16_t a,
                     win::UINT format) {
    win::RECT measured = r;
    win::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                   format | win::DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    const int row = a % 3; // 0 top, 1 middle, 2 bottom
    win::RECT box = r;
    if (row == 1) {
        box.top = r.top + (r.bottom - r.top - height) / 2;
    } else if (row == 2) {
        box.top = r.bottom - height;
    }
    box.bottom = box.top + height;
    return box;
}

win::RECT moved(win::RECT r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

} // namespace

void ThreedPanel::draw(win::HDC dc, const win::RECT& client) {
    const PanelLook& k = look_;
    const BevelColours colours{win::GetSysColor(win::COLOR_BTNHIGHLIGHT),
                               k.shadowColor == 1 ? win::RGB(0, 0, 0)
                                                  : win::GetSysColor(win::COLOR_BTNSHADOW)};
    win::RECT r = client;
    fillSolid(dc, r, rgb(backColor()));
    if (k.outline) {
        for (int i = scaled(1); i > 0; --i) {
            forms::controls::drawOutline(dc, r, win::RGB(0, 0, 0));
            inset(r, 1);
        }
    }
    const int bevel = scaled(k.bevelWidth);
    drawBevel(dc, r, k.bevelOuter, bevel, colours);
    if (Bevel(k.bevelInner) != Bevel::None) {
        inset(r, scaled(k.borderWidth));
        drawBevel(dc, r, k.bevelInner, bevel, colours);
    }
    if (k.caption.empty() || r.right <= r.left || r.bottom <= r.top) {
        return;
    }
    inset(r, scaled(2)); // the caption keeps off the bevels
    forms::controls::ScopedFont font(dc, this->font());
    const win::UINT format = horizontalFormat(k.alignment) | win::DT_WORDBREAK;
    const win::RECT box = captionBox(dc, k.caption, r, k.alignment, format);
    const int save = win::SaveDC(dc);
    win::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    if (!enabled()) {
        forms::controls::drawDisabledText(dc, k.caption, box, format);
        win::RestoreDC(dc, save);
        return;
    }
    const int one = scaled(1);
    auto text = [&](win::RECT at, win::COLORREF colour) {
        forms::controls::drawTextIn(dc, k.caption, at, format, colour);
    };
    switch (Font3D(k.font3D)) {
    case Font3D::RaisedHeavy:
        text(moved(box, one, one), colours.shadow);
        [[fallthrough]];
    case Font3D::RaisedLight:
        text(moved(box, -one, -one), colours.light);
        break;
    case Font3D::InsetHeavy:
        text(moved(box, -one, -one), colours.shadow);
        [[fallthrough]];
    case Font3D::InsetLight:
        text(moved(box, one, one), colours.light);
        break;
    case Font3D::None:
        break;
    }
    text(box, rgb(foreColor()));
    win::RestoreDC(dc, save);
}

} // namespace outside

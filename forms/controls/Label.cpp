/*
 * Draws a caption and, with AutoSize on, resizes the control to fit it. Whatever can alter the
 * measured size (caption, font, border, wrapping, placement) goes through fitToText, which sets
 * new bounds from the text's extent. Paint has to use layout flags that agree with that
 * measurement. WordWrap has an effect only while AutoSize is on, since otherwise format() wraps in
 * any case.
 */
#include "forms/controls/Label.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/Form.h"
#include "platform/user/User.h"

#include <cmath>

namespace forms::controls {

using container::Variant;
using container::VarType;

Label::Label() : DispatchObject(0x80000012, 0x8000000F) {
    setClassName("VB.Label");
    setTabStop(false);
}

const container::DispatchTableBase& Label::table() {
    static const auto t =
        addStyleMembers(container::DispatchTable<Label>("Label", "_Label"))
            .property(
                {"Caption", kOwnId, VarType::String, "The text shown"},
                [](Label& c) { return Variant(c.caption()); },
                [](Label& c, const Variant& v) { c.setCaption(v.toString()); })
            .property(
                {"Alignment", kOwnId + 1, VarType::Integer, "0 left, 1 right, 2 centred"},
                [](Label& c) { return Variant(c.alignment()); },
                [](Label& c, const Variant& v) { c.setAlignment(checkedRange(v, 0, 2)); })
            .property(
                {"BackStyle", kOwnId + 2, VarType::Integer, "0 transparent, 1 opaque"},
                [](Label& c) { return Variant(c.backStyle()); },
                [](Label& c, const Variant& v) { c.setBackStyle(checkedRange(v, 0, 1)); })
            .property(
                {"WordWrap", kOwnId + 4, VarType::Boolean, "AutoSize grows down, not across"},
                [](Label& c) { return Variant(c.wordWrap()); },
                [](Label& c, const Variant& v) { c.setWordWrap(v.toBool()); })
            .property(
                {"AutoSize", kOwnId + 3, VarType::Boolean, "Sizes the label to its text"},
                [](Label& c) { return Variant(c.autoSize()); },
                [](Label& c, const Variant& v) { c.setAutoSize(v.toBool()); })
            .property(
                {"BorderStyle", kOwnId + 5, VarType::Integer, "0 none, 1 fixed single"},
                [](Label& c) { return Variant(c.borderStyle()); },
                [](Label& c, const Variant& v) { c.setBorderStyle(checkedRange(v, 0, 1)); })
            .event({"Change", kOwnId + 20});
    return t;
}

void Label::setCaption(std::string v) {
    caption_ = std::move(v);
    // Fitted before Change fires, so a handler sees the new size. The event fires even when the
    // text is the same as before.
    fitToText();
    invalidate();
    fire("Change");
}

void Label::setAlignment(int16_t v) {
    alignment_ = v;
    invalidate();
}

void Label::setBackStyle(int16_t v) {
    backStyle_ = v;
    invalidate();
}

void Label::setAutoSize(bool v) {
    // Turning AutoSize off keeps the last fitted size, as fitToText then returns at once.
    autoSize_ = v;
    fitToText();
}

void Label::setWordWrap(bool v) {
    wordWrap_ = v;
    fitToText();
}

void Label::setBorderStyle(int16_t v) {
    borderStyle_ = v;
    fitToText();
    invalidate();
}

void Label::fontChanged() {
    fitToText();
    invalidate();
}

void Label::placed() {
    fitToText();
}

win::UINT Label::format() const {
    // Indexed by alignment_, which the table's setter holds to 0 to 2.
    static const win::UINT align[] = {win::DT_LEFT, win::DT_RIGHT, win::DT_CENTER};
    return align[alignment_] | win::DT_WORDBREAK | win::DT_EXPANDTABS;
}

void Label::fitToText() {
    // fitting_ stops the function from entering itself, should setting the bounds below lead back
    // here through placed(). Without a form there is no window to measure against.
    if (!autoSize_ || fitting_ || form() == nullptr) {
        return;
    }
    fitting_ = true;
    win::HDC dc = win::GetDC(form()->hwnd());
    win::SIZE size;
    {
        // The inner block ends the font's scope before the device context is released.
        ScopedFont f(dc, font());
        win::RECT px = pixelBounds();
        int border = borderStyle_ ? 2 : 0;
        // Wrapped text is measured within the present width less the border and only its height is
        // taken; unwrapped text sets both. An unwrapped text of 50 by 13 with a border gives 52 by
        // 15 pixels, or 780 by 225 twips at 15 a pixel.
        size = wordWrap_ ? measureText(dc, caption_, px.right - px.left - border, format())
                         : measureText(dc, caption_, 0, win::DT_SINGLELINE);
        size.cx += border;
        size.cy += border;
        if (wordWrap_) {
            size.cx = px.right - px.left;
        }
    }
    win::ReleaseDC(form()->hwnd(), dc);
    win::RECT b = boundsTwips();
    // The top left corner stays put, so growth goes right and down.
    setBoundsTwips(b.left, b.top, int32_t(std::lround(size.cx * twipsPerPixelX())),
                   int32_t(std::lround(size.cy * twipsPerPixelY())));
    fitting_ = false;
}

void Label::paint(win::HDC dc, const win::RECT& client) {
    win::RECT r = client;
    // When transparent, nothing is filled and what the container has drawn shows through.
    if (backStyle_ == 1) {
        fillSolid(dc, r, rgbOf(backColor()));
    }
    if (borderStyle_ == 1) {
        drawOutline(dc, r, win::GetSysColor(win::COLOR_WINDOWFRAME));
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    ScopedFont f(dc, font());
    // Same single line as in the measurement; with word breaking, a rounding difference in the
    // width could wrap the last word.
    win::UINT fmt = autoSize_ && !wordWrap_ ? win::DT_SINGLELINE | win::DT_LEFT : format();
    if (enabled()) {
        drawTextIn(dc, caption_, r, fmt, rgbOf(foreColor()));
    } else {
        drawDisabledText(dc, caption_, r, fmt);
    }
}

} // namespace forms::controls

/*
 * Publishes Caption and BorderStyle through a dispatch table and paints the box beneath its child
 * controls. Both setters store the value and invalidate, so paint works from the fields alone. The
 * range of BorderStyle is checked in the table's setter, not in setBorderStyle, so a direct caller
 * has to pass 0 or 1 itself.
 */
#include "forms/controls/Frame.h"

#include "forms/controls/Containment.h"
#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "platform/user/User.h"

namespace forms::controls {

using container::Variant;
using container::VarType;

Frame::Frame() : DispatchObject(0x80000012, 0x8000000F) {
    setClassName("VB.Frame");
    setTabStop(false);
}

const container::DispatchTableBase& Frame::table() {
    using T = Frame;
    static const auto t =
        addStyleMembers(container::DispatchTable<T>("Frame", "_Frame"))
            .property(
                {"Caption", kOwnId, VarType::String, "The title on the frame's edge"},
                [](T& c) { return Variant(c.caption()); },
                [](T& c, const Variant& v) { c.setCaption(v.toString()); })
            .property(
                {"BorderStyle", kOwnId + 1, VarType::Integer, "0 none, 1 etched edge"},
                [](T& c) { return Variant(c.borderStyle()); },
                [](T& c, const Variant& v) { c.setBorderStyle(checkedRange(v, 0, 1)); });
    return t;
}

void Frame::setCaption(std::string v) {
    caption_ = std::move(v);
    invalidate();
}

void Frame::setBorderStyle(int16_t v) {
    borderStyle_ = v;
    invalidate();
}

void Frame::paint(win::HDC dc, const win::RECT& client) {
    fillSolid(dc, client, rgbOf(backColor()));
    ScopedFont f(dc, font());
    // An empty caption is measured as a space, which still yields a line height to place the edge
    // by.
    win::SIZE text = measureText(dc, caption_.empty() ? " " : caption_, 0, win::DT_SINGLELINE);
    if (borderStyle_ == 1) {
        // The top edge runs through the middle of the caption's line: text 16 high puts it 8 below
        // the client top.
        win::RECT edge{client.left, client.top + text.cy / 2, client.right, client.bottom};
        win::DrawEdge(dc, &edge, win::EDGE_ETCHED, win::BF_RECT);
    }
    if (!caption_.empty()) {
        win::RECT label{client.left + 8, client.top, client.left + 8 + text.cx + 4,
                        client.top + text.cy};
        // Blanks the edge behind the caption, with 2 pixels spare on either side of the text, so
        // it has to come after DrawEdge.
        fillSolid(dc, label, rgbOf(backColor()));
        label.left += 2;
        if (enabled()) {
            drawTextIn(dc, caption_, label, win::DT_SINGLELINE | win::DT_LEFT, rgbOf(foreColor()));
        } else {
            drawDisabledText(dc, caption_, label, win::DT_SINGLELINE | win::DT_LEFT);
        }
    }
    // Children come last, or the background fill would cover them.
    paintWindowlessChildren(dc, *this);
}

} // namespace forms::controls

#include "menus/draw/EntryPaint.h"
#include "menus/draw/ItemColours.h"
#include "platform/gdi/Gdi.h"

namespace menus {

namespace {

constexpr win::UINT kFormat =
    win::DT_SINGLELINE | win::DT_VCENTER | win::DT_END_ELLIPSIS | win::DT_PATH_ELLIPSIS;

win::RECT moved(win::RECT r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void draw(win::HDC hdc, const std::string& text, win::RECT r, win::UINT align) {
    win::DRAWTEXTPARAMS params; // tab length 0, no margins
    win::DrawTextExA(hdc, text.c_str(), -1, &r, kFormat | align, &params);
}

// The text's box: beside the icon cell in a popup; in the bar from the left edge, or beside
// the bar entry's icon.
win::RECT textRect(const EntryPaint& p) {
    win::RECT r = p.rect;
    if (!p.bar()) {
        r.left += p.geometry.textLeft();
    } else if (p.r->menuIcon != kNoIcon) {
        r.left += px(20);
    }
    return r;
}

// Grey text with a light shadow below and to the right; the popup's shortcut keeps its shadow
// the other way.
void paintDisabled(const EntryPaint& p, const win::RECT& r, win::UINT captionAlign) {
    win::SetTextColor(p.hdc, disabledShadowColour());
    draw(p.hdc, p.r->menuCaption, moved(r, 1, 1), captionAlign);
    draw(p.hdc, p.r->shortcut, moved(r, 1, 1), win::DT_RIGHT);
    win::SetTextColor(p.hdc, win::GetSysColor(win::COLOR_GRAYTEXT));
    draw(p.hdc, p.r->menuCaption, r, captionAlign);
    const int shift = p.bar() ? 0 : -1;
    draw(p.hdc, p.r->shortcut, moved(r, shift, shift), win::DT_RIGHT);
}

// A selected bar entry looks pressed: its face inside the sunken edge, the text moved by one.
void paintPressed(const EntryPaint& p, win::RECT r, win::UINT captionAlign) {
    r.top += 2;
    r.right -= 2;
    r.bottom -= 2;
    if (p.r->menuIcon == kNoIcon) {
        r.left += 2;
    }
    win::FillRect(p.hdc, &r, win::GetSysColorBrush(win::COLOR_MENU));
    r = moved(r, 1, 1);
    draw(p.hdc, p.r->menuCaption, r, captionAlign);
    draw(p.hdc, p.r->shortcut, r, win::DT_RIGHT);
}

} // namespace

void paintEntryText(const EntryPaint& p) {
    const win::RECT r = textRect(p);
    const win::UINT captionAlign =
        p.bar() && p.r->menuIcon == kNoIcon ? win::DT_CENTER : win::DT_LEFT;
    if (p.disabled) {
        if (!p.selectAction) {
            paintDisabled(p, r, captionAlign);
        }
        return;
    }
    if (p.bar() && p.selected) {
        paintPressed(p, r, captionAlign);
        return;
    }
    draw(p.hdc, p.r->menuCaption, r, captionAlign);
    draw(p.hdc, p.r->shortcut, r, win::DT_RIGHT);
}

} // namespace menus

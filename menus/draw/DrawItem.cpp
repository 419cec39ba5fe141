#include "menus/draw/DrawItem.h"

#include "menus/draw/EntryPaint.h"
#include "menus/draw/ItemColours.h"
#include "menus/draw/MenuEvents.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <array>
#include <string>

namespace menus {

namespace {

constexpr win::UINT kRaised = win::BDR_RAISEDINNER | win::BF_SOFT; // 4100
constexpr win::UINT kSunken = win::BDR_SUNKENOUTER | win::BF_SOFT; // 4098

// The check state lives in the menu entry; the record follows it.
void takeCheckState(MenuItemRecord& r, win::UINT state) {
    const bool checked = (state & win::ODS_CHECKED) != 0;
    if (checked && !r.menuChecked) {
        r.menuChecked = true;
        r.menuIcon = kCheckedIcon;
    } else if (!checked && r.menuChecked) {
        r.menuChecked = false;
        r.menuIcon = kNoIcon;
    }
}

void fill(win::HDC hdc, const win::RECT& rect, int sysColour) {
    win::FillRect(hdc, &rect, win::GetSysColorBrush(sysColour));
}

// A highlighted entry: the pressed edge of a bar entry, the highlight bar of a popup entry
// (beside its icon cell, which gets an edge of its own). False when the entry is disabled,
// which is never highlighted.
bool paintHighlight(const EntryPaint& p) {
    if (p.bar() && !p.disabled) {
        win::RECT edge = p.rect;
        win::DrawEdge(p.hdc, &edge, kSunken, win::BF_RECT);
    }
    if (p.disabled) {
        return false;
    }
    if (p.bar()) {
        // The pressed face is the menu's colour (painted with the text), so the entry keeps
        // its own text colour.
        win::SetTextColor(p.hdc, entryTextColour(p.r->menuColor));
        return true;
    }
    win::RECT bar = p.rect;
    if (p.hasIcon()) {
        bar.left += p.geometry.highlightShift();
    }
    fill(p.hdc, bar, win::COLOR_HIGHLIGHT);
    win::SetTextColor(p.hdc, win::GetSysColor(win::COLOR_HIGHLIGHTTEXT));
    if (p.hasIcon()) {
        win::RECT cell = p.geometry.iconCell(p.rect);
        win::DrawEdge(p.hdc, &cell, p.r->menuChecked ? kSunken : kRaised, win::BF_RECT);
    }
    return true;
}

void paintBackground(const EntryPaint& p) {
    if (p.disabled) {
        return;
    }
    fill(p.hdc, p.rect, win::COLOR_MENU);
    win::SetTextColor(p.hdc, entryTextColour(p.r->menuColor));
}

win::HGDIOBJ createEntryFont(const MenuItemRecord& r, const char* face, int height) {
    win::LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfItalic = r.menuItalic ? 1 : 0;
    lf.lfWeight = r.menuBold ? win::FW_SEMIBOLD : win::FW_NORMAL;
    const std::string name(face);
    name.copy(lf.lfFaceName, win::LF_FACESIZE - 1); // the rest stays NUL
    return win::CreateFontIndirectA(&lf);
}

} // namespace

void drawMenuItem(MenuHost& host, const win::DRAWITEMSTRUCT& dis) {
    const int n = static_cast<int>(dis.itemData);
    if (!host.items().at(n)) {
        return;
    }
    const win::HDC hdc = dis.hDC;
    std::array<char, 80> face{};
    win::GetTextFaceA(hdc, static_cast<int>(face.size()), face.data());
    win::TEXTMETRICA tm;
    win::GetTextMetricsA(hdc, &tm);
    host.state().itemHeight = static_cast<int16_t>(std::clamp<long>(tm.tmHeight + 2, 0, 0x7FFF));
    const win::HGDIOBJ previousFont = win::SelectObject(hdc, win::GetStockObject(win::SYSTEM_FONT));
    win::SetBkMode(hdc, win::TRANSPARENT);

    const bool selected = (dis.itemState & win::ODS_SELECTED) != 0;
    if (selected) {
        host.state().currentMenuIndex = host.items().at(n)->ownerMenu;
        raiseMenuHelpFor(host, n);
    }
    MenuItemRecord* r = host.items().at(n); // the handler may have changed the tables
    if (!r) {
        win::SelectObject(hdc, previousFont);
        return;
    }
    shared().lastDrawnItem = static_cast<int16_t>(n);
    takeCheckState(*r, dis.itemState);

    EntryPaint p{hdc, dis.rcItem, r, ItemGeometry{host.state().currentMenuKind == 1}};
    p.selected = selected;
    p.disabled = (dis.itemState & win::ODS_GRAYED) != 0;
    p.selectAction = dis.itemAction == win::ODA_SELECT;
    if (!(selected && paintHighlight(p))) {
        paintBackground(p);
    }
    const win::HGDIOBJ font = createEntryFont(*r, face.data(), tm.tmHeight);
    win::SelectObject(hdc, font);
    paintEntryIcon(p);
    paintEntryCheckMark(p);
    paintEntryText(p);
    win::SelectObject(hdc, previousFont);
    win::DeleteObject(font);
}

} // namespace menus

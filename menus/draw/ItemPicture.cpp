/*
 * Draws an entry's picture and its check mark, both through drawIcon, which embosses them for a
 * disabled entry. The picture is either the handle kept in the record or the small icon the shell
 * gives for the entry's file. Icons obtained here are destroyed after drawing, while the record's
 * handle stays alive for the next paint.
 */
#include "menus/draw/CheckMarks.h"
#include "menus/draw/EntryPaint.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/FileInfo.h"

namespace menus {

namespace {

constexpr win::UINT kSunken = win::BDR_SUNKENOUTER | win::BF_SOFT;

void drawIcon(win::HDC hdc, win::HICON icon, win::POINT at, bool disabled) {
    win::DrawStateA(hdc, {}, nullptr, static_cast<win::LPARAM>(icon.value), 0, at.x, at.y, 0, 0,
                    win::DST_ICON | (disabled ? win::DSS_DISABLED : 0));
}

// The record's icon handle; the markers stand for pictures drawn elsewhere (the shell icon,
// the check mark) and draw nothing here.
void drawRecordIcon(win::HDC hdc, int32_t menuIcon, win::POINT at, bool disabled) {
    if (menuIcon != kShellIcon && menuIcon != kCheckedIcon) {
        drawIcon(hdc, win::HICON(static_cast<uint32_t>(menuIcon)), at, disabled);
    }
}

// The small icon the shell shows for the entry's file, drawn and released.
void drawShellIcon(win::HDC hdc, const std::string& file, win::POINT at, bool disabled) {
    win::SHFILEINFOA info;
    if (win::SHGetFileInfoA(file, 0, &info, sizeof info, win::SHGFI_ICON | win::SHGFI_SMALLICON) &&
        info.hIcon) {
        drawIcon(hdc, info.hIcon, at, disabled);
        win::DestroyIcon(info.hIcon);
    }
}

} // namespace

void paintEntryIcon(const EntryPaint& p) {
    const MenuItemRecord& r = *p.r;
    // A selection change leaves a disabled entry's embossed icon as it stands; paintEntryText
    // skips the same case.
    if (r.menuIcon == kNoIcon || (p.disabled && p.selectAction)) {
        return;
    }
    const int left = p.rect.left + px(2);
    // Bar entries sit one pixel higher than popup entries.
    const int top = p.rect.top + px(1) - (p.bar() ? 1 : 0);
    // In 16-pixel geometry the file's shell icon takes precedence over a handle in menuIcon; in
    // the larger geometry menuDisplay has no effect here.
    const bool shellIcon = r.menuDisplay && p.geometry.small;
    if (!p.disabled) {
        if (shellIcon) {
            drawShellIcon(p.hdc, r.menuFile, {left, top}, false);
        } else {
            drawRecordIcon(p.hdc, r.menuIcon, {left, top}, false);
        }
    } else if (shellIcon) {
        const int disabledTop = p.bar() ? p.rect.top - 1 : p.rect.top + px(2);
        drawShellIcon(p.hdc, r.menuFile, {left, disabledTop}, true);
    } else {
        drawRecordIcon(p.hdc, r.menuIcon, {left, top}, true);
    }
}

void paintEntryCheckMark(const EntryPaint& p) {
    if (!p.r->menuChecked) {
        return;
    }
    win::RECT cell = p.geometry.iconCell(p.rect);
    win::DrawEdge(p.hdc, &cell, kSunken, win::BF_RECT);
    const CheckMark mark = p.geometry.small ? CheckMark::Small : CheckMark::Large;
    const win::HICON icon = loadCheckMark(mark, px(32));
    // The tick fills only part of its 32-unit picture, so the small picture starts outside the
    // entry: its column 12 lands at 12 - 6 = 6, inside the cell.
    const win::POINT offset = p.geometry.checkMarkAt();
    drawIcon(p.hdc, icon, {p.rect.left + offset.x, p.rect.top + offset.y}, p.disabled);
    win::DestroyIcon(icon);
}

} // namespace menus

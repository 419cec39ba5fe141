/*
 * Ties the control to its form and lets go of it again. setFormActive finds the form's window, has
 * MenuCapture turn its menus into records once, and hooks the window in user mode;
 * attachWhenMenusArrive calls it later when the menu bar is not there yet. Teardown runs in the
 * other direction: watch, hook, menus, then icons. The tables and state_ are what the capture
 * fills and the hook reaches through MenuHost. The control's own small picture is drawn here too.
 */
#include "menus/control/Plumet.h"

#include "menus/model/Capture.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <array>

namespace menus {

using container::Variant;

Plumet::Plumet() : hook_(*this) {}

Plumet::~Plumet() {
    hook_.unhook();
    releaseIcons();
}

void Plumet::raiseMenuHelp(int16_t menuNum, int16_t commandNum, int16_t index,
                           const std::string& helpText) {
    std::array<Variant, 4> args{Variant(menuNum), Variant(commandNum), Variant(index),
                                Variant(helpText)};
    raiseEvent("MenuHelp", args);
}

void Plumet::raiseClick(int16_t menuNum, int16_t commandNum, int16_t index) {
    std::array<Variant, 3> args{Variant(menuNum), Variant(commandNum), Variant(index)};
    raiseEvent("Click", args);
}

void Plumet::setMenuItemCount(int16_t v) {
    state_.menuItemCount = v;
    // Record v itself must exist, so a count of 5 needs a table of 6. A smaller count leaves the
    // table as it is, and a negative one is stored without touching it.
    if (v >= 0 && items_.size() < v + 1) {
        items_.ensure(v);
    }
}

MenuItemRecord* Plumet::current() {
    return items_.at(shared().currentItem);
}

// The popups are converted with or without the bar. DrawMenuBar comes last because Windows does
// not repaint a changed menu bar by itself.
void Plumet::capture(bool bar) {
    MenuCapture capture(items_, menus_, state_);
    if (bar) {
        capture.convertBar(state_.formWindow);
    }
    capture.convertPopups(state_.formWindow, isThisVB());
    win::DrawMenuBar(state_.formWindow);
}

void Plumet::setFormActive(const container::ObjectRef& form) {
    if (!form) {
        return;
    }
    parentForm_ = form;
    try {
        // The window is read before the name, so a form without a name still gets its window
        // recorded. If hWnd fails, the earlier window stays and the name is not read.
        state_.formWindow = win::HWND(static_cast<uint32_t>(form->get("hWnd").toLong()));
        shared().formName = form->get("Name").toString();
    } catch (const win::RuntimeError&) {
        // A form without a window or a name still gets what can be done.
    }
    // Captures only once: a later activation goes straight to the hook. Without a menu bar the
    // flag stays false, which leaves attachWhenMenusArrive free to try again.
    if (!state_.menuCaptured && win::GetMenu(state_.formWindow)) {
        state_.menuCaptured = true;
        capture(true);
    }
    if (userMode() && state_.formWindow) {
        hook_.hook(state_.formWindow);
    }
}

void Plumet::unhook() {
    hook_.unhook();
}

void Plumet::destroy() {
    unhook();
}

void Plumet::deActivateForm() {
    unhook();
    releaseMenus();
}

// Captures again even if it was done before, and sets the flag so that setFormActive does not
// repeat it.
void Plumet::getFormMenuInfo() {
    state_.menuCaptured = true;
    capture(true);
}

void Plumet::useFormMenu() {
    MenuCapture capture(items_, menus_, state_);
    if (!capture.convertPopups(state_.formWindow, isThisVB())) {
        throw win::RuntimeError(win::err::SubscriptOutOfRange);
    }
}

void Plumet::releaseMenus() {
    for (int n = 0; n < menus_.size(); ++n) {
        MenuRecord* m = menus_.at(n);
        // Only the popups the control created are its to destroy; the form's popups and its
        // system menu stay with the form.
        if (m->menuHandle && state_.createdMenus.count(m->menuHandle.value) != 0) {
            win::DestroyMenu(m->menuHandle);
            // Erasing the handle keeps a second record with the same handle from destroying the
            // menu twice.
            state_.createdMenus.erase(m->menuHandle.value);
        }
        m->menuHandle = {};
    }
}

void Plumet::releaseIcons() {
    for (win::HICON icon : state_.extractedIcons) {
        win::DestroyIcon(icon);
    }
    state_.extractedIcons.clear();
}

void Plumet::attachWhenMenusArrive() {
    if (state_.menuCaptured || !state_.formWindow) {
        return;
    }
    // A form file may list the menus after the control, so the form's menu bar exists only once
    // the whole form is loaded: the first time the form is shown or painted with a menu bar, the
    // control attaches as loading would have.
    attachWatch_.install(state_.formWindow, [this](win::HWND hwnd, win::UINT msg,
                                                   win::WPARAM wParam, win::LPARAM lParam,
                                                   const kit::WindowSubclass::Next& next) {
        // The form handles the message first, so a menu bar it adds while doing so is already seen
        // by the check below.
        const win::LRESULT result = next(msg, wParam, lParam);
        const bool showing = msg == win::WM_SHOWWINDOW || msg == win::WM_NCPAINT ||
                             msg == win::WM_PAINT || msg == win::WM_ACTIVATE;
        if (showing && win::GetMenu(hwnd)) {
            // The watch goes before attaching, because the capture redraws the menu bar and a
            // paint message from that would otherwise start the attachment again.
            attachWatch_.remove();
            if (auto form = parentForm_.lock()) {
                setFormActive(form);
            }
        }
        return result;
    });
}

void Plumet::terminating() {
    // With the watch gone first, no late message can hook the form again after unhook. The hook
    // then leaves before the menus and icons are destroyed.
    attachWatch_.remove();
    unhook();
    releaseMenus();
    releaseIcons();
}

win::LRESULT Plumet::windowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                win::LPARAM lParam, win::LRESULT& retVal) {
    return hook_.windowProc(hwnd, msg, wParam, lParam, retVal);
}

bool Plumet::isThisVB() {
    return FormHook::isThisVB();
}

void Plumet::draw(win::HDC dc, const win::RECT& client) {
    // Stays in use when there is no site or the site's ambient colour is empty.
    uint32_t back = 0x8000000F;
    if (site() != nullptr) {
        if (Variant v = site()->ambient(container::kAmbientBackColor); !v.isEmpty()) {
            back = static_cast<uint32_t>(v.toLong());
        }
    }
    const win::HGDIOBJ brush = win::CreateSolidBrush(rgb(back));
    win::FillRect(dc, &client, brush);
    win::DeleteObject(brush);
    // The control's own picture: a small menu with an icon cell and three entries.
    const int s = scaled(1);
    const win::RECT pic{client.left + s, client.top + s, client.left + 31 * s, client.top + 31 * s};
    const win::HGDIOBJ face = win::CreateSolidBrush(win::RGB(255, 255, 255));
    win::FillRect(dc, &pic, face);
    win::DeleteObject(face);
    const win::HGDIOBJ pen = win::CreatePen(win::PS_SOLID, 1, win::RGB(0, 0, 0));
    const win::HGDIOBJ old = win::SelectObject(dc, pen);
    win::MoveToEx(dc, pic.left, pic.top, nullptr);
    // The right and bottom edges of a RECT lie outside it, hence the - 1. LineTo leaves out its
    // end point, but each next line starts there, and the last one ends on the corner already
    // drawn.
    win::LineTo(dc, pic.right - 1, pic.top);
    win::LineTo(dc, pic.right - 1, pic.bottom - 1);
    win::LineTo(dc, pic.left, pic.bottom - 1);
    win::LineTo(dc, pic.left, pic.top);
    const win::HGDIOBJ mark = win::CreateSolidBrush(win::RGB(0, 0, 128));
    for (int row = 0; row < 3; ++row) {
        // With s = 1 the rows start 5, 13 and 21 below the top of the 30-pixel picture, so the
        // last cell ends at 26. Each entry's line runs through the middle row of its cell.
        const int y = pic.top + (5 + row * 8) * s;
        const win::RECT cell{pic.left + 3 * s, y, pic.left + 8 * s, y + 5 * s};
        win::FillRect(dc, &cell, mark);
        win::MoveToEx(dc, pic.left + 11 * s, y + 2 * s, nullptr);
        win::LineTo(dc, pic.right - 4 * s, y + 2 * s);
    }
    win::DeleteObject(mark);
    // The old pen goes back first, since GDI does not delete a pen that is still selected into a
    // device context.
    win::SelectObject(dc, old);
    win::DeleteObject(pen);
}

} // namespace menus

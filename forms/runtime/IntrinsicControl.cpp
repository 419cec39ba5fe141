/*
 * Ties child windows to control objects and turns their messages into events. attach creates the
 * window and enters its handle in a shared map; controlProc looks the handle up there, drops input
 * at design time, offers key presses to the form and the message to handleMessage, then paints or
 * fires events for what remains. Bounds are stored in twips, converted through the containing
 * canvas's scale when read or written, and to pixels for the window. Windowless controls have no
 * map entry, so their changes invalidate the window that holds them.
 */
#include "forms/runtime/IntrinsicControl.h"

#include "forms/runtime/Canvas.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/MouseButtons.h"
#include "forms/runtime/WindowClasses.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace forms {

using container::Variant;

namespace {

// A function-local static is built on first use, so the order of static construction does not
// matter. The pointers own nothing: attach adds an entry and detach removes it.
std::map<uint32_t, IntrinsicControl*>& controlWindows() {
    static std::map<uint32_t, IntrinsicControl*> map;
    return map;
}

// Null for a handle with no entry, which is normal while attach is creating the window or detach
// is destroying it.
IntrinsicControl* controlOf(win::HWND hwnd) {
    auto it = controlWindows().find(hwnd.value);
    return it == controlWindows().end() ? nullptr : it->second;
}

// Mouse and key messages of a control's window become its events.
void routeInput(IntrinsicControl& c, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // Null when there is no form or the container has no canvas; X and Y then stay in pixels.
    const Canvas* scale = c.containerCanvas();
    auto mouse = [&](std::string_view event, int button) {
        // Both coordinates are signed: with the mouse captured, a point left of or above the
        // control is negative.
        double x = win::GET_X_LPARAM(lParam), y = win::GET_Y_LPARAM(lParam);
        // Order and types follow inputEvents. X and Y count from the control's own corner, so they
        // are converted as lengths, not as container positions the way left and top are.
        std::vector<Variant> args = {Variant(int16_t(button)), Variant(int16_t(shiftState())),
                                     Variant(float(scale ? scale->widthFromPixels(x) : x)),
                                     Variant(float(scale ? scale->heightFromPixels(y) : y))};
        c.fire(event, args);
    };
    switch (msg) {
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_MBUTTONDOWN:
        // A press with any of the three buttons asks for the focus before MouseDown is raised; a
        // control that cannot take it still gets MouseDown.
        if (c.canFocus()) {
            c.takeFocus();
        }
        mouse("MouseDown", forms::mouseButtonOf(msg));
        break;
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP:
    case win::WM_MBUTTONUP:
        mouse("MouseUp", forms::mouseButtonOf(msg));
        // Click follows MouseUp and comes from the left button only.
        if (msg == win::WM_LBUTTONUP) {
            c.fire("Click");
        }
        break;
    case win::WM_MOUSEMOVE:
        mouse("MouseMove", forms::mouseButtonsHeld(wParam));
        break;
    case win::WM_LBUTTONDBLCLK:
        c.fire("DblClick");
        break;
    default:
        break;
    }
}

// With KeyPreview the form sees each key first; setting the key code or character to 0
// there keeps it from the control.
void routeKey(IntrinsicControl& c, win::UINT msg, win::WPARAM wParam) {
    Form* form = c.form();
    bool preview = form != nullptr && form->keyPreview();
    if (msg == win::WM_CHAR) {
        // One vector serves both calls, so the control receives what the form left in it: 97 ("a")
        // changed to 65 arrives as "A".
        std::vector<Variant> args = {Variant(int16_t(wParam & 0xFF))};
        if (preview) {
            form->raise("KeyPress", args);
        }
        if (args[0].toInteger() != 0) {
            c.fire("KeyPress", args);
        }
        return;
    }
    std::vector<Variant> args = {Variant(int16_t(wParam)), Variant(int16_t(shiftState()))};
    std::string_view event = msg == win::WM_KEYDOWN ? "KeyDown" : "KeyUp";
    if (preview) {
        form->raise(event, args);
    }
    if (args[0].toInteger() != 0) {
        c.fire(event, args);
    }
}

// Mouse buttons and moves, and typed keys (system keys such as Alt+F4 still reach the form).
bool isDesignTimeInput(win::UINT msg) {
    // The mouse messages in this range are contiguous; the wheel message lies above it and is not
    // counted.
    return (msg >= win::WM_MOUSEMOVE && msg <= win::WM_MBUTTONDBLCLK) || msg == win::WM_KEYDOWN ||
           msg == win::WM_KEYUP || msg == win::WM_CHAR;
}

// The order of the tests matters: design time first, so that no control sees input there, then the
// form's key handling, then the control's handleMessage, and last the handling common to all
// controls.
win::LRESULT controlProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    IntrinsicControl* c = controlOf(hwnd);
    if (c == nullptr) {
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    win::LRESULT result = 0;
    // At design time a control takes no input: a click chooses it for the designer.
    if (c->form() != nullptr && !c->form()->userMode() && isDesignTimeInput(msg)) {
        if (msg == win::WM_LBUTTONDOWN) {
            c->form()->designSelect(c->name(), c->index());
        }
        return 0;
    }
    // A key the form consumes raises no KeyDown. wantsKey is asked first, so a control that keeps
    // Enter for itself gets it before the form can act on it.
    if (msg == win::WM_KEYDOWN && c->form() && !c->wantsKey(static_cast<win::UINT>(wParam)) &&
        c->form()->preTranslateKey(static_cast<win::UINT>(wParam))) {
        return 0;
    }
    // True ends the handling: the painting, focus, key and mouse cases below are skipped, and
    // result goes back to the system.
    if (c->handleMessage(msg, wParam, lParam, result)) {
        return result;
    }
    switch (msg) {
    case win::WM_PAINT: {
        win::PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it the system would keep sending
        // WM_PAINT.
        win::HDC dc = win::BeginPaint(hwnd, &ps);
        win::RECT client;
        win::GetClientRect(hwnd, &client);
        c->paint(dc, client);
        win::EndPaint(hwnd, &ps);
        return 0;
    }
    case win::WM_ERASEBKGND:
        // Claiming the background is erased avoids flicker and leaves paint to fill the client
        // area.
        return 1;
    case win::WM_SETFOCUS:
        c->fire("GotFocus");
        return 0;
    case win::WM_KILLFOCUS:
        c->fire("LostFocus");
        return 0;
    case win::WM_KEYDOWN:
    case win::WM_KEYUP:
    case win::WM_CHAR:
        routeKey(*c, msg, wParam);
        return 0;
    default:
        // Mouse messages end here even when routeInput raises nothing for them, as with a right
        // double-click.
        if (msg >= win::WM_MOUSEMOVE && msg <= win::WM_MBUTTONDBLCLK) {
            routeInput(*c, msg, wParam, lParam);
            return 0;
        }
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

win::WNDPROC controlWindowProc() {
    return controlProc;
}

IntrinsicControl::IntrinsicControl() = default;

// The derived part is already gone, so detach unmaps the handle before destroying the window; no
// message can then call a virtual method on this object.
IntrinsicControl::~IntrinsicControl() {
    detach();
}

// A container without a canvas gives null, not the form's canvas; the placement methods then work
// in plain twips.
const Canvas* IntrinsicControl::containerCanvas() const {
    if (container_ != nullptr) {
        return const_cast<IntrinsicControl*>(container_)->canvas();
    }
    return form_ != nullptr ? &form_->canvasRef() : nullptr;
}

// Stored twips become pixels, then scale units: at 15 twips to the pixel, 1200 twips are 80
// pixels.
double IntrinsicControl::left() const {
    const Canvas* s = containerCanvas();
    return s ? s->fromPixelX(left_ / twipsPerPixelX()) : left_;
}

double IntrinsicControl::top() const {
    const Canvas* s = containerCanvas();
    return s ? s->fromPixelY(top_ / twipsPerPixelY()) : top_;
}

double IntrinsicControl::width() const {
    const Canvas* s = containerCanvas();
    return s ? s->widthFromPixels(width_ / twipsPerPixelX()) : width_;
}

double IntrinsicControl::height() const {
    const Canvas* s = containerCanvas();
    return s ? s->heightFromPixels(height_ / twipsPerPixelY()) : height_;
}

// The reverse of the four getters. Rounding keeps a value that is read and written back from
// losing a twip, as cutting 1199.9999 to 1199 would.
void IntrinsicControl::move(double left, double top, double width, double height) {
    const Canvas* s = containerCanvas();
    if (s == nullptr) {
        setBoundsTwips(int32_t(left), int32_t(top), int32_t(width), int32_t(height));
        return;
    }
    double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    setBoundsTwips(int32_t(std::lround(s->toPixelX(left) * tx)),
                   int32_t(std::lround(s->toPixelY(top) * ty)),
                   int32_t(std::lround(s->widthToPixels(width) * tx)),
                   int32_t(std::lround(s->heightToPixels(height) * ty)));
}

void IntrinsicControl::setLeft(double v) {
    move(v, top(), width(), height());
}

void IntrinsicControl::setTop(double v) {
    move(left(), v, width(), height());
}

void IntrinsicControl::setWidth(double v) {
    // A negative size is an error here, while move and setBoundsTwips raise it to 0.
    if (v < 0) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    move(left(), top(), v, height());
}

void IntrinsicControl::setHeight(double v) {
    if (v < 0) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    move(left(), top(), width(), v);
}

// Every placement change ends here. The fields come first because pixelBounds reads them, and
// placed comes last so that an override finds the window already moved.
void IntrinsicControl::setBoundsTwips(int32_t left, int32_t top, int32_t width, int32_t height) {
    left_ = left;
    top_ = top;
    width_ = std::max<int32_t>(width, 0);
    height_ = std::max<int32_t>(height, 0);
    updateWindowPlacement();
    placed();
}

// Position and size are rounded separately, so the pixel size does not depend on the position: at
// 15 twips to the pixel, left 8 and width 1200 give edges 1 and 81, still 80 wide.
win::RECT IntrinsicControl::pixelBounds() const {
    double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    int l = int(std::lround(left_ / tx)), t = int(std::lround(top_ / ty));
    return {l, t, l + int(std::lround(width_ / tx)), t + int(std::lround(height_ / ty))};
}

void IntrinsicControl::updateWindowPlacement() {
    if (hwnd_) {
        win::RECT r = pixelBounds();
        win::MoveWindow(hwnd_, r.left, r.top, r.right - r.left, r.bottom - r.top, 1);
    } else {
        invalidate();
    }
}

void IntrinsicControl::setVisible(bool v) {
    visible_ = v;
    if (hwnd_) {
        // SW_SHOWNA shows the window without activating it.
        win::ShowWindow(hwnd_, v ? win::SW_SHOWNA : win::SW_HIDE);
    } else {
        invalidate();
    }
}

void IntrinsicControl::setEnabled(bool v) {
    enabled_ = v;
    if (hwnd_) {
        win::EnableWindow(hwnd_, v ? 1 : 0);
        win::InvalidateRect(hwnd_, nullptr, 1);
    }
}

container::ObjectRef IntrinsicControl::parentObject() const {
    return form_ ? form_->shared_from_this() : nullptr;
}

container::ObjectRef IntrinsicControl::containerObject() const {
    if (container_ != nullptr) {
        return const_cast<IntrinsicControl*>(container_)->shared_from_this();
    }
    if (containerSite_ != nullptr) {
        return containerSite_->extender();
    }
    return parentObject();
}

// The window the control's own window (or, windowless, its drawing) lives in.
static win::HWND holderWindow(const Form& form, IntrinsicControl* container, ComponentSite* site) {
    // A windowless container has no handle, so the search goes on outward, ending at the form's
    // window.
    if (container != nullptr && container->hwnd()) {
        return container->hwnd();
    }
    if (site != nullptr && site->hwnd()) {
        return site->hwnd();
    }
    return form.hwnd();
}

void IntrinsicControl::attach(Form& form, IntrinsicControl* container,
                              ComponentSite* containerSite) {
    form_ = &form;
    container_ = container;
    // A holding control takes precedence, so at most one of the two container pointers is set.
    containerSite_ = container == nullptr ? containerSite : nullptr;
    if (windowless()) {
        return;
    }
    ensureWindowClasses();
    win::HWND parent = holderWindow(form, container, containerSite_);
    win::RECT r = pixelBounds();
    // Visible and Enabled may be set before attach; the style bits carry them into the new window.
    win::DWORD style = win::WS_CHILD | windowStyle() | (visible_ ? win::WS_VISIBLE : 0) |
                       (enabled_ ? 0 : win::WS_DISABLED);
    hwnd_ = win::CreateWindowExA(0, kControlWindowClass, name_.c_str(), style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent, 0);
    if (hwnd_) {
        // Messages sent during creation arrive before this entry exists and get default handling.
        controlWindows()[hwnd_.value] = this;
    }
    placed();
}

void IntrinsicControl::detach() {
    if (hwnd_) {
        // Unmapping first keeps the destruction from firing events such as LostFocus.
        controlWindows().erase(hwnd_.value);
        // The handle may already be dead, since destroying a parent window destroys its children.
        if (win::IsWindow(hwnd_)) {
            win::DestroyWindow(hwnd_);
        }
        hwnd_ = {};
    }
    form_ = nullptr;
    container_ = nullptr;
    containerSite_ = nullptr;
}

void IntrinsicControl::paint(win::HDC dc, const win::RECT& client) {
    (void)dc;
    (void)client;
}

bool IntrinsicControl::handleMessage(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                                     win::LRESULT& result) {
    (void)msg;
    (void)wParam;
    (void)lParam;
    (void)result;
    return false;
}

bool IntrinsicControl::canFocus() const {
    // IsWindowVisible also fails when an ancestor is hidden, which visible_ does not show.
    return hwnd_ && tabStop_ && visible_ && enabled_ && win::IsWindowVisible(hwnd_);
}

bool IntrinsicControl::wantsKey(win::UINT vk) const {
    (void)vk;
    return false;
}

void IntrinsicControl::performClick() {
    fire("Click");
}

void IntrinsicControl::takeFocus() {
    if (form_ != nullptr) {
        form_->focusControl(this);
    } else if (hwnd_) {
        win::SetFocus(hwnd_);
    }
}

void IntrinsicControl::refresh() {
    if (hwnd_) {
        // UpdateWindow paints at once; the windowless branch only marks the area for a later
        // paint.
        win::InvalidateRect(hwnd_, nullptr, 1);
        win::UpdateWindow(hwnd_);
    } else {
        invalidate();
    }
}

void IntrinsicControl::fire(std::string_view event, std::span<Variant> args) {
    // The span refers to the caller's variants, which lets routeKey pass by-reference arguments.
    raiseEvent(event, args);
}

void IntrinsicControl::invalidate() {
    if (hwnd_) {
        win::InvalidateRect(hwnd_, nullptr, 1);
        return;
    }
    if (form_ == nullptr) {
        return;
    }
    // The old place needs repainting as much as the new one.
    win::InvalidateRect(holderWindow(*form_, container_, containerSite_), nullptr, 1);
}

} // namespace forms

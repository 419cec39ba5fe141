/*
 * Runs a form's life around one top-level window: creation, Load, showing (modal or not),
 * painting, input, unloading and destruction. Window messages enter through handle, which turns
 * them into form events, access keys, or mouse events for controls that have no window of their
 * own. The flags loaded_ and unloaded_ gate events such as Resize and Activate, so they reach the
 * program only between Load and the end of unloading. In design mode (userMode_ false) mouse
 * clicks select controls instead of raising events, and the reported position is the one last set.
 */
#include "forms/runtime/Form.h"

#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/ControlsCollection.h"
#include "forms/runtime/IntrinsicControl.h"
#include "forms/runtime/MenuItem.h"
#include "forms/runtime/WindowClasses.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/ModalDisable.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace forms {

using container::Variant;

namespace {

// Maps window handles to live forms. An entry exists from the end of window creation until
// destruction starts, and the modal loop also uses the map to find the program's other forms.
std::map<uint32_t, Form*>& formWindows() {
    static std::map<uint32_t, Form*> map;
    return map;
}

// Rounds to the nearest pixel, so a round trip can change the value: at 15 twips per pixel, 100
// twips become 7 pixels, which read back as 105.
int toPixels(int32_t twips, double perPixel) {
    return static_cast<int>(std::lround(twips / perPixel));
}

int32_t toTwips(int pixels, double perPixel) {
    return static_cast<int32_t>(std::lround(pixels * perPixel));
}

} // namespace

// Returns null for a window that is not a form's, and for a form already being destroyed.
Form* formOfWindow(win::HWND hwnd) {
    auto it = formWindows().find(hwnd.value);
    return it == formWindows().end() ? nullptr : it->second;
}

Form::Form(std::string name, bool userMode)
    : name_(std::move(name)), userMode_(userMode), caption_(name_) {
    createWindow();
    win::RECT r;
    win::GetWindowRect(hwnd_, &r);
    // Design mode reports this stored position, so it starts out as the place where the window
    // really is.
    designPlace_ = {toTwips(r.left, twipsPerPixelX()), toTwips(r.top, twipsPerPixelY())};
}

// The order matters: components terminate while the form's window still exists, then intrinsic
// controls and menus let go of it, then the canvas is detached, and the window is destroyed last.
Form::~Form() {
    // Messages sent while the window is taken apart must not reach a form being destroyed.
    if (hwnd_) {
        formWindows().erase(hwnd_.value);
    }
    terminateComponents();
    for (auto& c : intrinsics_) {
        c->detach();
    }
    destroyMenus();
    canvas_.attach({});
    canvas_.setAutoRedraw(false);
    if (hwnd_) {
        formWindows().erase(hwnd_.value);
        // The window may already be gone by now, in which case there is nothing left to destroy.
        if (win::IsWindow(hwnd_)) {
            win::DestroyWindow(hwnd_);
        }
    }
}

void Form::createWindow() {
    ensureWindowClasses();
    double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    hwnd_ =
        win::CreateWindowExA(0, kFormWindowClass, caption_.c_str(), win::WS_OVERLAPPEDWINDOW, 0, 0,
                             toPixels(4800, tx), toPixels(3600, ty), {}, {}, win::HMODULE{}, 0);
    if (!hwnd_) {
        throw win::RuntimeError(win::err::OutOfMemory, "The form's window could not be created");
    }
    // Registered only once the handle is known, so messages sent during CreateWindowExA find no
    // form through formOfWindow.
    formWindows()[hwnd_.value] = this;
    canvas_.attach(hwnd_);
    applyStyle();
}

// Rebuilds the whole window style from the border, control box, button and taskbar settings, so
// each of their setters can simply call it after storing its value.
void Form::applyStyle() {
    using namespace win;
    DWORD style = 0;
    DWORD ex = showInTaskbar_ ? WS_EX_APPWINDOW : 0;
    switch (border_) {
    case BorderStyle::None:
        style = WS_POPUP;
        break;
    case BorderStyle::FixedSingle:
        style = WS_CAPTION;
        break;
    case BorderStyle::Sizable:
        style = WS_CAPTION | WS_THICKFRAME;
        break;
    case BorderStyle::FixedDialog:
        style = WS_CAPTION;
        ex |= WS_EX_DLGMODALFRAME;
        break;
    case BorderStyle::FixedToolWindow:
        style = WS_CAPTION;
        ex |= WS_EX_TOOLWINDOW;
        break;
    case BorderStyle::SizableToolWindow:
        style = WS_CAPTION | WS_THICKFRAME;
        ex |= WS_EX_TOOLWINDOW;
        break;
    }
    bool tool =
        border_ == BorderStyle::FixedToolWindow || border_ == BorderStyle::SizableToolWindow;
    // The minimize and maximize boxes depend on the system menu. Without a control box, or on tool
    // windows and fixed dialogs, minButton_ and maxButton_ are kept but have no effect.
    if (border_ != BorderStyle::None && controlBox_) {
        style |= WS_SYSMENU;
        if (!tool && border_ != BorderStyle::FixedDialog) {
            style |= (minButton_ ? WS_MINIMIZEBOX : 0) | (maxButton_ ? WS_MAXIMIZEBOX : 0);
        }
    }
    // Visibility and the disabled state belong to ShowWindow and EnableWindow. Without carrying
    // them over, a style change on a shown form would clear its visible bit, and one on a form
    // disabled by a modal form would enable it again.
    DWORD keep = static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)) & (WS_VISIBLE | WS_DISABLED);
    SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(style | keep));
    SetWindowLongA(hwnd_, GWL_EXSTYLE, static_cast<LONG>(ex));
    // Windows caches the frame, so SWP_FRAMECHANGED is needed for the new style to be measured and
    // drawn; the other flags leave place, size and stacking alone.
    SetWindowPos(hwnd_, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void Form::setUserMode(bool v) {
    if (v == userMode_) {
        return;
    }
    // Stored before the components are told, so one that asks for the ambient during the
    // notification gets the new value.
    userMode_ = v;
    for (auto& site : components_) {
        site->notifyAmbient(container::kAmbientUserMode);
    }
}

void Form::canvasChanged() {
    win::InvalidateRect(hwnd_, nullptr, 1);
    for (auto& site : components_) {
        site->notifyAmbient(container::kAmbientBackColor);
    }
}

void Form::setCaption(std::string v) {
    caption_ = std::move(v);
    win::SetWindowTextA(hwnd_, caption_.c_str());
}

void Form::setBorderStyle(BorderStyle v) {
    // An enum variable can hold a number cast from outside its named values, so the range 0 to 5
    // is checked before anything changes.
    if (static_cast<int>(v) < 0 || static_cast<int>(v) > 5) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    border_ = v;
    applyStyle();
}

void Form::setMinButton(bool v) {
    minButton_ = v;
    applyStyle();
}

void Form::setMaxButton(bool v) {
    maxButton_ = v;
    applyStyle();
}

void Form::setControlBox(bool v) {
    controlBox_ = v;
    applyStyle();
}

void Form::setShowInTaskbar(bool v) {
    showInTaskbar_ = v;
    applyStyle();
}

int32_t Form::leftTwips() const {
    // Design mode returns the twips exactly as set, free of pixel rounding and of any place the
    // window itself has.
    if (!userMode_) {
        return designPlace_.x;
    }
    win::RECT r;
    win::GetWindowRect(hwnd_, &r);
    return toTwips(r.left, twipsPerPixelX());
}

int32_t Form::topTwips() const {
    if (!userMode_) {
        return designPlace_.y;
    }
    win::RECT r;
    win::GetWindowRect(hwnd_, &r);
    return toTwips(r.top, twipsPerPixelY());
}

int32_t Form::widthTwips() const {
    win::RECT r;
    win::GetWindowRect(hwnd_, &r);
    return toTwips(r.right - r.left, twipsPerPixelX());
}

int32_t Form::heightTwips() const {
    win::RECT r;
    win::GetWindowRect(hwnd_, &r);
    return toTwips(r.bottom - r.top, twipsPerPixelY());
}

void Form::moveTwips(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (width < 0 || height < 0) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    // Kept in both modes, so a form later switched to design mode reports the last place set here,
    // not where a user dragged it.
    designPlace_ = {left, top};
    double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    win::MoveWindow(hwnd_, toPixels(left, tx), toPixels(top, ty), toPixels(width, tx),
                    toPixels(height, ty), 1);
}

bool Form::visible() const {
    return hwnd_ && win::IsWindowVisible(hwnd_);
}

// Moves the window fully inside the work area, centring it first if asked. For a work area from 0
// to 1000 and a form 400 wide, the centred left edge is 300; an uncentred form at 700 is pulled
// back to 600.
void Form::placeInWorkArea(bool centred) {
    win::RECT area{};
    win::SystemParametersInfoA(win::SPI_GETWORKAREA, 0, &area, 0);
    win::RECT r{};
    win::GetWindowRect(hwnd_, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    int x = centred ? area.left + (area.right - area.left - w) / 2 : r.left;
    int y = centred ? area.top + (area.bottom - area.top - h) / 2 : r.top;
    // A form bigger than the work area keeps its top-left corner (caption and menu) on it.
    x = std::max<int>(area.left, std::min<int>(x, area.right - w));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - h));
    if (x != r.left || y != r.top) {
        win::MoveWindow(hwnd_, x, y, w, h, 1);
    }
}

void Form::load() {
    if (loaded_) {
        return;
    }
    // Set before the event, so a Load handler that shows the form or calls load again does not
    // raise Load a second time.
    loaded_ = true;
    raise("Load");
}

void Form::show(bool modal) {
    if (unloaded_) {
        throw win::RuntimeError(win::err::ObjectNotSet, "The form has been unloaded");
    }
    load();
    if (unloaded_) {
        return; // Load itself unloaded the form
    }
    // Placement happens on the first show only, so a form that was moved, hidden and shown again
    // stays where it was left.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (userMode_) {
            placeInWorkArea(startUp_ == StartUpPosition::CenterScreen ||
                            startUp_ == StartUpPosition::CenterOwner);
        }
    }
    win::ShowWindow(hwnd_, win::SW_SHOWNORMAL);
    win::SetForegroundWindow(hwnd_);
    if (focus_ == nullptr) {
        focusNext();
    }
    win::UpdateWindow(hwnd_);
    // A modal show does not return until the form is hidden or unloaded.
    if (modal) {
        modal_ = true;
        runModalLoop();
        modal_ = false;
    }
}

void Form::runModalLoop() {
    // The program's other forms take no input while a modal form is up.
    std::vector<win::HWND> others;
    for (const auto& [handle, form] : formWindows()) {
        if (form != this && win::IsWindowVisible(form->hwnd_)) {
            others.push_back(form->hwnd_);
        }
    }
    const user::DisabledWhileModal othersDisabled(others);
    win::MSG msg;
    // Checked after each dispatched message, so a handler that hides or unloads the form ends the
    // loop. Hiding alone is enough: the form stays loaded and the caller of show can still read
    // its controls.
    while (!unloaded_ && visible()) {
        if (!win::GetMessageA(&msg, {}, 0, 0)) {
            // The application is ending: leave the quit for the outer loop too.
            if (msg.message == win::WM_QUIT) {
                win::PostQuitMessage(static_cast<int>(msg.wParam));
            }
            break;
        }
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
    }
}

void Form::hide() {
    win::ShowWindow(hwnd_, win::SW_HIDE);
}

// Asks twice before unloading: QueryUnload, then Unload, each with a Cancel argument that the
// handler can set. Returns false if either cancels, leaving the form loaded. A form already
// unloaded returns true without raising the events again.
bool Form::unload(UnloadMode mode) {
    if (unloaded_) {
        return true;
    }
    std::vector<Variant> query = {Variant(int16_t(0)), Variant(int16_t(mode))};
    raise("QueryUnload", query);
    if (query[0].toBool()) {
        return false;
    }
    std::vector<Variant> unload = {Variant(int16_t(0))};
    raise("Unload", unload);
    if (unload[0].toBool()) {
        return false;
    }
    // Set before hiding, so the deactivation caused by hiding raises no Deactivate event on a form
    // that has finished unloading.
    unloaded_ = true;
    hide();
    terminateComponents();
    return true;
}

// Reached from both unload and the destructor; this relies on a site delivering its terminate only
// once.
void Form::terminateComponents() {
    for (auto& site : components_) {
        site->terminate();
    }
}

void Form::refresh() {
    win::InvalidateRect(hwnd_, nullptr, 1);
    win::UpdateWindow(hwnd_);
}

void Form::raise(std::string_view event, std::span<Variant> args) {
    raiseEvent(event, args);
    // The form's own listeners run first and the program's handler second, over the same
    // arguments, so the second sees what the first changed. The source is null when no shared_ptr
    // owns the form.
    dispatchEvent(name_, -1, event, args, weak_from_this().lock());
}

// Intrinsic controls come before components. Among visible, enabled intrinsic controls with the
// letter, the lowest TabIndex wins, and on a tie the earlier in the list. Returns false when
// nothing answers, so the key can go on to Windows.
bool Form::dispatchAccessKey(char letter) {
    const char want = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    IntrinsicControl* chosen = nullptr;
    for (const auto& c : intrinsics_) {
        if (c->visible() && c->enabled() && c->accessLetter() == want &&
            (chosen == nullptr || c->tabIndex() < chosen->tabIndex())) {
            chosen = c.get();
        }
    }
    if (chosen != nullptr) {
        chosen->accessKey();
        return true;
    }
    for (const auto& site : components_) {
        // The cast gives null for a missing control as well as for one that takes no access keys,
        // so both are passed over.
        auto* target = dynamic_cast<AccessKeyTarget*>(site->control());
        if (target != nullptr && site->shown() && target->accessLetter() == want) {
            target->accessKey();
            return true;
        }
    }
    return false;
}

win::LRESULT Form::handle(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_SYSCHAR:
        if (userMode_ && dispatchAccessKey(static_cast<char>(wParam & 0xFF))) {
            return 0;
        }
        // Letters no control claims still reach the default procedure, which opens menus by their
        // mnemonics.
        return win::DefWindowProcA(hwnd_, msg, wParam, lParam);
    case win::WM_PAINT:
        onPaint();
        return 0;
    case win::WM_ERASEBKGND:
        // Reports the background as erased, so Windows does not fill it before WM_PAINT and cause
        // flicker.
        return 1;
    case win::WM_SIZE:
        onSize();
        return 0;
    case win::WM_CLOSE:
        // Not passed to the default procedure, which would destroy the window even when a handler
        // cancels the unload.
        onClose();
        return 0;
    case win::WM_COMMAND:
        onCommand(win::LOWORD(static_cast<win::DWORD>(wParam)));
        return 0;
    case win::WM_ACTIVATE:
        if (loaded_ && !unloaded_) {
            raise(win::LOWORD(static_cast<win::DWORD>(wParam)) == win::WA_INACTIVE ? "Deactivate"
                                                                                   : "Activate");
        }
        // The default procedure must still run, because it gives the keyboard focus to a window
        // being activated.
        return win::DefWindowProcA(hwnd_, msg, wParam, lParam);
    case win::WM_KEYDOWN:
    case win::WM_KEYUP:
    case win::WM_CHAR:
        onKey(msg, wParam);
        return 0;
    default:
        if (msg >= win::WM_MOUSEMOVE && msg <= win::WM_MBUTTONDBLCLK) {
            onMouse(msg, wParam, lParam);
            return 0;
        }
        return win::DefWindowProcA(hwnd_, msg, wParam, lParam);
    }
}

// Paints in layers: the canvas, the program's Paint drawing when the canvas did not supply the
// picture, windowless controls, and in design mode the selection handles. Later layers cover
// earlier ones.
void Form::onPaint() {
    win::PAINTSTRUCT ps;
    win::HDC dc = win::BeginPaint(hwnd_, &ps);
    bool copied = canvas_.paintWindow(dc);
    win::EndPaint(hwnd_, &ps);
    if (!copied && loaded_) {
        raise("Paint");
    }
    // The BeginPaint context ended before the Paint event and was clipped to the invalid area, so
    // the upper layers use a fresh one covering the whole client area.
    win::HDC over = win::GetDC(hwnd_);
    paintWindowless(over);
    if (!userMode_) {
        paintSelection(over);
    }
    win::ReleaseDC(hwnd_, over);
}

void Form::setDesignSelection(std::string name, int32_t index) {
    selectedName_ = std::move(name);
    selectedIndex_ = index;
    win::InvalidateRect(hwnd_, nullptr, 1);
}

void Form::paintSelection(win::HDC dc) {
    // No handles are drawn when nothing is chosen or the form itself is.
    if (selectedName_.empty() || container::equalsNoCase(selectedName_, name_)) {
        return;
    }
    // The chosen control's rectangle in the form's client pixels.
    win::RECT r{};
    win::HWND child;
    if (ComponentSite* site = component(selectedName_, selectedIndex_)) {
        child = site->hwnd();
    } else if (IntrinsicControl* c = intrinsic(selectedName_, selectedIndex_)) {
        child = c->hwnd();
        // A control without a window that sits in a container control leaves the rectangle empty,
        // and no handles are drawn for it.
        if (!child && c->containerControl() == nullptr) {
            r = c->pixelBounds();
        }
    }
    if (child) {
        win::GetWindowRect(child, &r);
        // GetWindowRect answers in screen coordinates, while the drawing below needs the form's
        // client coordinates.
        win::POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        win::ScreenToClient(hwnd_, &corners[0]);
        win::ScreenToClient(hwnd_, &corners[1]);
        r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    if (r.right <= r.left && r.bottom <= r.top) {
        return;
    }
    constexpr int kHandle = 6;
    // Handles sit just outside the rectangle, with the middle ones centred on its sides. For left
    // 100 and right 200 they start at 94, 147 and 200.
    const int xs[] = {r.left - kHandle, (r.left + r.right - kHandle) / 2, r.right};
    const int ys[] = {r.top - kHandle, (r.top + r.bottom - kHandle) / 2, r.bottom};
    win::HGDIOBJ brush = win::CreateSolidBrush(win::GetSysColor(win::COLOR_HIGHLIGHT));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1) {
                continue;
            }
            win::RECT handle{xs[x], ys[y], xs[x] + kHandle, ys[y] + kHandle};
            win::FillRect(dc, &handle, brush);
        }
    }
    win::DeleteObject(brush);
}

// Draws the visible windowless controls that lie directly on the form, in list order, so a later
// control covers an earlier one.
void Form::paintWindowless(win::HDC dc) {
    for (auto& c : intrinsics_) {
        if (!c->windowless() || !c->visible() || c->containerControl() != nullptr ||
            c->containerSite() != nullptr) {
            continue;
        }
        win::RECT r = c->pixelBounds();
        int saved = win::SaveDC(dc);
        // Clipping comes before the origin moves, because the clip rectangle is given in logical
        // coordinates; the other way round the offset would count twice. With the origin moved,
        // the control paints from 0,0, and RestoreDC undoes both for the next one.
        win::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        win::SetViewportOrgEx(dc, r.left, r.top, nullptr);
        c->paint(dc, {0, 0, r.right - r.left, r.bottom - r.top});
        win::RestoreDC(dc, saved);
    }
}

void Form::onSize() {
    // The canvas adapts first, so a Resize handler that draws finds it at the new size.
    canvas_.clientResized();
    if (loaded_ && !unloaded_) {
        raise("Resize");
    }
}

void Form::onClose() {
    unload(UnloadMode::FormControlMenu);
}

void Form::designSelect(const std::string& name, int32_t index) {
    if (designSelect_) {
        designSelect_(name, index);
    }
}

// Searches backwards, the reverse of painting order, so the topmost of overlapping controls is
// found. A null holder means controls directly on the form. Right and bottom edges are exclusive,
// so controls that touch never share a pixel.
IntrinsicControl* Form::windowlessAt(int x, int y, const ComponentSite* holder) const {
    for (auto it = intrinsics_.rbegin(); it != intrinsics_.rend(); ++it) {
        IntrinsicControl& c = **it;
        if (!c.windowless() || !c.visible() || c.containerControl() != nullptr ||
            c.containerSite() != holder) {
            continue;
        }
        // Lines and shapes let the mouse through to what lies under them while the program runs,
        // but can still be picked in design mode.
        if (userMode_ && (c.className() == "VB.Line" || c.className() == "VB.Shape")) {
            continue;
        }
        const win::RECT r = c.pixelBounds();
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return &c;
        }
    }
    return nullptr;
}

namespace {

// Delivers a mouse message as the host's events through raise(name, args): MouseMove, MouseDown
// or MouseUp with Button, Shift, X and Y, then Click after the left button's release; a double
// click of the left button is DblClick alone.
template <class Raise>
void deliverMouse(Raise&& raise, win::UINT msg, win::WPARAM wParam, double x, double y) {
    // For a move, Button is the sum of the buttons held: 1 left, 2 right, 4 middle, so left and
    // right together give 3.
    int button = ((wParam & win::MK_LBUTTON) ? 1 : 0) | ((wParam & win::MK_RBUTTON) ? 2 : 0) |
                 ((wParam & win::MK_MBUTTON) ? 4 : 0);
    std::string_view event = "MouseMove";
    switch (msg) {
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_MBUTTONDOWN:
        event = "MouseDown";
        // A press reports just the button that changed: pressing right while left is held gives 2,
        // not 3.
        button = msg == win::WM_LBUTTONDOWN ? 1 : msg == win::WM_RBUTTONDOWN ? 2 : 4;
        break;
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP:
    case win::WM_MBUTTONUP:
        event = "MouseUp";
        // The released button is already missing from the wParam flags, so it is taken from the
        // message itself.
        button = msg == win::WM_LBUTTONUP ? 1 : msg == win::WM_RBUTTONUP ? 2 : 4;
        break;
    case win::WM_LBUTTONDBLCLK:
        raise("DblClick", std::span<Variant>());
        return;
    default:
        break;
    }
    std::vector<Variant> args = {Variant(int16_t(button)), Variant(int16_t(shiftState())),
                                 Variant(float(x)), Variant(float(y))};
    raise(event, std::span<Variant>(args));
    if (msg == win::WM_LBUTTONUP) {
        raise("Click", std::span<Variant>());
    }
}

} // namespace

void Form::mouseOnWindowless(IntrinsicControl& control, win::UINT msg, win::WPARAM wParam, int x,
                             int y) {
    const win::RECT r = control.pixelBounds();
    // Both points are converted and then subtracted, which cancels any offset in the form's scale
    // and leaves a distance from the control's corner. At 15 units per pixel, a click at pixel 50
    // on a control starting at 20 gives 450.
    const double cx = canvas_.fromPixelX(x) - canvas_.fromPixelX(r.left);
    const double cy = canvas_.fromPixelY(y) - canvas_.fromPixelY(r.top);
    deliverMouse(
        [&control](std::string_view event, std::span<Variant> args) {
            // Control types differ in the mouse events they declare; one that is not declared is
            // dropped, not passed to the form.
            if (control.typeInfo().event(event) != nullptr) {
                control.fire(event, args);
            }
        },
        msg, wParam, cx, cy);
}

void Form::onMouse(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    const int px = win::GET_X_LPARAM(lParam);
    const int py = win::GET_Y_LPARAM(lParam);
    IntrinsicControl* under = windowlessAt(px, py);
    // In design mode a left press reports what was hit, or the form's name with index -1 over
    // empty space, and no mouse message reaches the program.
    if (!userMode_) {
        if (msg == win::WM_LBUTTONDOWN) {
            designSelect(under ? under->name() : name_, under ? under->index() : -1);
        }
        return;
    }
    // The mouse over a disabled windowless control counts as the form's, with coordinates measured
    // on the form.
    if (under != nullptr && under->enabled()) {
        mouseOnWindowless(*under, msg, wParam, px, py);
        return;
    }
    deliverMouse([this](std::string_view event, std::span<Variant> args) { raise(event, args); },
                 msg, wParam, canvas_.fromPixelX(px), canvas_.fromPixelY(py));
}

void Form::onKey(win::UINT msg, win::WPARAM wParam) {
    // Keys that preTranslateKey consumes raise no KeyDown; their KeyUp is still raised.
    if (msg == win::WM_KEYDOWN && preTranslateKey(static_cast<win::UINT>(wParam))) {
        return;
    }
    if (msg == win::WM_CHAR) {
        std::vector<Variant> args = {Variant(int16_t(wParam & 0xFF))};
        raise("KeyPress", args);
        return;
    }
    std::vector<Variant> args = {Variant(int16_t(wParam)), Variant(int16_t(shiftState()))};
    raise(msg == win::WM_KEYDOWN ? "KeyDown" : "KeyUp", args);
}

} // namespace forms

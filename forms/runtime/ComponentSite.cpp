/*
 * Holds one component on a form: it makes the object, gives it a child window, takes it through
 * its lifecycle and answers what it asks of its surroundings. The bounds are kept in twips and
 * turned into pixels only for placing or repainting. Window messages find their site through a map
 * keyed by window handle. After releaseWindow the component has no window of its own, and changes
 * repaint the window that holds it. Ending happens once, at the latest in the destructor.
 */
#include "forms/runtime/ComponentSite.h"

#include "container/ClassRegistry.h"
#include "forms/runtime/Canvas.h"
#include "forms/runtime/ComponentExtender.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/Interaction.h"
#include "forms/runtime/IntrinsicControl.h"
#include "forms/runtime/WindowClasses.h"
#include "platform/kernel/MessageYield.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <cmath>
#include <map>

namespace forms {

using container::Variant;

namespace {

// The pointers are not owned. An entry must go before its window is destroyed or its site dies, or
// siteProc would call into a dead object.
std::map<uint32_t, ComponentSite*>& siteWindows() {
    static std::map<uint32_t, ComponentSite*> map;
    return map;
}

win::LRESULT siteProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    auto it = siteWindows().find(hwnd.value);
    // Messages sent while the window is being created come before its entry, and those sent while
    // it is destroyed come after the entry has gone; both get the default handling.
    if (it == siteWindows().end()) {
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    ComponentSite& site = *it->second;
    if (!site.form().userMode() && msg == win::WM_LBUTTONDOWN) {
        site.form().designSelect(site.name(), site.index()); // a click chooses it for the designer
        return 0;
    }
    if (msg == win::WM_PAINT) {
        // BeginPaint also marks the area as painted; without it Windows would keep sending
        // WM_PAINT. The component gets the whole client area, not just the part to be updated.
        win::PAINTSTRUCT ps;
        win::HDC dc = win::BeginPaint(hwnd, &ps);
        win::RECT client;
        win::GetClientRect(hwnd, &client);
        it->second->paint(dc, client);
        win::EndPaint(hwnd, &ps);
        return 0;
    }
    return win::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Rounds to the nearest pixel: 100 twips at 15 per pixel is 6.67 and gives 7.
int pixels(int32_t twips, double perPixel) {
    return static_cast<int>(std::lround(twips / perPixel));
}

} // namespace

win::WNDPROC siteWindowProc() {
    return siteProc;
}

ComponentSite::ComponentSite(Form& form, std::string progId, std::string name, int32_t index)
    : form_(form), progId_(std::move(progId)), name_(std::move(name)), index_(index) {}

ComponentSite::~ComponentSite() {
    terminate();
}

void ComponentSite::create(const container::PropertyBag* saved, IntrinsicControl* container) {
    adopt(container::createObject(progId_), saved, container);
}

// The order counts. The window comes before the extender, whose constructor asks takesFocus, which
// needs the window. The extender comes before start, so it exists when the control's own code
// first runs. The form hears of the component last, when it is ready. A null object raises the
// error before any member is changed.
void ComponentSite::adopt(container::ObjectRef object, const container::PropertyBag* saved,
                          IntrinsicControl* container) {
    if (!object) {
        throw win::RuntimeError(container::kErrCantCreateObject,
                                "ActiveX component can't create object");
    }
    object_ = std::move(object);
    // Borrowed from object_, which keeps it alive. It is null for an object that is not a control,
    // so each use has to check it.
    control_ = dynamic_cast<container::Control*>(object_.get());
    // Must be known before createWindow, which asks shown() whether the window starts visible.
    invisibleAtRunTime_ =
        (container::classMiscStatus(progId_) & container::OLEMISC_INVISIBLEATRUNTIME) != 0;
    container_ = container;
    createWindow();
    extender_ = std::make_shared<ComponentExtender>(*this);
    start(saved);
    form_.componentCreated(*this);
}

// The site is set first so that the control can reach it while initializing. Its properties are
// then either read from the saved bag or set to their defaults, and only after that does it learn
// its size and show itself. dirty_ is cleared last, because property changes reported during
// loading would have set it.
void ComponentSite::start(const container::PropertyBag* saved) {
    if (control_ == nullptr) {
        return; // a plain automation object has no lifecycle
    }
    control_->setSite(this);
    control_->initialize();
    if (saved != nullptr) {
        control_->readProperties(*saved);
    } else {
        control_->initProperties();
    }
    control_->setExtentFromContainer(bounds_.width(), bounds_.height());
    control_->resize();
    control_->show();
    dirty_ = false;
}

win::HWND ComponentSite::holderWindow() const {
    return container_ && container_->hwnd() ? container_->hwnd() : form_.hwnd();
}

// The width is rounded by itself and not as the difference of two rounded edges, so a move never
// changes the size in pixels. With left and width both 100 at 15 twips per pixel, the right edge
// is 7 + 7 = 14; rounding 200 directly would give 13 and a width of 6.
win::RECT ComponentSite::pixelBounds() const {
    double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    int l = pixels(bounds_.left, tx), t = pixels(bounds_.top, ty);
    return {l, t, l + pixels(bounds_.width(), tx), t + pixels(bounds_.height(), ty)};
}

void ComponentSite::releaseWindow() {
    if (windowless_) {
        return;
    }
    windowless_ = true;
    if (hwnd_) {
        siteWindows().erase(hwnd_.value);
        // The window may already be gone, since Windows destroys child windows together with their
        // parent.
        if (win::IsWindow(hwnd_)) {
            win::DestroyWindow(hwnd_);
        }
        hwnd_ = {};
    }
    win::InvalidateRect(holderWindow(), nullptr, 1);
}

bool ComponentSite::isControlContainer() const {
    return (container::classMiscStatus(progId_) & container::OLEMISC_SIMPLEFRAME) != 0;
}

// The window starts as one pixel at the origin and gets its real bounds from placeWindow. If
// creation fails, hwnd_ stays empty and the site goes on without a window.
void ComponentSite::createWindow() {
    ensureWindowClasses();
    hwnd_ = win::CreateWindowExA(0, kSiteWindowClass, name_.c_str(),
                                 win::WS_CHILD | (shown() ? win::WS_VISIBLE : 0), 0, 0, 1, 1,
                                 holderWindow(), 0);
    if (hwnd_) {
        siteWindows()[hwnd_.value] = this;
    }
    placeWindow();
}

void ComponentSite::placeWindow() {
    if (windowless_) {
        // The old place needs repainting as much as the new one.
        win::InvalidateRect(holderWindow(), nullptr, 1);
        return;
    }
    if (!hwnd_) {
        return;
    }
    win::RECT r = pixelBounds();
    win::MoveWindow(hwnd_, r.left, r.top, r.right - r.left, r.bottom - r.top, 1);
}

// Negative sizes raise an error before anything changes. The bounds are stored before placeWindow,
// which reads them. The control is told only when the size differs, so a mere move does not run
// its resize code.
void ComponentSite::setBoundsTwips(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (width < 0 || height < 0) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    bool resized = width != bounds_.width() || height != bounds_.height();
    bounds_ = {left, top, left + width, top + height};
    placeWindow();
    if (resized && control_ != nullptr && !terminated_) {
        control_->setExtentFromContainer(width, height);
        control_->resize();
    }
}

// visible_ holds what was asked for, this what applies: a component marked invisible at run time
// shows only in design mode.
bool ComponentSite::shown() const {
    return visible_ && !(invisibleAtRunTime_ && form_.userMode());
}

bool ComponentSite::takesFocus() const {
    return control_ != nullptr && hwnd_ && !windowless_ && control_->takesFocus();
}

void ComponentSite::setVisible(bool v) {
    visible_ = v;
    if (hwnd_) {
        // Uses shown() and not v, so setting Visible to true does not bring up a component that is
        // invisible at run time. SW_SHOWNA shows the window without activating it.
        win::ShowWindow(hwnd_, shown() ? win::SW_SHOWNA : win::SW_HIDE);
    } else if (windowless_) {
        win::InvalidateRect(holderWindow(), nullptr, 1);
    }
}

// An object that is not a control gives an empty bag. Saving leaves dirty_ as it is.
container::PropertyBag ComponentSite::save() const {
    container::PropertyBag bag;
    if (control_ != nullptr) {
        control_->writeProperties(bag);
    }
    return bag;
}

// The flag is set first, so a nested call returns at once and later resizes, paints and ambient
// changes no longer reach the control. The control ends while its site is still set and loses it
// afterwards.
void ComponentSite::terminate() {
    if (terminated_) {
        return;
    }
    terminated_ = true;
    if (control_ != nullptr) {
        control_->terminate();
        control_->setSite(nullptr);
    }
    if (hwnd_) {
        siteWindows().erase(hwnd_.value);
        if (win::IsWindow(hwnd_)) {
            win::DestroyWindow(hwnd_);
        }
        hwnd_ = {};
    }
    // The holder can be gone before the site ends, so it is checked before the repaint.
    if (windowless_ && win::IsWindow(holderWindow())) {
        win::InvalidateRect(holderWindow(), nullptr, 1);
    }
}

container::ObjectRef ComponentSite::extender() {
    return extender_;
}

// A change of user mode can change the result of shown(), so the window is shown or hidden again
// before the control is told.
void ComponentSite::notifyAmbient(std::string_view name) {
    if (hwnd_ && container::equalsNoCase(name, container::kAmbientUserMode)) {
        win::ShowWindow(hwnd_, shown() ? win::SW_SHOWNA : win::SW_HIDE);
    }
    if (control_ != nullptr && !terminated_) {
        control_->ambientChanged(name);
    }
}

// Names are compared without regard to case, and an unknown one gives an empty value instead of an
// error.
Variant ComponentSite::ambient(std::string_view name) const {
    using container::equalsNoCase;
    if (equalsNoCase(name, container::kAmbientUserMode)) {
        return Variant(form_.userMode());
    }
    if (equalsNoCase(name, container::kAmbientDisplayName)) {
        // A negative index means no control array: "Text1" stays as it is, while index 2 gives
        // "Text1(2)".
        return Variant(index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")");
    }
    if (equalsNoCase(name, container::kAmbientBackColor)) {
        return Variant(int32_t(form_.backColor()));
    }
    if (equalsNoCase(name, container::kAmbientForeColor)) {
        return Variant(int32_t(form_.foreColor()));
    }
    if (equalsNoCase(name, container::kAmbientFont)) {
        return Variant(form_.canvasRef().font().name);
    }
    return {};
}

void ComponentSite::propertyChanged(container::Control& control, std::string_view name) {
    (void)control;
    (void)name;
    dirty_ = true;
}

void ComponentSite::invalidate(container::Control& control) {
    (void)control;
    if (hwnd_) {
        win::InvalidateRect(hwnd_, nullptr, 1);
    } else if (windowless_) {
        // Without a window only the component's own rectangle in the holder is repainted.
        win::RECT r = pixelBounds();
        win::InvalidateRect(holderWindow(), &r, 1);
    }
}

// The control's own wish for a new size. Unlike in setBoundsTwips, a negative size is ignored
// without an error, and the control is not called back, which keeps a resize handler that sets the
// extent from running itself again.
void ComponentSite::setExtent(container::Control& control, int32_t widthTwips,
                              int32_t heightTwips) {
    (void)control;
    if (widthTwips < 0 || heightTwips < 0) {
        return;
    }
    bounds_.right = bounds_.left + widthTwips;
    bounds_.bottom = bounds_.top + heightTwips;
    placeWindow();
}

container::ObjectRef ComponentSite::parentForm() const {
    return form_.shared_from_this();
}

void ComponentSite::doEvents() {
    forms::DoEvents();
}

void ComponentSite::paint(win::HDC dc, const win::RECT& client) {
    if (control_ != nullptr && !terminated_) {
        control_->paint(dc, client);
    }
}

// Each warning is kept in the list and also passed on at once if a handler is set.
void ComponentSite::loadWarning(container::Control& control,
                                const container::LoadWarning& warning) {
    (void)control;
    loadWarnings_.push_back(warning);
    if (onLoadWarning_) {
        onLoadWarning_(warning);
    }
}

bool ComponentSite::showInformation(std::string_view caption, std::string_view text) {
    MsgBox(std::string(text), vbInformation, std::string(caption));
    return true;
}

} // namespace forms

/*
 * Gives a control its stock values, its unit conversions, its place in the form's lifecycle and
 * its painting. The property setters store a value and then ask for a repaint. Painting composes
 * the control and the windowless controls it holds off screen, or straight on the target if no
 * buffer can be made. What needs the form goes through formSite(), which can be null, so its users
 * check for that first.
 */
#include "kit/VisibleControl.h"

#include "forms/controls/Paint.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/IntrinsicControl.h"
#include "kit/OffscreenSurface.h"
#include "platform/gdi/Screen.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kit {

using container::Variant;

VisibleControl::~VisibleControl() = default;

// Stock properties.

void VisibleControl::setForeColor(uint32_t v) {
    stock_.foreColor = v;
    repaint();
}

void VisibleControl::setBackColor(uint32_t v) {
    stock_.backColor = v;
    repaint();
}

void VisibleControl::setEnabled(bool v) {
    stock_.enabled = v;
    // Only a control with a window of its own has one to enable; otherwise the stored flag is all
    // that changes.
    if (win::HWND w = window()) {
        win::EnableWindow(w, v ? 1 : 0);
    }
    repaint();
}

void VisibleControl::checkFont(const forms::FontSpec& f) {
    // Written as a negated range so that a NaN size is refused too. A size of 2048 is still
    // accepted, 0 is not.
    if (!(f.size > 0 && f.size <= 2048) || f.name.empty()) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
}

void VisibleControl::setFont(const forms::FontSpec& f) {
    // Checked before storing, so a refused font leaves the old one in use.
    checkFont(f);
    stock_.font = f;
    repaint();
}

// Size.

win::SIZE VisibleControl::pixelSize() const {
    return {twipsToPixelsX(width()), twipsToPixelsY(height())};
}

// Halves round away from zero: 3 pixels at a scale of 1.5 give 4.5, hence 5. A positive length
// never drops below 1, so thin lines stay visible at small scales, while 0 stays 0.
int VisibleControl::scaled(int pixelsAt96) {
    int n = static_cast<int>(std::lround(pixelsAt96 * win::displayScale()));
    return pixelsAt96 > 0 && n < 1 ? 1 : n;
}

// At 15 twips a pixel, 100 twips round to 7 pixels, which convert back to 105, so a round trip
// need not return the same twips.
int VisibleControl::twipsToPixelsX(int32_t twips) {
    return static_cast<int>(std::lround(twips / forms::twipsPerPixelX()));
}

int VisibleControl::twipsToPixelsY(int32_t twips) {
    return static_cast<int>(std::lround(twips / forms::twipsPerPixelY()));
}

int32_t VisibleControl::pixelsToTwipsX(int pixels) {
    return static_cast<int32_t>(std::lround(pixels * forms::twipsPerPixelX()));
}

int32_t VisibleControl::pixelsToTwipsY(int pixels) {
    return static_cast<int32_t>(std::lround(pixels * forms::twipsPerPixelY()));
}

// Null when there is no site or the site is of another kind.
forms::ComponentSite* VisibleControl::formSite() const {
    return dynamic_cast<forms::ComponentSite*>(site());
}

win::HWND VisibleControl::window() const {
    forms::ComponentSite* s = formSite();
    return s != nullptr && surface_ == Surface::Window ? s->hwnd() : win::HWND{};
}

// Lifecycle.

void VisibleControl::show() {
    // The hook is set before onShow; terminate goes the other way and removes it after
    // terminating() has run.
    hookWindow();
    onShow();
}

void VisibleControl::ambientChanged(std::string_view name) {
    if (container::equalsNoCase(name, container::kAmbientUserMode)) {
        userModeChanged(userMode());
    } else {
        ambientPropertyChanged(name);
    }
    repaint();
}

void VisibleControl::terminate() {
    terminating();
    hook_.remove();
}

void VisibleControl::repaint() {
    invalidate();
}

void VisibleControl::fireDeclared(std::string_view event, std::span<Variant> args) {
    // Shared code may fire an event that a component does not declare; it is then dropped without
    // a sound.
    if (typeInfo().event(event) != nullptr) {
        raiseEvent(event, args);
    }
}

win::COLORREF VisibleControl::rgb(uint32_t oleColor) const {
    return win::translateOleColor(oleColor);
}

// Painting.

void VisibleControl::paint(win::HDC dc, const win::RECT& bounds) {
    const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
    const win::RECT client{0, 0, w, h};
    paintArea_ = client;
    win::RECT clip{};
    // Turns the clip box into the control's own coordinates: with bounds.left at 100 and the clip
    // starting at 120, the area starts at 20. It is set before draw runs, and stays the whole
    // client area if the clip cannot be read.
    if (win::GetClipBox(dc, &clip) != win::RGN_ERROR) {
        paintArea_ = {std::max(0, clip.left - bounds.left), std::max(0, clip.top - bounds.top),
                      std::min(w, clip.right - bounds.left), std::min(h, clip.bottom - bounds.top)};
    }
    OffscreenSurface buffer(dc, w, h);
    if (buffer) {
        draw(buffer.dc(), client);
        // Drawn after the control so they lie on top, and before the copy so both reach the target
        // together.
        paintHeldControls(buffer.dc());
        buffer.copyTo(dc, bounds.left, bounds.top);
        return;
    }
    // No off-screen surface: draw in place.
    int saved = win::SaveDC(dc);
    // The clip uses the coordinates of bounds, so it must be set before the origin moves.
    win::IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    win::SetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    draw(dc, client);
    paintHeldControls(dc);
    win::RestoreDC(dc, saved);
}

void VisibleControl::paintHeldControls(win::HDC dc) {
    forms::ComponentSite* s = formSite();
    if (s == nullptr) {
        return;
    }
    for (const auto& c : s->form().intrinsics()) {
        // Takes just the visible, windowless controls placed directly in this one.
        if (c->containerSite() != s || !c->windowless() || !c->visible()) {
            continue;
        }
        win::RECT r = c->pixelBounds();
        int saved = win::SaveDC(dc);
        win::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        win::SetViewportOrgEx(dc, r.left, r.top, nullptr);
        c->paint(dc, {0, 0, r.right - r.left, r.bottom - r.top});
        win::RestoreDC(dc, saved);
    }
}

// Access keys.

char VisibleControl::accessLetter() const {
    // A disabled control reports no letter, so its access key finds nothing.
    return enabled() ? forms::controls::accessKeyOf(accessCaption()) : 0;
}

void VisibleControl::accessKey() {
    onAccessKey();
}

void VisibleControl::onAccessKey() {
    // Like a frame's caption: the focus goes to the first control it holds, in Tab order.
    forms::ComponentSite* s = formSite();
    if (s == nullptr) {
        return;
    }
    forms::IntrinsicControl* first = nullptr;
    for (const auto& c : s->form().intrinsics()) {
        // The strict comparison keeps the earlier control when two share a tab index.
        if (c->containerSite() == s && c->canFocus() &&
            (first == nullptr || c->tabIndex() < first->tabIndex())) {
            first = c.get();
        }
    }
    // With nothing to focus, the key leaves the focus where it is.
    if (first != nullptr) {
        first->takeFocus();
    }
}

} // namespace kit

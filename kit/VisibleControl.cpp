#include "kit/VisibleControl.h"

#include "forms/controls/Paint.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/IntrinsicControl.h"
#include "kit/OffscreenSurface.h"
#include "platform/gdi/Screen.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <cmath>
#include <vector>

namespace kit {

using container::Variant;

VisibleControl::VisibleControl(StockDefaults defaults, Surface surface)
    : defaults_(std::move(defaults)), surface_(surface), foreColor_(defaults_.foreColor),
      backColor_(defaults_.backColor), font_(defaults_.font) {}

VisibleControl::~VisibleControl() = default;

// Stock properties.

void VisibleControl::setForeColor(uint32_t v) {
    foreColor_ = v;
    changed("ForeColor");
}

void VisibleControl::setBackColor(uint32_t v) {
    backColor_ = v;
    changed("BackColor");
}

void VisibleControl::setEnabled(bool v) {
    enabled_ = v;
    if (win::HWND w = window()) {
        win::EnableWindow(w, v ? 1 : 0);
    }
    changed("Enabled");
}

void VisibleControl::setFont(const forms::FontSpec& f) {
    if (!(f.size > 0 && f.size <= 2048) || f.name.empty()) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    font_ = f;
    changed("Font");
}

void VisibleControl::initProperties() {
    foreColor_ = defaults_.foreColor;
    backColor_ = defaults_.backColor;
    enabled_ = true;
    font_ = defaults_.font;
}

namespace {

// A saved value that does not convert leaves the default in place.
template <class Convert>
auto savedOr(const container::PropertyBag& bag, std::string_view name, Variant fallback,
             Convert convert) {
    try {
        return convert(bag.read(name, fallback));
    } catch (const win::RuntimeError&) {
        return convert(fallback);
    }
}

} // namespace

void VisibleControl::readProperties(const container::PropertyBag& bag) {
    const StockDefaults& d = defaults_;
    auto toColour = [](const Variant& v) { return uint32_t(v.toLong()); };
    auto toBool = [](const Variant& v) { return v.toBool(); };
    foreColor_ = savedOr(bag, "ForeColor", Variant(int32_t(d.foreColor)), toColour);
    backColor_ = savedOr(bag, "BackColor", Variant(int32_t(d.backColor)), toColour);
    enabled_ = savedOr(bag, "Enabled", Variant(true), toBool);
    forms::FontSpec f;
    f.name = savedOr(bag, "FontName", Variant(d.font.name),
                     [](const Variant& v) { return v.toString(); });
    f.size = savedOr(bag, "FontSize", Variant(float(d.font.size)),
                     [](const Variant& v) { return v.toDouble(); });
    f.bold = savedOr(bag, "FontBold", Variant(d.font.bold), toBool);
    f.italic = savedOr(bag, "FontItalic", Variant(d.font.italic), toBool);
    f.underline = savedOr(bag, "FontUnderline", Variant(d.font.underline), toBool);
    f.strikethrough = savedOr(bag, "FontStrikethru", Variant(d.font.strikethrough), toBool);
    if (f.size > 0 && f.size <= 2048 && !f.name.empty()) {
        font_ = f;
    } else {
        font_ = d.font;
    }
}

void VisibleControl::writeProperties(container::PropertyBag& bag) const {
    const StockDefaults& d = defaults_;
    bag.write("ForeColor", Variant(int32_t(foreColor_)), Variant(int32_t(d.foreColor)));
    bag.write("BackColor", Variant(int32_t(backColor_)), Variant(int32_t(d.backColor)));
    bag.write("Enabled", Variant(enabled_), Variant(true));
    bag.write("FontName", Variant(font_.name), Variant(d.font.name));
    bag.write("FontSize", Variant(float(font_.size)), Variant(float(d.font.size)));
    bag.write("FontBold", Variant(font_.bold), Variant(d.font.bold));
    bag.write("FontItalic", Variant(font_.italic), Variant(d.font.italic));
    bag.write("FontUnderline", Variant(font_.underline), Variant(d.font.underline));
    bag.write("FontStrikethru", Variant(font_.strikethrough), Variant(d.font.strikethrough));
}

// Size.

win::SIZE VisibleControl::pixelSize() const {
    return {twipsToPixelsX(width()), twipsToPixelsY(height())};
}

int VisibleControl::scaled(int pixelsAt96) {
    int n = static_cast<int>(std::lround(pixelsAt96 * win::displayScale()));
    return pixelsAt96 > 0 && n < 1 ? 1 : n;
}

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

forms::ComponentSite* VisibleControl::formSite() const {
    return dynamic_cast<forms::ComponentSite*>(site());
}

win::HWND VisibleControl::window() const {
    forms::ComponentSite* s = formSite();
    return s != nullptr && surface_ == Surface::Window ? s->hwnd() : win::HWND{};
}

// Lifecycle.

void VisibleControl::show() {
    hookWindow();
    onShow();
}

void VisibleControl::ambientChanged(std::string_view name) {
    if (container::equalsNoCase(name, container::AMBIENT_USERMODE)) {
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

void VisibleControl::changed(std::string_view property) {
    propertyChanged(property);
    repaint();
}

void VisibleControl::fireDeclared(std::string_view event, std::span<Variant> args) {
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
    OffscreenSurface buffer(dc, w, h);
    if (buffer) {
        draw(buffer.dc(), client);
        paintHeldControls(buffer.dc());
        buffer.copyTo(dc, bounds.left, bounds.top);
        return;
    }
    // No off-screen surface: draw in place.
    int saved = win::SaveDC(dc);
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
    return enabled_ ? forms::controls::accessKeyOf(accessCaption()) : 0;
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
        if (c->containerSite() == s && c->canFocus() &&
            (first == nullptr || c->tabIndex() < first->tabIndex())) {
            first = c.get();
        }
    }
    if (first != nullptr) {
        first->takeFocus();
    }
}

} // namespace kit

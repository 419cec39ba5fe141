// A form's controls: adding them, finding them, the program's handlers, focus and Tab order, and
// the keys the form takes before the focused control (Tab, Enter, Escape).

#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/ControlsCollection.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/IntrinsicControl.h"
#include "forms/runtime/WindowClasses.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>

namespace forms {

using container::Variant;

namespace {

// Folds names for comparison. The cast matters because std::tolower is undefined for a negative
// char, which a byte above 127 can be.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// A control's late-bound Boolean flag ("Default", "Cancel"); false when it has none.
bool flagOf(const container::ObjectRef& object, std::string_view name) {
    if (!object || object->typeInfo().member(name) == nullptr) {
        return false;
    }
    // A getter or conversion that fails counts as False, so one failing control does not stop the
    // search for a button.
    try {
        return object->get(name).toBool();
    } catch (const win::RuntimeError&) {
        return false;
    }
}

} // namespace

void Form::addControl(std::shared_ptr<IntrinsicControl> control, IntrinsicControl* container) {
    place(std::move(control), container, nullptr);
}

void Form::addControl(std::shared_ptr<IntrinsicControl> control, ComponentSite& holder) {
    place(std::move(control), nullptr, &holder);
}

// Both addControl overloads end here, with at most one of container and holder set. The control
// needs its final name and index beforehand: connectEvents copies them, so a later rename does not
// reach its event delivery.
void Form::place(std::shared_ptr<IntrinsicControl> control, IntrinsicControl* container,
                 ComponentSite* holder) {
    IntrinsicControl& c = *control;
    intrinsics_.push_back(std::move(control));
    order_.push_back(c.shared_from_this());
    c.attach(*this, container, holder);
    connectEvents(c.shared_from_this(), c.name(), c.index());
}

ComponentSite& Form::addComponent(std::unique_ptr<ComponentSite> site) {
    // The list holds pointers, so the returned reference survives later additions. The site joins
    // the Controls order only in componentCreated.
    components_.push_back(std::move(site));
    return *components_.back();
}

void Form::componentCreated(ComponentSite& site) {
    order_.push_back(site.extender());
    connectEvents(site.object(), site.name(), site.index());
}

void Form::removeComponent(ComponentSite& site) {
    // Fetched before the second erasure destroys the site, after which the caller's reference is
    // dead. A null extender leaves order_ untouched.
    container::ObjectRef extender = site.extender();
    std::erase_if(order_, [&](const container::ObjectRef& o) { return extender && o == extender; });
    std::erase_if(components_, [&](const auto& s) { return s.get() == &site; });
}

std::vector<container::ObjectRef> Form::controlObjects() const {
    return order_;
}

std::shared_ptr<ControlsCollection> Form::controls() {
    if (!controls_) {
        std::weak_ptr<container::Dispatch> self = weak_from_this();
        // The callback reads order_ when it is called, so controls added later are included. It
        // holds the form weakly: a strong reference would form a cycle through controls_. Once the
        // form is gone the list is empty.
        controls_ = std::make_shared<ControlsCollection>([self]() {
            auto form = std::static_pointer_cast<Form>(self.lock());
            return form ? form->controlObjects() : std::vector<container::ObjectRef>{};
        });
    }
    return controls_;
}

IntrinsicControl* Form::intrinsic(std::string_view name, int32_t index) const {
    for (const auto& c : intrinsics_) {
        if (container::equalsNoCase(c->name(), name) && c->index() == index) {
            return c.get();
        }
    }
    return nullptr;
}

ComponentSite* Form::component(std::string_view name, int32_t index) const {
    for (const auto& s : components_) {
        if (container::equalsNoCase(s->name(), name) && s->index() == index) {
            return s.get();
        }
    }
    return nullptr;
}

// An intrinsic control wins over a component of the same name and index. The index must match
// exactly: -1 finds only a control whose index is -1, unlike in handler matching.
container::ObjectRef Form::control(std::string_view name, int32_t index) const {
    if (IntrinsicControl* c = intrinsic(name, index)) {
        return c->shared_from_this();
    }
    if (ComponentSite* s = component(name, index)) {
        return s->extender();
    }
    return nullptr;
}

void Form::on(std::string_view control, std::string_view event, EventHandler handler) {
    on(control, -1, event, std::move(handler));
}

void Form::on(std::string_view control, int32_t index, std::string_view event,
              EventHandler handler) {
    handlers_.push_back({lower(control), index, lower(event), std::move(handler)});
}

void Form::connectEvents(const container::ObjectRef& object, std::string name, int32_t index) {
    if (!object) {
        return;
    }
    // A control the program still holds may outlive its form: its events then go nowhere.
    std::weak_ptr<container::Dispatch> source = object;
    // Both references are weak: a strong source would let the object's own connection keep it
    // alive, and a strong self would let a control keep its form alive. weak_from_this is empty
    // until a shared_ptr owns the form, so controls cannot be connected from its constructor.
    std::weak_ptr<container::Dispatch> self = weak_from_this();
    object->connect(
        [self, name, index, source](const container::EventInfo& e, std::span<Variant> args) {
            if (auto form = std::static_pointer_cast<Form>(self.lock())) {
                form->dispatchEvent(name, index, e.name, args, source.lock());
            }
        });
}

void Form::dispatchEvent(std::string_view control, int32_t index, std::string_view event,
                         std::span<Variant> args, const container::ObjectRef& source) {
    std::string c = lower(control), e = lower(event);
    bool own = c == lower(name_);
    // Handlers may add handlers: walk a copy.
    std::vector<HandlerKey> matching;
    for (const HandlerKey& h : handlers_) {
        bool sameControl = h.control == c || (own && h.control == "form");
        // For a Click from Command1 with index 2, handlers registered with index 2 or -1 run, in
        // order of registration, and one with index 1 does not.
        if (sameControl && h.event == e && (h.index == -1 || h.index == index)) {
            matching.push_back(h);
        }
    }
    for (HandlerKey& h : matching) {
        EventArgs ea{std::string(control), index, std::string(event), args, source};
        h.handler(ea);
    }
}

IntrinsicControl* Form::focusedControl() const {
    win::HWND f = win::GetFocus();
    for (const auto& c : intrinsics_) {
        // A control without a window is skipped, or its null handle would equal the null that
        // GetFocus gives when there is no focus window.
        if (c->hwnd() && c->hwnd() == f) {
            return c.get();
        }
    }
    // With the focus in a component or outside the form, this is the remembered control, not the
    // one with the focus.
    return focus_;
}

void Form::focusControl(IntrinsicControl* control) {
    if (control == nullptr || !control->hwnd()) {
        return;
    }
    // Set before SetFocus, which sends the focus messages before it returns, so code run by them
    // already finds the new control here.
    focus_ = control;
    win::SetFocus(control->hwnd());
}

namespace {

// A place in the Tab order: an intrinsic control or a component that takes the focus.
struct TabStopEntry {
    int16_t tabIndex;
    IntrinsicControl* control;
    win::HWND window;
};

bool componentCanFocus(const ComponentSite& site) {
    return site.takesFocus() && site.shown() && win::IsWindowVisible(site.hwnd()) &&
           win::IsWindowEnabled(site.hwnd());
}

} // namespace

void Form::focusNext(bool backwards) {
    std::vector<TabStopEntry> stops;
    IntrinsicControl* focused = focusedControl();
    const win::HWND focusWindow = win::GetFocus();
    bool componentFocused = false;
    for (const auto& site : components_) {
        const bool has = site->hwnd() &&
                         (site->hwnd() == focusWindow || win::IsChild(site->hwnd(), focusWindow));
        // A focused component is listed even when it is no tab stop, so that the search below can
        // start from its place.
        if (componentCanFocus(*site) && (has || site->tabStop())) {
            stops.push_back({site->tabIndex(), nullptr, site->hwnd()});
        }
        componentFocused = componentFocused || (has && site->takesFocus());
    }
    for (const auto& c : intrinsics_) {
        if (c->canFocus() && (c.get() == focused || c->takesTabStop())) {
            stops.push_back({c->tabIndex(), c.get(), c->hwnd()});
        }
    }
    if (stops.empty()) {
        return;
    }
    // Stable, so equal TabIndex values keep the order of gathering: components first, then
    // intrinsic controls, each in load order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.tabIndex < b.tabIndex; });
    // When a component has the focus, focusedControl may name a control that had it earlier, so
    // the windows decide instead.
    auto at = std::find_if(stops.begin(), stops.end(), [&](const TabStopEntry& s) {
        return componentFocused ? s.window == focusWindow ||
                                      (s.control == nullptr && win::IsChild(s.window, focusWindow))
                                : s.control != nullptr && s.control == focused;
    });
    size_t n = stops.size();
    size_t next = 0;
    if (at != stops.end()) {
        size_t i = static_cast<size_t>(at - stops.begin());
        // With three stops, forwards from 2 gives (2 + 1) % 3 = 0, and backwards from 0 gives (0 +
        // 3 - 1) % 3 = 2; adding n first keeps the unsigned value from wrapping below zero.
        // Without a current stop, Tab takes the first and Shift+Tab the last.
        next = backwards ? (i + n - 1) % n : (i + 1) % n;
    } else if (backwards) {
        next = n - 1;
    }
    if (stops[next].control != nullptr) {
        focusControl(stops[next].control);
    } else {
        win::SetFocus(stops[next].window);
    }
}

// The first match in load order wins, passing over hidden and disabled controls. Components are
// not searched.
container::ObjectRef Form::defaultButton() const {
    for (const auto& c : intrinsics_) {
        if (c->visible() && c->enabled() && flagOf(c->shared_from_this(), "Default")) {
            return c->shared_from_this();
        }
    }
    return nullptr;
}

container::ObjectRef Form::cancelButton() const {
    for (const auto& c : intrinsics_) {
        if (c->visible() && c->enabled() && flagOf(c->shared_from_this(), "Cancel")) {
            return c->shared_from_this();
        }
    }
    return nullptr;
}

bool Form::preTranslateKey(win::UINT vk) {
    if (menuShortcut(vk, shiftState())) {
        return true;
    }
    if (vk == static_cast<win::UINT>(win::VK_TAB)) {
        focusNext((win::GetKeyState(win::VK_SHIFT) & 0x8000) != 0);
        return true;
    }
    container::ObjectRef target;
    if (vk == static_cast<win::UINT>(win::VK_RETURN)) {
        // A focused button takes Enter itself, as if it were the default one.
        IntrinsicControl* f = focusedControl();
        bool focusedIsButton = f && f->typeInfo().member("Default") != nullptr;
        target = focusedIsButton ? f->shared_from_this() : defaultButton();
    } else if (vk == static_cast<win::UINT>(win::VK_ESCAPE)) {
        target = cancelButton();
    }
    if (!target) {
        return false;
    }
    // The cast holds because each path above takes target from an IntrinsicControl; a search that
    // also returned component extenders would break it.
    static_cast<IntrinsicControl&>(*target).performClick();
    return true;
}

} // namespace forms

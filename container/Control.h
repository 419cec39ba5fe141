#pragma once
// The base of every control: late binding plus the lifecycle notifications a container delivers,
// in this order: initialize; initProperties (new instance) or readProperties (saved instance);
// resize, show, paint, ambientChanged and input while it lives; writeProperties when the form is
// saved; terminate.

#include "container/Dispatch.h"
#include "container/PropertyBag.h"
#include "container/Site.h"
#include "platform/kernel/Handles.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace container {

class PropertyPage;

// The container's own pages a control asks for, shown after the control's pages.
enum class StandardPage : uint8_t { Font, Color, Picture };

class Control : public Dispatch {
public:
    ~Control() override;

    virtual void initialize() {}
    virtual void initProperties() {}
    virtual void readProperties(const PropertyBag& bag) { (void)bag; }
    virtual void writeProperties(PropertyBag& bag) const { (void)bag; }
    virtual void resize() {}
    virtual void show() {}
    virtual void paint(win::HDC dc, const win::RECT& bounds) {
        (void)dc;
        (void)bounds;
    }
    virtual void ambientChanged(std::string_view name) { (void)name; }
    virtual void terminate() {}
    // A control that takes the keyboard focus has a place in its form's Tab order.
    virtual bool takesFocus() const { return false; }

    // The property pages the control shows at design time, in tab order.
    virtual std::vector<std::shared_ptr<PropertyPage>> propertyPages() { return {}; }
    virtual std::vector<StandardPage> standardPages() const { return {}; }

    void setSite(ControlSite* site) { site_ = site; }
    ControlSite* site() const { return site_; }
    // The ambient UserMode: True without a site.
    bool userMode() const { return site_ == nullptr || site_->userMode(); }
    // Lets the host's message loop run (long operations call this at fixed points).
    void doEvents() const;

    // Size in twips, as the container last set it (or the control itself).
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    void setExtentFromContainer(int32_t widthTwips, int32_t heightTwips);

    // Tells the container that a property changed after an accepted write. A control that
    // tracks its own modified state overrides it and calls this one.
    virtual void propertyChanged(std::string_view name);

    // Saved values the control could not take while reading its properties, by persisted name:
    // written back unchanged at save unless the property was set since (see ComponentClass).
    void keepRefusedValue(std::string_view name, Variant saved);
    void forgetRefusedValue(std::string_view name);
    const Variant* refusedValue(std::string_view name) const;
    void clearRefusedValues() { refused_.clear(); }
    // Tells the site that a saved value was not taken.
    void reportLoadWarning(const LoadWarning& warning);

protected:
    // Sets the control's own size and tells the container.
    void setExtent(int32_t widthTwips, int32_t heightTwips);
    // For controls of one fixed size: call from resize(). Sets that size again, once, even when
    // the container answers the new extent with another resize.
    void keepFixedExtent(int32_t widthTwips, int32_t heightTwips);
    void invalidate();

private:
    ControlSite* site_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool fixingExtent_ = false;
    std::vector<std::pair<std::string, Variant>> refused_;
};

// Holds an object alive while a call into it runs code that may drop the host's last reference
// (event handlers, dialogs, message loops). Made on the stack at the top of such a call.
class KeepAlive {
public:
    explicit KeepAlive(Dispatch& object) : self_(object.weak_from_this().lock()) {}

private:
    ObjectRef self_;
};

} // namespace container

/*
 * Takes a control through its lifetime calls: start runs from the constructor, and terminate from
 * the destructor. An object that is not a Control is still held but gets none of these calls.
 */
#include "container/Host.h"

#include "container/ClassRegistry.h"

namespace container {

HostedControl::HostedControl(std::string_view progId, bool userMode, const PropertyBag* saved)
    : HostedControl(createObject(progId), userMode, saved) {}

HostedControl::HostedControl(ObjectRef object, bool userMode, const PropertyBag* saved)
    : site_(userMode), object_(std::move(object)) {
    control_ = dynamic_cast<Control*>(object_.get());
    start(saved);
}

void HostedControl::start(const PropertyBag* saved) {
    if (control_ == nullptr) {
        return;
    }
    // The site goes in first, so the control can already ask for ambients while it initializes.
    control_->setSite(&site_);
    control_->initialize();
    if (saved != nullptr) {
        control_->readProperties(*saved);
    } else {
        control_->initProperties();
    }
    control_->resize();
}

HostedControl::~HostedControl() {
    if (control_ != nullptr) {
        control_->terminate();
        // References held elsewhere can outlive site_, so the control must not keep its pointer.
        control_->setSite(nullptr);
    }
}

PropertyBag HostedControl::save() const {
    PropertyBag bag;
    if (control_ != nullptr) {
        control_->writeProperties(bag);
    }
    return bag;
}

} // namespace container

#pragma once
// A control hosted for its whole life by a program that is not a form: the command-line hosts
// and tests. Construction creates the control by programmatic identifier and delivers
// initialize and then initProperties (new) or readProperties (saved); destruction delivers
// terminate.

#include "container/Control.h"
#include "container/PropertyBag.h"
#include "container/Site.h"

#include <memory>
#include <string_view>

namespace container {

class HostedControl {
public:
    HostedControl(std::string_view progId, bool userMode = true,
                  const PropertyBag* saved = nullptr);
    // Hosts an object already created.
    HostedControl(ObjectRef object, bool userMode = true, const PropertyBag* saved = nullptr);
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;
    ~HostedControl();

    const ObjectRef& object() const { return object_; }
    // The object as a control; nullptr for plain automation objects.
    Control* control() const { return control_; }
    SimpleSite& site() { return site_; }

    // Asks the control to write its properties, as a form does when it is saved.
    PropertyBag save() const;

private:
    void start(const PropertyBag* saved);

    SimpleSite site_;
    ObjectRef object_;
    Control* control_ = nullptr;
};

} // namespace container

/*
 * Answers ambient queries and passes doEvents on to the platform. SimpleSite supplies its own
 * UserMode and leaves other names to ControlSite.
 */
#include "container/Site.h"

#include "container/TypeInfo.h"
#include "platform/kernel/MessageYield.h"

namespace container {

Variant ControlSite::ambient(std::string_view name) const {
    if (equalsNoCase(name, kAmbientUserMode)) {
        return Variant(true);
    }
    return {};
}

bool ControlSite::userMode() const {
    Variant v = ambient(kAmbientUserMode);
    // A site that answers Empty counts as being at run time.
    return v.isEmpty() || v.toBool();
}

void ControlSite::doEvents() {
    win::DoEvents();
}

Variant SimpleSite::ambient(std::string_view name) const {
    if (equalsNoCase(name, kAmbientUserMode)) {
        return Variant(userMode_);
    }
    return ControlSite::ambient(name);
}

} // namespace container

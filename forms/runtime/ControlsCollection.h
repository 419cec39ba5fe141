#pragma once
// A form's Controls collection: Count, and Item (the default member) by 0-based position or by
// name without regard to case. It reads the form's list when asked, so it stays current as
// controls are added and removed.

#include "container/DispatchTable.h"

#include <functional>
#include <vector>

namespace forms {

class ControlsCollection : public container::DispatchObject<ControlsCollection> {
public:
    using Source = std::function<std::vector<container::ObjectRef>()>;
    explicit ControlsCollection(Source source) : source_(std::move(source)) {}
    static const container::DispatchTableBase& table();

    int32_t count() const;
    // Raises 9 for a position or name that is not there.
    container::ObjectRef item(const container::Variant& key) const;

private:
    Source source_;
};

} // namespace forms

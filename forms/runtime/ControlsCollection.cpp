/*
 * Publishes a form's controls to late-bound callers through a shared dispatch table. Count and
 * Item call the source function afresh, so a position means something only until the list next
 * changes.
 */
#include "forms/runtime/ControlsCollection.h"

#include "platform/kernel/RuntimeError.h"

namespace forms {

using container::Variant;
using container::VarType;

const container::DispatchTableBase& ControlsCollection::table() {
    static const auto t =
        container::DispatchTable<ControlsCollection>("Controls", "_Controls", "A form's controls")
            .property({"Count", 1, VarType::Long, "How many controls the form holds"},
                      [](ControlsCollection& c) { return Variant(c.count()); })
            .indexedProperty(
                {"Item",
                 container::DISPID_VALUE,
                 VarType::Object,
                 "A control by 0-based position or by name",
                 {{"Index", VarType::Variant}}},
                [](ControlsCollection& c, std::span<Variant> i) { return Variant(c.item(i[0])); });
    return t;
}

int32_t ControlsCollection::count() const {
    return static_cast<int32_t>(source_().size());
}

// The key's type picks the lookup. A string is taken as a name even when it holds digits, so "2"
// looks for a control named 2, not the third one.
container::ObjectRef ControlsCollection::item(const Variant& key) const {
    std::vector<container::ObjectRef> all = source_();
    if (key.type() == VarType::String) {
        std::string name = key.toString();
        for (const container::ObjectRef& o : all) {
            // When several controls share a name, the first in the source's order is returned.
            if (container::equalsNoCase(o->get("Name").toString(), name)) {
                return o;
            }
        }
        throw win::RuntimeError(win::err::SubscriptOutOfRange);
    }
    int32_t i = key.toLong();
    // With three controls, 0 to 2 are valid, and -1 or 3 raises.
    if (i < 0 || static_cast<size_t>(i) >= all.size()) {
        throw win::RuntimeError(win::err::SubscriptOutOfRange);
    }
    return all[static_cast<size_t>(i)];
}

} // namespace forms

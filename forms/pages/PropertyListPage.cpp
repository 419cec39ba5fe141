/*
 * Manages a list of property names, the one being shown and the set of edited ones for pages that
 * supply propertiesOf, read, show and write. A new selection reads every listed value at once, so
 * moving through the list later only shows held values and loses no edits. Applying writes the
 * edited properties in list order.
 */
#include "forms/pages/PropertyListPage.h"

#include "container/Dispatch.h"

namespace forms::pages {

using container::FieldKind;
using container::PageField;

PropertyListPage::PropertyListPage() {
    place("lblProperty", FieldKind::Label, "Property Name:", 6, 6, 90, 9);
    place("lstProperty", FieldKind::List, "", 6, 17, 90, 86);
}

PageField& PropertyListPage::place(const char* name, FieldKind kind, const char* caption, int32_t x,
                                   int32_t y, int32_t width, int32_t height) {
    PageField f;
    f.name = name;
    f.kind = kind;
    f.caption = caption;
    f.value = kind == FieldKind::List ? -1 : 0;
    f.x = x;
    f.y = y;
    f.width = width;
    f.height = height;
    return addField(f);
}

// Starts afresh, dropping edits not yet applied. Values are read before the first is shown;
// without an object the list is empty and -1 is chosen.
void PropertyListPage::selectionChanged() {
    const container::ObjectRef object = firstSelected();
    properties_ = object ? propertiesOf(*object) : std::vector<std::string>{};
    dirty_.clear();
    current_.clear();
    PageField& list = field("lstProperty");
    list.items = properties_;
    list.value = properties_.empty() ? -1 : 0;
    if (object) {
        read(*object, properties_);
    }
    if (!properties_.empty()) {
        current_ = properties_.front();
        show(current_);
    }
}

void PropertyListPage::onChosen(PageField& f) {
    if (f.name != "lstProperty") {
        return;
    }
    if (f.value >= 0 && f.value < static_cast<int32_t>(properties_.size())) {
        current_ = properties_[f.value];
        show(current_);
    }
    setChanged(!dirty_.empty());
}

void PropertyListPage::markCurrentChanged() {
    if (!current_.empty()) {
        dirty_.insert(current_);
    }
    setChanged(!dirty_.empty());
}

void PropertyListPage::applyChanges() {
    const container::ObjectRef object = firstSelected();
    if (!object) {
        return;
    }
    for (const std::string& property : properties_) {
        if (dirty_.count(property) != 0) {
            write(*object, property);
            // Erased only after write returns. If the second of three edited properties throws,
            // the first is done and the other two stay marked for the next apply.
            dirty_.erase(property);
        }
    }
}

} // namespace forms::pages

#include "forms/pages/PropertyListPage.h"

#include "container/Dispatch.h"

namespace forms::pages {

using container::FieldKind;
using container::PageField;

PropertyListPage::PropertyListPage() {
    PageField label;
    label.name = "lblProperty";
    label.caption = "Property Name:";
    label.x = 6;
    label.y = 6;
    label.width = 90;
    label.height = 9;
    addField(label);

    PageField list;
    list.name = "lstProperty";
    list.kind = FieldKind::List;
    list.value = -1;
    list.x = 6;
    list.y = 17;
    list.width = 90;
    list.height = 86;
    addField(list);
}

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
            dirty_.erase(property);
        }
    }
}

} // namespace forms::pages

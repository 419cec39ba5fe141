/*
 * Applies user actions to a page's fields. The typeText, click and choose methods find the field
 * by name, test its kind and state, store the new content, mark the page changed and then call the
 * page's hook. An unknown name or a wrong kind throws, while an action the field refuses returns
 * with nothing changed.
 */
#include "container/PropertyPage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace container {

PropertyPage::~PropertyPage() = default;

void PropertyPage::setSelection(std::vector<ObjectRef> objects) {
    // Stored first, because selectionChanged reads the new selection.
    selection_ = std::move(objects);
    selectionChanged();
}

PageField& PropertyPage::field(std::string_view name) {
    // Field names must match exactly, including case.
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [name](const PageField& f) { return f.name == name; });
    if (it == fields_.end()) {
        throw std::out_of_range("property page " + caption() + " has no field " +
                                std::string(name));
    }
    return *it;
}

const PageField& PropertyPage::field(std::string_view name) const {
    return const_cast<PropertyPage*>(this)->field(name);
}

// The reference holds only until the next addField, which may move the fields in memory.
PageField& PropertyPage::addField(PageField f) {
    fields_.push_back(std::move(f));
    return fields_.back();
}

ObjectRef PropertyPage::firstSelected() const {
    return selection_.empty() ? nullptr : selection_.front();
}

void PropertyPage::typeText(std::string_view name, std::string_view text) {
    PageField& f = field(name);
    if (f.kind != FieldKind::Text) {
        throw std::logic_error("field " + f.name + " is not a text box");
    }
    if (!f.enabled || f.locked) {
        return;
    }
    std::string accepted;
    for (char c : text) {
        if (!f.digitsOnly || (c >= '0' && c <= '9')) {
            accepted.push_back(c);
        }
    }
    // The new text replaces the old one. In a digits-only box, "1a2" becomes "12".
    f.text = std::move(accepted);
    changed_ = true;
    onTextChanged(f);
}

void PropertyPage::click(std::string_view name) {
    PageField& f = field(name);
    if (!f.enabled) {
        return;
    }
    if (f.kind == FieldKind::Check) {
        f.value = f.value != 0 ? 0 : 1;
    } else if (f.kind == FieldKind::Radio) {
        // The whole group is cleared before the clicked button is set, so one button stays chosen
        // even when it was chosen already.
        for (auto& other : fields_) {
            if (other.kind == FieldKind::Radio && other.group == f.group) {
                other.value = 0;
            }
        }
        f.value = 1;
    } else if (f.kind != FieldKind::Button) {
        throw std::logic_error("field " + f.name + " cannot be clicked");
    }
    // Set before the hook, so a page can still clear the mark in onClicked.
    changed_ = true;
    onClicked(f);
}

void PropertyPage::choose(std::string_view name, int32_t index) {
    PageField& f = field(name);
    if (f.kind != FieldKind::List) {
        throw std::logic_error("field " + f.name + " is not a list");
    }
    // With three items, -1 to 2 are accepted; another index leaves the choice as it was.
    if (!f.enabled || index < -1 || index >= static_cast<int32_t>(f.items.size())) {
        return;
    }
    f.value = index;
    changed_ = true;
    onChosen(f);
}

} // namespace container

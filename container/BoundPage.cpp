/*
 * Ties page fields to properties of the selected controls through pairs of functions, one that
 * shows a value and one that takes it back. A selection change clears the change flags and fills
 * the fields from the first selected control. Edits, clicks and choices then flag the bindings
 * that use the field, and applying writes values back in the order held in order_. Bindings have
 * to exist before an apply order is set, since that order is stored as indexes into them.
 */
#include "container/BoundPage.h"

#include "container/Dispatch.h"
#include "container/TypeInfo.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace container {

BoundPage::BoundPage(Apply apply, Targets targets) : apply_(apply), targets_(targets) {}

void BoundPage::bind(std::string property, std::vector<std::string> fields, Show show, Take take) {
    // Until setApplyOrder replaces it, the order is that of the bind calls.
    order_.push_back(bindings_.size());
    bindings_.push_back({std::move(property), std::move(fields), std::move(show), std::move(take)});
}

void BoundPage::bindText(const std::string& name, std::string property) {
    bind(
        std::move(property), {name},
        [name](BoundPage& page, const Variant& v) { page.field(name).text = v.toString(); },
        [name](const BoundPage& page) { return Variant(page.field(name).text); });
}

void BoundPage::bindCheck(const std::string& name, std::string property) {
    bind(
        std::move(property), {name},
        [name](BoundPage& page, const Variant& v) { page.field(name).value = v.toBool() ? 1 : 0; },
        [name](const BoundPage& page) {
            return Variant(static_cast<int16_t>(page.field(name).value));
        });
}

void BoundPage::bindInteger(const std::string& name, std::string property, int32_t lo, int32_t hi) {
    bind(
        std::move(property), {name},
        [name](BoundPage& page, const Variant& v) {
            page.field(name).text = std::to_string(v.toLong());
        },
        [name, lo, hi](const BoundPage& page) {
            const std::string& text = page.field(name).text;
            const size_t start = text.find_first_not_of(' ');
            const size_t end = text.find_last_not_of(' ');
            int32_t value = 0;
            bool number = start != std::string::npos;
            if (number) {
                const char* first = text.data() + start;
                const char* last = text.data() + end + 1;
                auto [stop, ec] = std::from_chars(first, last, value);
                // The whole trimmed text has to be the number: " 42 " passes, while "4 2", "+5"
                // and values beyond 32 bits are refused.
                number = ec == std::errc() && stop == last;
            }
            if (!number || value < lo || value > hi) {
                throw win::RuntimeError(win::err::InvalidPropertyValue,
                                        "Please enter an integer between " + std::to_string(lo) +
                                            " and " + std::to_string(hi) + ".");
            }
            return Variant(value);
        });
}

void BoundPage::setApplyOrder(std::initializer_list<std::string_view> properties) {
    std::vector<size_t> order;
    for (std::string_view p : properties) {
        for (size_t i = 0; i < bindings_.size(); ++i) {
            if (equalsNoCase(bindings_[i].property, p)) {
                order.push_back(i);
            }
        }
    }
    // Compares the count of matches with the count of bindings; on a throw the previous order
    // stays in force.
    if (order.size() != bindings_.size()) {
        throw std::logic_error("the apply order of page " + caption() +
                               " does not name every binding");
    }
    order_ = std::move(order);
}

bool BoundPage::bindingChanged(std::string_view property) const {
    return std::any_of(bindings_.begin(), bindings_.end(), [property](const Binding& b) {
        return b.changed && equalsNoCase(b.property, property);
    });
}

void BoundPage::forgetChanges() {
    for (Binding& b : bindings_) {
        b.changed = false;
    }
    setChanged(false);
}

void BoundPage::selectionChanged() {
    forgetChanges();
    const ObjectRef control = firstSelected();
    // With nothing selected the fields keep their old contents and afterFill is not called.
    if (!control) {
        return;
    }
    for (Binding& b : bindings_) {
        b.show(*this, control->get(b.property));
    }
    afterFill();
}

void BoundPage::applyChanges() {
    std::vector<ObjectRef> targets;
    if (targets_ == Targets::EverySelected) {
        targets = selection();
    } else if (ObjectRef first = firstSelected()) {
        targets.push_back(std::move(first));
    }
    for (const ObjectRef& control : targets) {
        if (!control) {
            continue;
        }
        for (size_t i : order_) {
            const Binding& b = bindings_[i];
            // take runs again for each control. If it or let throws, values already written stay,
            // and the change flags survive for another attempt because forgetChanges is not
            // reached.
            if (apply_ == Apply::EveryField || b.changed) {
                control->let(b.property, b.take(*this));
            }
        }
    }
    forgetChanges();
    afterApply();
}

// A field may serve several bindings, and all of them are flagged. Field names must match exactly,
// whereas property names are compared without case.
void BoundPage::markChanged(const PageField& f) {
    for (Binding& b : bindings_) {
        if (std::find(b.fields.begin(), b.fields.end(), f.name) != b.fields.end()) {
            b.changed = true;
        }
    }
}

void BoundPage::onTextChanged(PageField& f) {
    markChanged(f);
}

void BoundPage::onClicked(PageField& f) {
    markChanged(f);
}

void BoundPage::onChosen(PageField& f) {
    markChanged(f);
}

} // namespace container

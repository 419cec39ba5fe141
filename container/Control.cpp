/*
 * Keeps a control's size and its refused saved values, and passes its notifications on to the
 * site. Without a site, notifications are dropped, but sizes are still stored and the message loop
 * is run directly.
 */
#include "container/Control.h"

#include "platform/kernel/MessageYield.h"

namespace container {

Control::~Control() = default;

void Control::doEvents() const {
    if (site_ != nullptr) {
        site_->doEvents();
    } else {
        win::DoEvents();
    }
}

// Only stores the size: the change came from the container, so the site is not told of it.
void Control::setExtentFromContainer(int32_t widthTwips, int32_t heightTwips) {
    width_ = widthTwips;
    height_ = heightTwips;
}

void Control::propertyChanged(std::string_view name) {
    if (site_ != nullptr) {
        site_->propertyChanged(*this, name);
    }
}

void Control::setExtent(int32_t widthTwips, int32_t heightTwips) {
    width_ = widthTwips;
    height_ = heightTwips;
    if (site_ != nullptr) {
        site_->setExtent(*this, widthTwips, heightTwips);
    }
}

void Control::keepFixedExtent(int32_t widthTwips, int32_t heightTwips) {
    if (fixingExtent_) {
        return;
    }
    // If the site answers setExtent with another resize, the nested call returns at the check
    // above instead of recursing.
    fixingExtent_ = true;
    try {
        setExtent(widthTwips, heightTwips);
    } catch (...) {
        // Left set, the flag would turn each later call into a no-op.
        fixingExtent_ = false;
        throw;
    }
    fixingExtent_ = false;
}

void Control::keepRefusedValue(std::string_view name, Variant saved) {
    // Dropping the old entry first keeps one value per name, the latest.
    forgetRefusedValue(name);
    refused_.emplace_back(std::string(name), std::move(saved));
}

void Control::forgetRefusedValue(std::string_view name) {
    std::erase_if(refused_, [name](const auto& entry) { return equalsNoCase(entry.first, name); });
}

const Variant* Control::refusedValue(std::string_view name) const {
    for (const auto& [kept, value] : refused_) {
        if (equalsNoCase(kept, name)) {
            // Points into the list, so it is good only until the list next changes.
            return &value;
        }
    }
    return nullptr;
}

void Control::reportLoadWarning(const LoadWarning& warning) {
    if (site_ != nullptr) {
        site_->loadWarning(*this, warning);
    }
}

void Control::invalidate() {
    if (site_ != nullptr) {
        site_->invalidate(*this);
    }
}

} // namespace container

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

void Control::invalidate() {
    if (site_ != nullptr) {
        site_->invalidate(*this);
    }
}

} // namespace container

#pragma once
// A property page that shows a class's About box: its title and text, one label each.

#include "container/ComponentClass.h"
#include "container/PropertyPage.h"

namespace container {

class AboutPage : public PropertyPage {
public:
    explicit AboutPage(const AboutBox& about);
    std::string caption() const override { return "About"; }
    void selectionChanged() override {}
    void applyChanges() override {}
};

} // namespace container

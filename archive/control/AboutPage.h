#pragma once
// The "About" property page: the control's title and version.

#include "container/PropertyPage.h"

namespace archive {

class AboutPage : public container::PropertyPage {
public:
    AboutPage();
    std::string caption() const override { return "About"; }
    void selectionChanged() override {}
    void applyChanges() override {}
};

} // namespace archive

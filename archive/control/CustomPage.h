#pragma once
// The "Custom" property page: every property of the control in one dialog.

#include "container/PropertyPage.h"

namespace archive {

class CustomPage : public container::PropertyPage {
public:
    CustomPage();
    std::string caption() const override { return "Custom"; }
    int32_t pageWidth() const override { return 290; }
    int32_t pageHeight() const override { return 170; }
    void selectionChanged() override;
    void applyChanges() override;

protected:
    void onClicked(container::PageField& field) override;

private:
    void addTextRow(const char* property, const char* label, int row, bool locked = false);
    void addCheck(const char* property, const char* caption, int row, bool enabled = true);
    // The Extension box follows the "Use Extension" check; after an apply an enabled box is
    // painted white rather than in the window colour.
    void followUseExtension(uint32_t enabledColor);
};

} // namespace archive

#pragma once
// The "Custom" property page: every property of the control in one dialog.

#include "container/BoundPage.h"

namespace archive {

// Every field goes back to the first selected control on apply, changed or not.
class CustomPage : public container::BoundPage {
public:
    CustomPage();
    std::string caption() const override { return "Custom"; }
    int32_t pageWidth() const override { return 290; }
    int32_t pageHeight() const override { return 170; }

protected:
    void onClicked(container::PageField& field) override;
    void afterFill() override;
    void afterApply() override;

private:
    void addTextRow(const char* property, const char* label, int row, bool locked = false);
    void addCheck(const char* property, const char* caption, int row, bool enabled = true);
    // The Extension box follows the "Use Extension" check; after an apply an enabled box is
    // painted white rather than in the window colour.
    void followUseExtension(uint32_t enabledColor);
};

} // namespace archive

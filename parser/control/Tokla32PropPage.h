#pragma once
// The control's "General" page: file name, delimiter and error number boxes, the Case choice and
// the two quote check boxes. Fields are exchanged with the selected controls in the order
// TKFilename, Delim, PairQuotes, NErr, TrimQuotes, Case; applying writes only the properties
// whose fields the user changed, so an untouched file name never reaches a control that has its
// file open.

#include "container/PropertyPage.h"

#include <array>
#include <string>

namespace parser {

class CTokla32PropPage : public container::PropertyPage {
public:
    static constexpr const char* CAPTION = "General";

    CTokla32PropPage();

    std::string caption() const override { return CAPTION; }
    int32_t pageWidth() const override { return 250; }
    int32_t pageHeight() const override { return 110; }

    void selectionChanged() override;
    void applyChanges() override;

private:
    // One bound property: the field that shows it and whether the user changed it.
    enum Binding { FILENAME, DELIM, PAIRQUOTES, NERR, TRIMQUOTES, CASE, BINDINGS };

    void onTextChanged(container::PageField& field) override;
    void onClicked(container::PageField& field) override;
    void markDirty(const std::string& fieldName);
    void load(Binding binding, const container::ObjectRef& control);
    void save(Binding binding, const container::ObjectRef& control) const;
    int32_t chosenCase() const;

    std::array<bool, BINDINGS> dirty_{};
};

} // namespace parser

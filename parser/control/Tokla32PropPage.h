#pragma once
// The control's "General" page: file name, delimiter and error number boxes, the Case choice and
// the two quote check boxes. Fields are exchanged with the selected controls in the order
// TKFilename, Delim, PairQuotes, NErr, TrimQuotes, Case; applying writes only the properties
// whose fields the user changed, so an untouched file name never reaches a control that has its
// file open.

#include "container/BoundPage.h"

#include <string>

namespace parser {

class CTokla32PropPage : public container::BoundPage {
public:
    static constexpr const char* kCaption = "General";

    CTokla32PropPage();

    std::string caption() const override { return kCaption; }
    int32_t pageWidth() const override { return 250; }
    int32_t pageHeight() const override { return 110; }
};

} // namespace parser

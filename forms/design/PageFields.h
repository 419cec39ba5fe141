#pragma once
// What the property pages offer to a script: for every page that the form, the intrinsic
// controls and the registered components show, the names of its fields that can be typed into
// or chosen (text boxes, lists) and clicked (check boxes, option buttons, buttons). Read from
// the pages themselves, so the list cannot fall behind them.

#include <string>
#include <vector>

namespace forms::design {

struct PageFields {
    std::string caption;              // the page's tab
    std::vector<std::string> owners;  // the classes that show it: "Form", "VB.TextBox", ...
    std::vector<std::string> typed;   // text boxes and lists (--field NAME=TEXT)
    std::vector<std::string> clicked; // check boxes, option buttons, buttons (--click NAME)
};

// Pages with the same caption and fields are listed once, with all their owners.
std::vector<PageFields> pageFieldsOfKnownClasses();
// The list as `designer --help` prints it.
std::string describePageFields(const std::vector<PageFields>& pages);

} // namespace forms::design

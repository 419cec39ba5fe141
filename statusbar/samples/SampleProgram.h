#pragma once
// The program behind the status bar's sample form (statusbar.form): menu help in the status
// bar through MenuSelect, the percent bar run from 0 to 100 by the Run button, and the View
// menu's switches.

#include <string>

namespace forms {
class Form;
}

namespace statusbar::sample {

// Connects the handlers to a loaded sample form.
void connect(forms::Form& form);
// The help of the menu entry a MenuSelect names: its Tag; "Ready" when the menu closed.
std::string menuHelp(const forms::Form& form, int menuIndex, int item);

} // namespace statusbar::sample

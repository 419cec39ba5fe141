#pragma once
// The status bar's three property pages (each 250 by 110 dialog units). A number outside a
// box's range is refused with the standard range message when the page applies.
//
//   Date/Time   Show Date, Show Time, Show Long Date, Refresh Interval (ms) 1 to 1000
//   Indicators  Show Pct Complete with the percent (0 to 100), the Num, CAPS and INS panes with
//               their texts, Enhanced Message Area, Message, Caption 1 to Caption 5
//   Customize   Bevel Width 3 to 999, Control Height 23 to 999, Use Windows Colors

#include "container/BoundPage.h"

#include <string>

namespace statusbar {

class DateTimePage : public container::BoundPage {
public:
    static constexpr const char* kProgId = "TALLYBAR.TallybarPropPage.1";
    DateTimePage();
    std::string caption() const override { return "Date/Time"; }
};

class IndicatorsPage : public container::BoundPage {
public:
    static constexpr const char* kProgId = "TALLYBAR.TallybarPropPage.2";
    IndicatorsPage();
    std::string caption() const override { return "Indicators"; }
};

class CustomizePage : public container::BoundPage {
public:
    static constexpr const char* kProgId = "TALLYBAR.TallybarPropPage.3";
    CustomizePage();
    std::string caption() const override { return "Customize"; }
};

} // namespace statusbar

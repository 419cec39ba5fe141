/*
 * Builds the status bar's property pages: each constructor first lays out its boxes through the
 * small field builders, then ties boxes to control properties by name. The string given to
 * addField and the one given to the bind call must be the same, since nothing else here links a
 * box to its property. The constructors touch no control; values move later, when a page is filled
 * from its selection and applied, which BoundPage does under the ChangedFields and EverySelected
 * choices.
 */
#include "statusbar/control/TallybarPages.h"

namespace statusbar {

using container::FieldKind;
using container::PageField;

namespace {

// A text box keeps the PageField's own back colour; the other kinds get the button face so that
// they blend into the page.
PageField placed(const std::string& name, FieldKind kind, const std::string& caption, int32_t x,
                 int32_t y, int32_t width, int32_t height) {
    PageField f;
    f.name = name;
    f.kind = kind;
    f.caption = caption;
    f.x = x;
    f.y = y;
    f.width = width;
    f.height = height;
    if (kind != FieldKind::Text) {
        f.backColor = container::kOleColorButtonFace;
    }
    return f;
}

PageField check(const std::string& name, const std::string& caption, int32_t x, int32_t y,
                int32_t width) {
    return placed(name, FieldKind::Check, caption, x, y, width, 10);
}

// Drops the label 2 units so that its 8 units sit centred beside a 12 unit box of the same y: for
// y 64 the label spans 66 to 74 and the box 64 to 76.
PageField label(const std::string& name, const std::string& caption, int32_t x, int32_t y,
                int32_t width) {
    return placed(name, FieldKind::Label, caption, x, y + 2, width, 8);
}

PageField edit(const std::string& name, int32_t x, int32_t y, int32_t width,
               bool digitsOnly = false) {
    PageField f = placed(name, FieldKind::Text, "", x, y, width, 12);
    f.digitsOnly = digitsOnly;
    return f;
}

} // namespace

DateTimePage::DateTimePage() : BoundPage(Apply::ChangedFields, Targets::EverySelected) {
    addField(check("chkShowDate", "Show Date", 10, 10, 90));
    addField(check("chkShowTime", "Show Time", 10, 26, 90));
    addField(check("chkShowLongDate", "Show Long Date", 10, 42, 90));
    addField(label("lblInterval", "Refresh Interval (ms)", 10, 64, 80));
    addField(edit("txtInterval", 94, 64, 40, true));
    bindCheck("chkShowDate", "ShowDate");
    bindCheck("chkShowTime", "ShowTime");
    bindCheck("chkShowLongDate", "ShowLongDate");
    // The page refuses a number outside the range, whereas a direct write of TimerInterval out of
    // range ends up as 100.
    bindInteger("txtInterval", "TimerInterval", 1, 1000);
}

IndicatorsPage::IndicatorsPage() : BoundPage(Apply::ChangedFields, Targets::EverySelected) {
    // Left column: each pane's check box with its text under it.
    addField(check("chkShowPercent", "Show Pct Complete", 7, 4, 78));
    addField(edit("txtFloodPercent", 17, 15, 30, true));
    addField(check("chkShowNum", "Show Num Text", 7, 30, 78));
    addField(edit("txtNumText", 17, 41, 60));
    addField(check("chkShowCaps", "Show CAPS Text", 7, 56, 78));
    addField(edit("txtCapsText", 17, 67, 60));
    addField(check("chkShowInsert", "Show INS Text", 7, 82, 78));
    addField(edit("txtInsertText", 17, 93, 60));
    // Middle: the message area.
    addField(check("chkEnhanced", "Enhanced Message Area", 90, 4, 96));
    addField(label("lblMessage", "Message", 90, 17, 60));
    addField(edit("txtMessage", 90, 28, 92));
    // Right column: the caption panes.
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        // Rows are 20 units apart: caption 1 starts at 2 and caption 5 at 82, whose box then spans
        // 92 to 104 and still fits the page height of 110.
        const int32_t y = 2 + (i - 1) * 20;
        addField(label("lblCaption" + n, "Caption " + n, 190, y, 50));
        addField(edit("txtCaption" + n, 190, y + 10, 54));
    }
    bindCheck("chkShowPercent", "ShowPercent");
    bindInteger("txtFloodPercent", "FloodPercent", 0, 100);
    bindCheck("chkShowNum", "ShowNum");
    bindText("txtNumText", "NumText");
    bindCheck("chkShowCaps", "ShowCaps");
    bindText("txtCapsText", "CapsText");
    bindCheck("chkShowInsert", "ShowInsert");
    bindText("txtInsertText", "InsertText");
    bindCheck("chkEnhanced", "Enhanced");
    bindText("txtMessage", "Message");
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        bindText("txtCaption" + n, "Ind" + n + "Caption");
    }
}

CustomizePage::CustomizePage() : BoundPage(Apply::ChangedFields, Targets::EverySelected) {
    addField(label("lblBevelWidth", "Bevel Width", 10, 12, 60));
    addField(edit("txtBevelWidth", 74, 12, 40, true));
    addField(label("lblControlHeight", "Control Height", 10, 32, 60));
    addField(edit("txtControlHeight", 74, 32, 40, true));
    addField(check("chkUseWindowsColors", "Use Windows Colors", 10, 56, 100));
    // The lower bounds 3 and 23 are also the values a reset control starts with.
    bindInteger("txtBevelWidth", "BevelWidth", 3, 999);
    bindInteger("txtControlHeight", "ControlHeight", 23, 999);
    bindCheck("chkUseWindowsColors", "UseWindowsColors");
}

} // namespace statusbar

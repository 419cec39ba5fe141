/*
 * Lays out a dialog of text rows on the left and check boxes on the right, and binds each input to
 * the control property it shows. The constructor creates the fields and sets the order in which
 * they are applied. After that the hooks for filling, clicking and applying keep the Extension box
 * in step with the "Use Extension" check.
 */
#include "archive/control/CustomPage.h"

#include <string>

namespace archive {

using container::FieldKind;
using container::PageField;

namespace {

// Field names are built from property names, as in "txtExtension". Later lookups build them the
// same way, so the prefix must not change in one place only.
std::string textField(std::string_view property) {
    return "txt" + std::string(property);
}
std::string checkField(std::string_view property) {
    return "chk" + std::string(property);
}

} // namespace

CustomPage::CustomPage() : BoundPage(Apply::EveryField) {
    addTextRow("SourceFile", "Source File:", 0);
    addTextRow("OutPutFile", "Output File:", 1);
    addTextRow("Password", "Password:", 2);
    addTextRow("Extension", "Extension:", 3);
    addTextRow("Destination", "Destination:", 4);
    addTextRow("DecompressedFile", "Decompressed File:", 5);
    addTextRow("Level", "Level:", 6);
    addTextRow("MaxFiles", "MaxFiles:", 7, true);
    addTextRow("Version", "Version:", 8, true);
    addCheck("UseExtension", "Use Extension", 0);
    addCheck("UsingClass", "Using Class", 1);
    addCheck("StopOperation", "Stop Operation", 2);
    addCheck("Compression", "Compression", 3);
    // Disabled for the user: the control sets Protected itself when an entry header holds a
    // password field.
    addCheck("Protected", "Protected", 4, false);
    // UseExtension must come before Extension, because the control stores an empty text for
    // Extension while UseExtension is off.
    setApplyOrder({"Level", "DecompressedFile", "MaxFiles", "Version", "Protected", "UsingClass",
                   "StopOperation", "Destination", "UseExtension", "Extension", "Compression",
                   "Password", "OutPutFile", "SourceFile"});
}

void CustomPage::addTextRow(const char* property, const char* label, int row, bool locked) {
    // Rows are 18 units apart: row 8 starts at 150 and its box ends at 164, inside the page height
    // of 170.
    const int32_t y = 6 + row * 18;
    PageField caption;
    caption.name = "lbl" + std::string(property);
    caption.kind = FieldKind::Label;
    caption.caption = label;
    caption.x = 6;
    // Centres the label, 10 high, on its box, 14 high.
    caption.y = y + 2;
    caption.width = 66;
    caption.height = 10;
    addField(caption);

    PageField box;
    box.name = textField(property);
    box.kind = FieldKind::Text;
    box.locked = locked;
    box.backColor = locked ? container::kOleColorButtonFace : container::kOleColorWindow;
    box.x = 74;
    box.y = y;
    box.width = 120;
    box.height = 14;
    addField(box);
    bindText(box.name, property);
}

void CustomPage::addCheck(const char* property, const char* caption, int row, bool enabled) {
    PageField check;
    check.name = checkField(property);
    check.kind = FieldKind::Check;
    check.caption = caption;
    check.enabled = enabled;
    check.x = 204;
    check.y = 6 + row * 18;
    check.width = 80;
    check.height = 12;
    addField(check);
    bindCheck(check.name, property);
}

void CustomPage::afterFill() {
    followUseExtension(container::kOleColorWindow);
}

void CustomPage::onClicked(PageField& clicked) {
    BoundPage::onClicked(clicked);
    if (clicked.name != checkField("UseExtension")) {
        return;
    }
    // Unchecking also empties the box, in line with the control, which keeps no extension while
    // UseExtension is off.
    if (clicked.value == 0) {
        field(textField("Extension")).text.clear();
    }
    followUseExtension(container::kOleColorWindow);
}

// A refused value (a Level out of range) reaches the user as that property's error.
void CustomPage::afterApply() {
    followUseExtension(container::kOleColorWhite);
}

void CustomPage::followUseExtension(uint32_t enabledColor) {
    PageField& box = field(textField("Extension"));
    box.enabled = field(checkField("UseExtension")).value != 0;
    box.backColor = box.enabled ? enabledColor : container::kOleColorButtonFace;
}

} // namespace archive

/*
 * Lets a user edit an object's colour properties through a palette list, a text box and a sample.
 * Colours are read from the object into values_, keyed by property name; a choice or typed text
 * changes the held value and marks the property changed, and write sends it back. showColor keeps
 * the three fields in step, and read has to run before show or write for the held values to be the
 * object's own.
 */
#include "forms/pages/ColorPage.h"

#include "container/Dispatch.h"
#include "forms/pages/StandardPages.h"

#include <cstdio>
#include <cstdlib>

namespace forms::pages {

using container::FieldKind;
using container::PageField;
using container::Variant;

ColorPage::ColorPage() {
    place("lblPalette", FieldKind::Label, "Color Palette:", 104, 6, 80, 9);
    PageField& list = place("lstColor", FieldKind::List, "", 104, 17, 80, 86);
    // Items are added in palette order, so a list index is also a palette index; showColor and
    // onChosen rely on this.
    for (const NamedColor& c : palette()) {
        list.items.emplace_back(c.name);
    }
    PageField& sample = place("lblSample", FieldKind::Label, "", 192, 17, 52, 40);
    sample.backColor = 0;
    sample.ownBackColor = true;
    place("txtColor", FieldKind::Text, "", 192, 62, 52, 12);
}

// Plain colours hold red in the lowest byte, so Red is 0x0000FF and Blue 0xFF0000. System colours
// have the top bit set and a system colour number below it. The table is built once, and the
// returned reference stays valid.
const std::vector<ColorPage::NamedColor>& ColorPage::palette() {
    static const std::vector<NamedColor> colors = {
        {"Black", 0x000000},
        {"Maroon", 0x000080},
        {"Green", 0x008000},
        {"Olive", 0x008080},
        {"Navy", 0x800000},
        {"Purple", 0x800080},
        {"Teal", 0x808000},
        {"Gray", 0x808080},
        {"Silver", 0xC0C0C0},
        {"Red", 0x0000FF},
        {"Lime", 0x00FF00},
        {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000},
        {"Fuchsia", 0xFF00FF},
        {"Aqua", 0xFFFF00},
        {"White", 0xFFFFFF},
        {"Desktop", 0x80000001},
        {"Active Title Bar", 0x80000002},
        {"Menu Bar", 0x80000004},
        {"Window Background", 0x80000005},
        {"Window Frame", 0x80000006},
        {"Menu Text", 0x80000007},
        {"Window Text", 0x80000008},
        {"Active Title Bar Text", 0x80000009},
        {"Application Workspace", 0x8000000C},
        {"Highlight", 0x8000000D},
        {"Highlight Text", 0x8000000E},
        {"Button Face", 0x8000000F},
        {"Button Shadow", 0x80000010},
        {"Disabled Text", 0x80000011},
        {"Button Text", 0x80000012},
        {"Button Highlight", 0x80000014},
        {"ToolTip Text", 0x80000017},
        {"ToolTip", 0x80000018},
    };
    return colors;
}

std::string ColorPage::colorText(uint32_t value) {
    char text[16];
    // The text takes 11 characters, such as "&H000000FF&" for red, and fits the buffer with its
    // terminator.
    std::snprintf(text, sizeof text, "&H%08X&", value);
    return text;
}

std::optional<uint32_t> ColorPage::parseColorText(const std::string& text) {
    std::string digits = text;
    int base = 10;
    // The closing "&" is optional: "&HFF&" and "&HFF" both leave "FF", which gives 255. "&H&"
    // leaves nothing and is refused just below.
    if (digits.size() > 2 && (digits[0] == '&') && (digits[1] == 'H' || digits[1] == 'h')) {
        digits = digits.substr(2);
        if (!digits.empty() && digits.back() == '&') {
            digits.pop_back();
        }
        base = 16;
    }
    // Eight hex digits or ten decimal ones can hold any 32-bit value, the largest being
    // 4294967295.
    if (digits.empty() || digits.size() > (base == 16 ? 8u : 10u)) {
        return std::nullopt;
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(digits.c_str(), &end, base);
    // The range test is still needed for decimals such as 9999999999. It also refuses "-1", which
    // strtoull wraps round to a huge value.
    if (end != digits.c_str() + digits.size() || value > 0xFFFFFFFFull) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

std::vector<std::string> ColorPage::propertiesOf(container::Dispatch& object) const {
    return colorProperties(object);
}

void ColorPage::read(container::Dispatch& object, const std::vector<std::string>& names) {
    // Without this, colours of a previously read object would linger under their names.
    values_.clear();
    for (const std::string& name : names) {
        // The object's value is a signed Long, so a system colour arrives negative: -2147483633 is
        // 0x8000000F. The casts here and in write keep the bits.
        values_[name] = static_cast<uint32_t>(object.get(name).toLong());
    }
}

void ColorPage::show(const std::string& property) {
    showColor(values_[property], true);
}

void ColorPage::write(container::Dispatch& object, const std::string& property) {
    object.let(property, Variant(static_cast<int32_t>(values_[property])));
}

void ColorPage::showColor(uint32_t value, bool updateText) {
    PageField& list = field("lstColor");
    // Stays -1, no selection, when the colour is not in the palette.
    list.value = -1;
    for (size_t i = 0; i < palette().size(); ++i) {
        if (palette()[i].value == value) {
            list.value = static_cast<int32_t>(i);
        }
    }
    field("lblSample").backColor = value;
    // Skipped while the user types; otherwise entering "2" on the way to "255" would at once turn
    // into "&H00000002&".
    if (updateText) {
        field("txtColor").text = colorText(value);
    }
}

void ColorPage::onChosen(PageField& f) {
    if (f.name != "lstColor") {
        PropertyListPage::onChosen(f);
        return;
    }
    // An empty property name would add a stray entry to values_, and a negative value cannot index
    // the palette.
    if (currentProperty().empty() || f.value < 0) {
        return;
    }
    values_[currentProperty()] = palette()[f.value].value;
    showColor(values_[currentProperty()], true);
    markCurrentChanged();
}

void ColorPage::onTextChanged(PageField& f) {
    if (f.name != "txtColor" || currentProperty().empty()) {
        return;
    }
    // Text that is not a colour yet (typing is under way) leaves the held colour alone.
    if (std::optional<uint32_t> value = parseColorText(f.text)) {
        values_[currentProperty()] = *value;
        showColor(*value, false);
    }
    markCurrentChanged();
}

} // namespace forms::pages

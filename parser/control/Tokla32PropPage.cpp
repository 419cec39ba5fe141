/*
 * Builds a fixed form of labels, boxes, check boxes and radio buttons, then ties the input fields
 * to control properties by name. A binding is a pair of functions, one turning a property value
 * into field state and the other turning field state back into a value. Both look fields up by
 * name, so a name must be spelled alike in addField() and in its binding.
 */
#include "parser/control/Tokla32PropPage.h"

#include <charconv>

namespace parser {

using container::FieldKind;
using container::PageField;
using container::Variant;

namespace {

constexpr const char* kCaseGroup = "Case";
// The order is the meaning: a radio's index here is the Case value it shows and writes, and the
// captions in the constructor follow the same order.
constexpr const char* kCaseRadios[] = {"optNoChange", "optUpperCase", "optLowerCase"};

PageField label(const char* name, const char* caption, int32_t y) {
    PageField f;
    f.name = name;
    f.kind = FieldKind::Label;
    f.caption = caption;
    f.backColor = container::kOleColorButtonFace;
    f.x = 7;
    // Centres the label on the text box of its row: with y 25 the box spans 25 to 37 and the label
    // 27 to 35.
    f.y = y + 2;
    f.width = 38;
    f.height = 8;
    return f;
}

PageField textBox(const char* name, int32_t y, int32_t width, bool digitsOnly = false) {
    PageField f;
    f.name = name;
    f.kind = FieldKind::Text;
    f.digitsOnly = digitsOnly;
    f.x = 48;
    f.y = y;
    f.width = width;
    f.height = 12;
    return f;
}

PageField button(const char* name, FieldKind kind, const char* caption, int32_t x, int32_t y,
                 int32_t width) {
    PageField f;
    f.name = name;
    f.kind = kind;
    f.caption = caption;
    f.backColor = container::kOleColorButtonFace;
    f.x = x;
    f.y = y;
    f.width = width;
    f.height = 10;
    return f;
}

// The NErr box holds digits only; an empty box means 0 and a number too large for a long is
// left to the control's conversion, which reports the overflow.
Variant errorNumberOf(const std::string& digits) {
    if (digits.empty()) {
        return Variant(int32_t{0});
    }
    int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: 12x converts without an error but stops at the x, while 2147483648
    // uses up its digits and fails on range.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return Variant(digits);
    }
    return Variant(value);
}

} // namespace

CTokla32PropPage::CTokla32PropPage() : BoundPage(Apply::ChangedFields, Targets::EverySelected) {
    addField(label("lblFilename", "Filename:", 7));
    addField(textBox("txtFilename", 7, 137));
    addField(label("lblDelim", "Delim:", 25));
    addField(textBox("txtDelim", 25, 47));
    addField(label("lblNErr", "NErr:", 43));
    addField(textBox("txtNErr", 43, 47, true));
    PageField group = button("grpCase", FieldKind::Group, "Case", 108, 22, 84);
    // Replaces the height button() gave, so that the frame runs from 22 to 72 and encloses the
    // radios, the last of which ends at 67.
    group.height = 50;
    addField(group);
    const char* captions[] = {"No Change", "Upper Case", "Lower Case"};
    for (int i = 0; i < 3; ++i) {
        PageField radio =
            button(kCaseRadios[i], FieldKind::Radio, captions[i], 115, 33 + 12 * i, 70);
        radio.group = kCaseGroup;
        addField(radio);
    }
    addField(button("chkPairQuotes", FieldKind::Check, "Pair Quotes", 48, 62, 55));
    addField(button("chkTrimQuotes", FieldKind::Check, "Trim Quotes", 48, 76, 55));

    // Exchanged in this order; only what the user changed is written back, so an untouched
    // file name never reaches a control that has its file open.
    bindText("txtFilename", "TKFilename");
    bindText("txtDelim", "Delim");
    // The inner functions copy the name pointer, not the text, so callers must pass strings that
    // outlive the page, as the literals below do.
    auto quotes = [this](const char* name, const char* property) {
        bind(
            property, {name},
            [name](BoundPage& page, const Variant& v) {
                // Only 1 ticks the box; other values, -1 included, show as unticked and would be
                // written back as 0.
                page.field(name).value = v.toLong() == 1 ? 1 : 0;
            },
            [name](const BoundPage& page) {
                return Variant(int32_t{page.field(name).value != 0 ? 1 : 0});
            });
    };
    quotes("chkPairQuotes", "PairQuotes");
    bind(
        "NErr", {"txtNErr"},
        [](BoundPage& page, const Variant& v) {
            page.field("txtNErr").text = std::to_string(v.toLong());
        },
        [](const BoundPage& page) { return errorNumberOf(page.field("txtNErr").text); });
    quotes("chkTrimQuotes", "TrimQuotes");
    bind(
        "Case", {kCaseRadios[0], kCaseRadios[1], kCaseRadios[2]},
        [](BoundPage& page, const Variant& v) {
            const int32_t mode = v.toLong();
            // A mode outside 0 to 2 clears all three radios, which the function below reads back
            // as 0.
            for (int32_t i = 0; i < 3; ++i) {
                page.field(kCaseRadios[i]).value = i == mode ? 1 : 0;
            }
        },
        [](const BoundPage& page) {
            for (int32_t i = 0; i < 3; ++i) {
                if (page.field(kCaseRadios[i]).value != 0) {
                    return Variant(i);
                }
            }
            return Variant(int32_t{0});
        });
}

} // namespace parser

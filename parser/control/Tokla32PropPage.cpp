#include "parser/control/Tokla32PropPage.h"

#include "container/Dispatch.h"
#include "platform/kernel/RuntimeError.h"

#include <charconv>

namespace parser {

using container::FieldKind;
using container::PageField;
using container::Variant;

namespace {

constexpr const char* CASE_GROUP = "Case";
constexpr const char* CASE_RADIOS[] = {"optNoChange", "optUpperCase", "optLowerCase"};
constexpr const char* PROPERTY[] = {"TKFilename", "Delim",      "PairQuotes",
                                    "NErr",       "TrimQuotes", "Case"};

PageField label(const char* name, const char* caption, int32_t y) {
    PageField f;
    f.name = name;
    f.kind = FieldKind::Label;
    f.caption = caption;
    f.backColor = container::OLE_COLOR_BUTTONFACE;
    f.x = 7;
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
    f.backColor = container::OLE_COLOR_BUTTONFACE;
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
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return Variant(digits);
    }
    return Variant(value);
}

} // namespace

CTokla32PropPage::CTokla32PropPage() {
    // Dialog units; labels in a column left of their boxes, the Case group right of the Delim
    // and NErr boxes, the check boxes under the NErr box. Tab order is the order added.
    addField(label("lblFilename", "Filename:", 7));
    addField(textBox("txtFilename", 7, 137));
    addField(label("lblDelim", "Delim:", 25));
    addField(textBox("txtDelim", 25, 47));
    addField(label("lblNErr", "NErr:", 43));
    addField(textBox("txtNErr", 43, 47, true));
    PageField group = button("grpCase", FieldKind::Group, "Case", 108, 22, 84);
    group.height = 50;
    addField(group);
    const char* captions[] = {"No Change", "Upper Case", "Lower Case"};
    for (int i = 0; i < 3; ++i) {
        PageField radio =
            button(CASE_RADIOS[i], FieldKind::Radio, captions[i], 115, 33 + 12 * i, 70);
        radio.group = CASE_GROUP;
        addField(radio);
    }
    addField(button("chkPairQuotes", FieldKind::Check, "Pair Quotes", 48, 62, 55));
    addField(button("chkTrimQuotes", FieldKind::Check, "Trim Quotes", 48, 76, 55));
}

void CTokla32PropPage::markDirty(const std::string& fieldName) {
    static const std::pair<const char*, Binding> bound[] = {{"txtFilename", FILENAME},
                                                            {"txtDelim", DELIM},
                                                            {"txtNErr", NERR},
                                                            {"chkPairQuotes", PAIRQUOTES},
                                                            {"chkTrimQuotes", TRIMQUOTES}};
    for (auto [name, binding] : bound) {
        if (fieldName == name) {
            dirty_[binding] = true;
        }
    }
}

void CTokla32PropPage::onTextChanged(PageField& field) {
    markDirty(field.name);
}

void CTokla32PropPage::onClicked(PageField& field) {
    if (field.kind == FieldKind::Radio && field.group == CASE_GROUP) {
        dirty_[CASE] = true;
    }
    markDirty(field.name);
}

int32_t CTokla32PropPage::chosenCase() const {
    for (int32_t i = 0; i < 3; ++i) {
        if (field(CASE_RADIOS[i]).value != 0) {
            return i;
        }
    }
    return 0;
}

void CTokla32PropPage::load(Binding binding, const container::ObjectRef& control) {
    Variant value = control->get(PROPERTY[binding]);
    switch (binding) {
    case FILENAME:
        field("txtFilename").text = value.toString();
        break;
    case DELIM:
        field("txtDelim").text = value.toString();
        break;
    case NERR:
        field("txtNErr").text = std::to_string(value.toLong());
        break;
    case PAIRQUOTES:
        field("chkPairQuotes").value = value.toLong() == 1 ? 1 : 0;
        break;
    case TRIMQUOTES:
        field("chkTrimQuotes").value = value.toLong() == 1 ? 1 : 0;
        break;
    case CASE: {
        int32_t mode = value.toLong();
        for (int32_t i = 0; i < 3; ++i) {
            field(CASE_RADIOS[i]).value = i == mode ? 1 : 0;
        }
        break;
    }
    case BINDINGS:
        break;
    }
}

void CTokla32PropPage::save(Binding binding, const container::ObjectRef& control) const {
    Variant value;
    switch (binding) {
    case FILENAME:
        value = Variant(field("txtFilename").text);
        break;
    case DELIM:
        value = Variant(field("txtDelim").text);
        break;
    case NERR:
        value = errorNumberOf(field("txtNErr").text);
        break;
    case PAIRQUOTES:
        value = Variant(int32_t{field("chkPairQuotes").value != 0 ? 1 : 0});
        break;
    case TRIMQUOTES:
        value = Variant(int32_t{field("chkTrimQuotes").value != 0 ? 1 : 0});
        break;
    case CASE:
        value = Variant(chosenCase());
        break;
    case BINDINGS:
        return;
    }
    control->let(PROPERTY[binding], std::move(value));
}

void CTokla32PropPage::selectionChanged() {
    dirty_.fill(false);
    setChanged(false);
    container::ObjectRef control = firstSelected();
    if (!control) {
        return;
    }
    for (int b = 0; b < BINDINGS; ++b) {
        load(static_cast<Binding>(b), control);
    }
}

void CTokla32PropPage::applyChanges() {
    for (const container::ObjectRef& control : selection()) {
        if (!control) {
            continue;
        }
        for (int b = 0; b < BINDINGS; ++b) {
            if (dirty_[b]) {
                save(static_cast<Binding>(b), control);
            }
        }
    }
    dirty_.fill(false);
    setChanged(false);
}

} // namespace parser

/*
 * Lets a user edit an object's font as one FontValue: face, size and four effects. The object
 * either has flat members such as FontName or a Font object; read and write detect which and then
 * run the same code over a matching table of member names. Between them the value lives in
 * values_, keyed by property name, where the field handlers change it and mark the property
 * changed. Read has to come before show for the object's own font to appear.
 */
#include "forms/pages/FontPage.h"

#include "container/Dispatch.h"
#include "forms/pages/StandardPages.h"

#include <cstdio>
#include <cstdlib>

namespace forms::pages {

using container::FieldKind;
using container::PageField;
using container::Variant;

namespace {

const std::vector<std::string>& knownFaces() {
    static const std::vector<std::string> faces = {
        "Arial",  "Courier New", "Fixedsys", "MS Sans Serif",   "MS Serif",
        "System", "Tahoma",      "Terminal", "Times New Roman", "Verdana"};
    return faces;
}

// The order bold, italic, underline, strikethrough is shared by these names, the captions, the
// flags arrays and the member tables; a change in one must be made in all.
constexpr const char* kChecks[] = {"chkBold", "chkItalic", "chkUnderline", "chkStrikethrough"};

// The members of the flat form and of a Font object, in the order of FontValue.
constexpr const char* kFlat[] = {"FontName",   "FontSize",      "FontBold",
                                 "FontItalic", "FontUnderline", "FontStrikethru"};
// Both tables hold name and size at 0 and 1 and the effects from 2, so members[2 + i] belongs to
// flag i.
constexpr const char* kObject[] = {"Name", "Size", "Bold", "Italic", "Underline", "Strikethrough"};

std::string sizeText(double size) {
    char text[32];
    // %g drops needless zeros: 12 shows as "12" and 8.25 as "8.25".
    std::snprintf(text, sizeof text, "%g", size);
    return text;
}

} // namespace

FontPage::FontPage() {
    place("lblFont", FieldKind::Label, "Font:", 104, 6, 80, 9);
    PageField& faces = place("lstFont", FieldKind::List, "", 104, 17, 80, 62);
    faces.items = knownFaces();
    place("lblSize", FieldKind::Label, "Size:", 104, 84, 24, 9);
    place("txtSize", FieldKind::Text, "", 130, 82, 30, 12);
    place("lblEffects", FieldKind::Group, "Effects", 190, 6, 56, 66);
    const char* captions[] = {"Bold", "Italic", "Underline", "Strikethrough"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 13 apart, at 18, 31, 44 and 57, so the last ends at 67, inside the group box
        // that ends at 72.
        place(kChecks[i], FieldKind::Check, captions[i], 195, 18 + 13 * i, 50, 10);
    }
}

std::vector<std::string> FontPage::propertiesOf(container::Dispatch& object) const {
    return fontProperties(object);
}

void FontPage::read(container::Dispatch& object, const std::vector<std::string>& names) {
    values_.clear();
    if (names.empty()) {
        return;
    }
    // The presence of FontName alone decides the form; the other flat members are then taken to
    // exist.
    const bool flat = object.typeInfo().member("FontName") != nullptr;
    // Declared outside the branch so that the reference lives as long as the plain pointer source,
    // which is taken from it.
    container::ObjectRef font;
    if (!flat) {
        font = object.get("Font").toObject();
    }
    container::Dispatch* source = flat ? &object : font.get();
    // With no Font object nothing is stored, and show then displays a default FontValue of size
    // 8.25 with no face selected.
    if (source == nullptr) {
        return;
    }
    const char* const* members = flat ? kFlat : kObject;
    FontValue v;
    v.name = source->get(members[0]).toString();
    v.size = source->get(members[1]).toDouble();
    bool* flags[] = {&v.bold, &v.italic, &v.underline, &v.strikethrough};
    for (int i = 0; i < 4; ++i) {
        *flags[i] = source->get(members[2 + i]).toBool();
    }
    values_[names.front()] = v;
}

void FontPage::show(const std::string& property) {
    const FontValue& v = values_[property];
    PageField& faces = field("lstFont");
    // Starts again from the known faces, because an earlier call may have added a face of another
    // font.
    faces.items = knownFaces();
    faces.value = -1;
    for (size_t i = 0; i < faces.items.size(); ++i) {
        // Case is ignored in the match, so "arial" selects "Arial" while the held name keeps its
        // own spelling.
        if (container::equalsNoCase(faces.items[i], v.name)) {
            faces.value = static_cast<int32_t>(i);
        }
    }
    if (faces.value < 0 && !v.name.empty()) {
        faces.items.push_back(v.name); // a face of the object's own, kept selectable
        // With ten known faces, an added one gets index 10.
        faces.value = static_cast<int32_t>(faces.items.size() - 1);
    }
    field("txtSize").text = sizeText(v.size);
    const bool flags[] = {v.bold, v.italic, v.underline, v.strikethrough};
    for (int i = 0; i < 4; ++i) {
        field(kChecks[i]).value = flags[i] ? 1 : 0;
    }
}

void FontPage::write(container::Dispatch& object, const std::string& property) {
    const FontValue& v = values_[property];
    const bool flat = object.typeInfo().member("FontName") != nullptr;
    container::ObjectRef font;
    if (!flat) {
        font = object.get("Font").toObject();
    }
    // For a Font object the members are set on the object itself; the Font property is not
    // assigned again.
    container::Dispatch* target = flat ? &object : font.get();
    if (target == nullptr) {
        return;
    }
    const char* const* members = flat ? kFlat : kObject;
    target->let(members[0], Variant(v.name));
    // The size is held as a double but sent as a Single.
    target->let(members[1], Variant(static_cast<float>(v.size)));
    const bool flags[] = {v.bold, v.italic, v.underline, v.strikethrough};
    for (int i = 0; i < 4; ++i) {
        target->let(members[2 + i], Variant(flags[i]));
    }
}

void FontPage::onChosen(PageField& f) {
    if (f.name != "lstFont") {
        PropertyListPage::onChosen(f);
        return;
    }
    if (currentProperty().empty() || f.value < 0) {
        return;
    }
    // Taken from the field's own items, not from knownFaces, since the chosen entry may be the one
    // show added.
    values_[currentProperty()].name = f.items[f.value];
    markCurrentChanged();
}

void FontPage::onTextChanged(PageField& f) {
    if (currentProperty().empty()) {
        return;
    }
    // A size is a positive number; other text waits until it is one.
    char* end = nullptr;
    const double size = std::strtod(f.text.c_str(), &end);
    // The end test refuses text with leftovers: "12pt" stops at the p and leaves the held size
    // alone. So do "0" and "2048", as both limits are exclusive.
    if (!f.text.empty() && end == f.text.c_str() + f.text.size() && size > 0 && size < 2048) {
        values_[currentProperty()].size = size;
    }
    markCurrentChanged();
}

void FontPage::onClicked(PageField& f) {
    if (currentProperty().empty()) {
        return;
    }
    FontValue& v = values_[currentProperty()];
    // Pointers into the held value, so the matching check box writes straight into values_.
    bool* flags[] = {&v.bold, &v.italic, &v.underline, &v.strikethrough};
    for (int i = 0; i < 4; ++i) {
        if (f.name == kChecks[i]) {
            *flags[i] = f.value != 0;
        }
    }
    markCurrentChanged();
}

} // namespace forms::pages
